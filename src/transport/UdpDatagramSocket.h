/*
 * Owns its QUdpSocket by value, so destroying the object closes the socket and gives its port
 * back.
 */
#pragma once
// DatagramSocket on QUdpSocket (broadcasts allowed).
#include <QUdpSocket>

#include "DatagramSocket.h"

namespace jz {

class UdpDatagramSocket final : public DatagramSocket {
public:
    bool bind(int port) override;
    bool send_to(const std::string& data, const std::string& address, int port) override;
    std::vector<Datagram> read_all() override;

private:
    QUdpSocket _socket;
};

}  // namespace jz
