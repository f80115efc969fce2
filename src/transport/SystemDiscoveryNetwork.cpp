/*
 * Gives discovery real UDP sockets and turns the device's addresses into send targets through
 * LanDiscovery's static helpers.
 */
#include "SystemDiscoveryNetwork.h"

#include "JorviZetProtocol.h"
#include "LanDiscovery.h"
#include "UdpDatagramSocket.h"

namespace jz {

SystemDiscoveryNetwork::SystemDiscoveryNetwork(AddressProvider addresses)
    : _addresses(addresses ? std::move(addresses) : AddressProvider(&JorviZetProtocol::local_ipv4)) {}

std::unique_ptr<DatagramSocket> SystemDiscoveryNetwork::open_socket() { return std::make_unique<UdpDatagramSocket>(); }

// Asks the provider on each call, so a changed address is used from the next round on.
std::vector<std::string> SystemDiscoveryNetwork::beacon_targets() {
    return LanDiscovery::broadcast_addresses(_addresses());
}

std::vector<std::string> SystemDiscoveryNetwork::probe_targets() { return LanDiscovery::probe_addresses(_addresses()); }

}  // namespace jz
