#pragma once
// A UDP socket as LAN discovery uses it; tests put their own in its place.
#include <string>
#include <vector>

namespace jz {

struct Datagram {
    std::string data;
    std::string sender;  // dotted IPv4 address, empty when unknown
    int sender_port = 0;
};

class DatagramSocket {
public:
    virtual ~DatagramSocket() = default;
    // Binds to `port` on all IPv4 interfaces (0: any free port), exclusively.
    virtual bool bind(int port) = 0;
    // False when the datagram could not be handed to the system.
    virtual bool send_to(const std::string& data, const std::string& address, int port) = 0;
    // Every datagram waiting, oldest first.
    virtual std::vector<Datagram> read_all() = 0;
};

}  // namespace jz
