/*
 * Sends and receives IPv4 datagrams through Qt without blocking. Failures come back as false or as
 * missing entries, and read_all empties the queue in one call.
 */
#include "UdpDatagramSocket.h"

#include <QNetworkDatagram>

namespace jz {

bool UdpDatagramSocket::bind(int port) {
    // Checked before the cast, since 65536 would wrap to 0 and bind any free port.
    if (port < 0 || port > 65535) return false;
    // No address sharing: a port that another socket holds counts as taken.
    return _socket.bind(QHostAddress::AnyIPv4, static_cast<quint16>(port), QAbstractSocket::DontShareAddress);
}

bool UdpDatagramSocket::send_to(const std::string& data, const std::string& address, int port) {
    QHostAddress target;
    // setAddress parses literal addresses only, so a host name fails here instead of being looked
    // up.
    if (port < 1 || port > 65535 || !target.setAddress(QString::fromStdString(address))) return false;
    const qint64 sent = _socket.writeDatagram(data.data(), static_cast<qint64>(data.size()), target,
                                              static_cast<quint16>(port));
    return sent == static_cast<qint64>(data.size());
}

std::vector<Datagram> UdpDatagramSocket::read_all() {
    std::vector<Datagram> out;
    while (_socket.hasPendingDatagrams()) {
        QNetworkDatagram datagram = _socket.receiveDatagram();
        if (!datagram.isValid()) break;
        Datagram item;
        item.data = datagram.data().toStdString();
        bool ipv4 = false;
        const quint32 sender = datagram.senderAddress().toIPv4Address(&ipv4);
        // Otherwise the sender stays empty, and LanDiscovery ignores such a datagram.
        if (ipv4) item.sender = QHostAddress(sender).toString().toStdString();
        item.sender_port = datagram.senderPort() > 0 ? datagram.senderPort() : 0;
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace jz
