/*
 * Stands in for the sockets under LAN discovery. Each opened socket shares its state with the
 * network's list, so a test can fill an inbox or read what was sent, even after the code under
 * test has destroyed the socket. The network's public fields decide which binds and sends fail.
 * Sockets keep a reference to the network, so it must outlive them.
 */
#pragma once
// An in-memory network for LAN discovery: sockets record what they send and read what a test
// puts in their inbox; nothing leaves the process.
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DatagramSocket.h"
#include "DiscoveryNetwork.h"

namespace jz::test {

struct FakeSocketState {
    // Stays -1 until a bind succeeds.
    int bound = -1;
    bool open = true;
    std::vector<std::tuple<std::string, std::string, int>> sent;  // data, address, port
    std::vector<Datagram> inbox;
};

// Declared early for the socket's reference; bind and send_to are defined below, once the
// network's fields are known.
class FakeNetwork;

class FakeSocket final : public DatagramSocket {
public:
    FakeSocket(std::shared_ptr<FakeSocketState> state, FakeNetwork& net) : _state(std::move(state)), _net(net) {}
    ~FakeSocket() override { _state->open = false; }
    bool bind(int port) override;
    bool send_to(const std::string& data, const std::string& address, int port) override;
    // Hands over the waiting datagrams and leaves the inbox empty, so each is read once.
    std::vector<Datagram> read_all() override { return std::exchange(_state->inbox, {}); }

private:
    std::shared_ptr<FakeSocketState> _state;
    FakeNetwork& _net;
};

class FakeNetwork final : public DiscoveryNetwork {
public:
    std::unique_ptr<DatagramSocket> open_socket() override {
        sockets.push_back(std::make_shared<FakeSocketState>());
        return std::make_unique<FakeSocket>(sockets.back(), *this);
    }
    std::vector<std::string> beacon_targets() override { return beacons; }
    std::vector<std::string> probe_targets() override { return probes; }
    // The socket bound to `port`, or null.
    std::shared_ptr<FakeSocketState> bound_to(int port) const {
        // A closed socket keeps its port number, so the open check is what lets a reopened port
        // find the new socket.
        for (const auto& s : sockets)
            if (s->open && s->bound == port) return s;
        return nullptr;
    }
    std::vector<std::shared_ptr<FakeSocketState>> sockets;
    std::set<int> taken;
    bool any_port_fails = false;
    std::set<std::string> unreachable;
    std::vector<std::string> beacons{"10.255.255.255"};
    std::vector<std::string> probes{"10.0.0.1", "10.0.0.2"};
};

inline bool FakeSocket::bind(int port) {
    // Port 0 asks for any free port and has its own switch. With 5000 in taken, bind(5000) fails
    // and bound keeps its value.
    if (port == 0 ? _net.any_port_fails : _net.taken.count(port) > 0) return false;
    // Port 0 is recorded as 40000, so bound_to(40000) finds such a socket.
    _state->bound = port == 0 ? 40000 : port;
    return true;
}

inline bool FakeSocket::send_to(const std::string& data, const std::string& address, int port) {
    // A refused send leaves no trace in sent.
    if (_net.unreachable.count(address)) return false;
    _state->sent.emplace_back(data, address, port);
    return true;
}

}  // namespace jz::test
