#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DiscoveryNetwork.h"

namespace jz {

// The real network: Qt's UDP sockets, the broadcast and subnet addresses of the device's
// private IPv4 addresses (or of the addresses a caller supplies).
class SystemDiscoveryNetwork final : public DiscoveryNetwork {
public:
    using AddressProvider = std::function<std::vector<std::string>()>;
    explicit SystemDiscoveryNetwork(AddressProvider addresses = {});

    std::unique_ptr<DatagramSocket> open_socket() override;
    std::vector<std::string> beacon_targets() override;
    std::vector<std::string> probe_targets() override;

private:
    AddressProvider _addresses;
};

}  // namespace jz
