#pragma once
// What LAN discovery needs of the machine: UDP sockets and the addresses it sends to.
#include <memory>
#include <string>
#include <vector>

#include "DatagramSocket.h"

namespace jz {

class DiscoveryNetwork {
public:
    virtual ~DiscoveryNetwork() = default;
    virtual std::unique_ptr<DatagramSocket> open_socket() = 0;
    // Where beacons go, and where probes go.
    virtual std::vector<std::string> beacon_targets() = 0;
    virtual std::vector<std::string> probe_targets() = 0;
};

}  // namespace jz
