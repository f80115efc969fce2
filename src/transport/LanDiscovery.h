#pragma once
// Rooms on the local network without any server. A hosting device broadcasts its RoomBeacon
// every second and answers probes with it; a device looking for rooms listens for beacons,
// probes its own subnets every two seconds, and reports the rooms it hears, sorted by name.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "JorviZetProtocol.h"
#include "DiscoveryNetwork.h"

namespace jz {

using json = nlohmann::json;

// The UDP ports: tests pass their own so they never touch the real ones.
struct DiscoveryPorts {
    int beacon = JorviZetProtocol::DISCOVERY_PORT;
    int probe = JorviZetProtocol::PROBE_PORT;
};

class LanDiscovery : public QObject, public FrameNode {
    Q_OBJECT
public:
    static constexpr int BEACON_INTERVAL_MS = 1000;
    static constexpr int PROBE_INTERVAL_MS = 2000;
    static constexpr int EXPIRE_MS = 4000;
    static constexpr int REPORT_INTERVAL_MS = 2000;
    static constexpr int MAX_FAILED_ROUNDS = 3;
    static constexpr size_t MAX_BEACON_CHARS = 1024;
    static constexpr int ROOM_NAME_CHARS = 24;
    static constexpr int MAX_COUNT = 20;
    static constexpr std::string_view PROBE_MAGIC = "JORVIZET_PROBE";

    // Without a network, the real one (Qt's UDP sockets and the device's addresses).
    explicit LanDiscovery(FrameClock& clock, std::unique_ptr<DiscoveryNetwork> network = nullptr,
                          DiscoveryPorts ports = {}, QObject* parent = nullptr);
    ~LanDiscovery() override;

    // Announces `beacon` (a RoomBeacon) from now on; opens the sender and, when its port can be
    // bound, the probe server, each unless it is open already.
    void advertise(const json& beacon);
    void stop_advertising();
    bool is_advertising() const { return !_beacon_text.empty(); }
    // True when listening (already, or on the beacon port, or else on a free port).
    bool start_listening();
    // Also forgets the rooms heard.
    void stop_listening();
    bool is_listening() const { return _listener != nullptr; }
    // NearbyRoom records sorted by "roomName" in plain character order.
    json room_list() const;

    // "127.0.0.1", then a.b.c.1 .. a.b.c.254 for every distinct a.b.c of `local_addresses`.
    static std::vector<std::string> probe_addresses(const std::vector<std::string>& local_addresses);
    // "255.255.255.255", then a.b.c.255 for every distinct a.b.c of `local_addresses`.
    static std::vector<std::string> broadcast_addresses(const std::vector<std::string>& local_addresses);
    // The NearbyRoom of a beacon text heard from `sender` (without "seen"), or nothing.
    static std::optional<json> parse_beacon(std::string_view text, const std::string& sender);

    void tick(int64_t now_ms) override;

signals:
    void rooms_changed(const jz::json& rooms);

private:
    void beacon_round(int64_t now);
    void answer_probes();
    void probe_round();
    bool take_beacons(int64_t now);

    std::unique_ptr<DiscoveryNetwork> _network;
    DiscoveryPorts _ports;
    std::string _beacon_text;  // empty while not advertising
    std::unique_ptr<DatagramSocket> _sender;
    std::unique_ptr<DatagramSocket> _probe_server;
    std::unique_ptr<DatagramSocket> _listener;
    std::map<std::string, json> _rooms;  // by room code
    std::optional<int64_t> _last_beacon;
    int64_t _last_probe = 0;
    int64_t _last_report = 0;
    int _failed_rounds = 0;
};

}  // namespace jz
