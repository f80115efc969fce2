/*
 * Advertises a room over UDP and collects the rooms heard from others; the two roles can run alone
 * or together. The frame step drives both: while a beacon text is set it broadcasts that text and
 * answers probes, and while a listener exists it probes, reads beacons into the room map, drops
 * stale rooms and reports. A datagram must pass parse_beacon before it enters the map. Sockets are
 * read only in the frame step, so arriving datagrams wait until then.
 */
#include "LanDiscovery.h"

#include <algorithm>
#include <set>

#include "JsonRead.h"
#include "Utf8Text.h"
#include "GameManifest.h"
#include "SystemDiscoveryNetwork.h"

namespace jz {

namespace {

// "a.b.c" of a dotted IPv4 address, each distinct prefix once, in order.
std::vector<std::string> subnets(const std::vector<std::string>& addresses) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& address : addresses) {
        size_t last_dot = address.rfind('.');
        if (last_dot == std::string::npos || last_dot == 0) continue;
        std::string prefix = address.substr(0, last_dot);
        if (seen.insert(prefix).second) out.push_back(prefix);
    }
    return out;
}

// Works on a bare address and on "address:port" alike, since only the first four characters count;
// an empty string is not loopback.
bool is_loopback(std::string_view address) { return address.substr(0, 4) == "127."; }

// The bounds are tested before the cast because casting a double outside the int range is
// undefined. With bounds 1 and 20, 35 gives 20, 0 gives 1 and 3.7 gives 3.
int clamped(const json& record, std::string_view key, int low, int high) {
    const double value = read_number(record, key, 0.0);
    if (value <= low) return low;
    if (value >= high) return high;
    return static_cast<int>(value);
}

}  // namespace

LanDiscovery::LanDiscovery(FrameClock& clock, std::unique_ptr<DiscoveryNetwork> network, DiscoveryPorts ports,
                           QObject* parent)
    : QObject(parent),
      FrameNode(clock),
      _network(network ? std::move(network) : std::make_unique<SystemDiscoveryNetwork>()),
      _ports(ports) {}

LanDiscovery::~LanDiscovery() = default;

void LanDiscovery::advertise(const json& beacon) {
    _beacon_text = dump(beacon);
    // Calling this again replaces the text at once and reopens a sender that beacon_round gave up,
    // with a fresh count of failures. The same call retries a probe port that could not be bound
    // before.
    if (!_sender) {
        _sender = _network->open_socket();
        _failed_rounds = 0;
    }
    if (!_probe_server) {
        _probe_server = _network->open_socket();
        if (!_probe_server->bind(_ports.probe)) _probe_server.reset();
    }
}

void LanDiscovery::stop_advertising() {
    // The empty text is what makes is_advertising false, so tick skips the sending half.
    // _last_beacon stays, so a quick restart still keeps the beacon interval.
    _beacon_text.clear();
    _sender.reset();
    _probe_server.reset();
}

bool LanDiscovery::start_listening() {
    if (_listener) return true;
    std::unique_ptr<DatagramSocket> socket = _network->open_socket();
    // On a free port the broadcasts to the beacon port are missed, but rooms are still found,
    // because probes leave from this socket and their answers come back to it.
    if (!socket->bind(_ports.beacon) && !socket->bind(0)) return false;
    _listener = std::move(socket);
    const int64_t now = now_ms();
    // Dating the last probe one interval back makes the next tick probe at once instead of after
    // two seconds.
    _last_probe = now - PROBE_INTERVAL_MS;
    _last_report = now;
    return true;
}

void LanDiscovery::stop_listening() {
    _listener.reset();
    _rooms.clear();
}

json LanDiscovery::room_list() const {
    // Sorts pointers so that records are copied once, into the result; they stay valid because the
    // map is not changed here.
    std::vector<const json*> rooms;
    rooms.reserve(_rooms.size());
    for (const auto& entry : _rooms) rooms.push_back(&entry.second);
    // The map already orders by code, so rooms of equal names keep a stable order.
    std::stable_sort(rooms.begin(), rooms.end(), [](const json* a, const json* b) {
        return read_string(*a, "roomName") < read_string(*b, "roomName");
    });
    json out = json::array();
    for (const json* room : rooms) out.push_back(*room);
    return out;
}

std::vector<std::string> LanDiscovery::probe_addresses(const std::vector<std::string>& local_addresses) {
    // Loopback comes first so that a host on this same device is found even without a network
    // address. Two local addresses in one subnet give 1 + 254 = 255 targets.
    std::vector<std::string> out{"127.0.0.1"};
    for (const std::string& prefix : subnets(local_addresses)) {
        for (int host = 1; host <= 254; ++host) out.push_back(prefix + "." + std::to_string(host));
    }
    return out;
}

std::vector<std::string> LanDiscovery::broadcast_addresses(const std::vector<std::string>& local_addresses) {
    std::vector<std::string> out{"255.255.255.255"};
    for (const std::string& prefix : subnets(local_addresses)) out.push_back(prefix + ".255");
    return out;
}

std::optional<json> LanDiscovery::parse_beacon(std::string_view text, const std::string& sender) {
    // A code point takes at most four bytes in UTF-8, so a text above 4096 bytes is too long
    // without counting its characters.
    if (sender.empty() || text.size() > MAX_BEACON_CHARS * 4 || cp_length(text) > MAX_BEACON_CHARS) return std::nullopt;
    std::optional<json> beacon = parse_json(text);
    if (!beacon || !beacon->is_object()) return std::nullopt;
    const json* version = field(*beacon, "v");
    if (read_string(*beacon, "app") != "jorvizet" || !version || !integer(*version, JorviZetProtocol::VERSION,
                                                                            JorviZetProtocol::VERSION)) {
        return std::nullopt;
    }
    const std::string room_id = read_string(*beacon, "roomId");
    if (!JorviZetProtocol::is_room_code(room_id)) return std::nullopt;
    const std::optional<int64_t> port = read_whole(*beacon, "port", 1024, 65535);
    if (!port) return std::nullopt;
    std::string game = read_string(*beacon, "game");
    // An unknown game does not cost the room its place in the list; it is shown under the default
    // game.
    if (!GameManifest::has(game)) game = std::string(GameManifest::DEFAULT_GAME);
    return json{{"roomId", room_id},
                {"roomName", JorviZetProtocol::clean_text(read_string(*beacon, "roomName"), ROOM_NAME_CHARS)},
                {"humans", clamped(*beacon, "humans", 0, MAX_COUNT)},
                {"capacity", clamped(*beacon, "capacity", 1, MAX_COUNT)},
                {"game", game},
                {"address", sender + ":" + std::to_string(*port)}};
}

void LanDiscovery::tick(int64_t now) {
    if (is_advertising()) {
        beacon_round(now);
        answer_probes();
    }
    if (!_listener) return;
    if (now - _last_probe >= PROBE_INTERVAL_MS) {
        _last_probe = now;
        probe_round();
    }
    // Beacons are read before the expiry check, so one that is already waiting renews its room in
    // time. A room seen at 10000 is still kept at 14000 and dropped at 14001.
    bool changed = take_beacons(now);
    for (auto it = _rooms.begin(); it != _rooms.end();) {
        if (now - it->second["seen"].get<int64_t>() > EXPIRE_MS) {
            it = _rooms.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    // Without changes a report still goes out once more than two seconds have passed. The signal
    // comes last, so a handler may stop listening without disturbing the loop over the map.
    if (changed || now - _last_report > REPORT_INTERVAL_MS) {
        _last_report = now;
        emit rooms_changed(room_list());
    }
}

void LanDiscovery::beacon_round(int64_t now) {
    if (!_sender || (_last_beacon && now - *_last_beacon < BEACON_INTERVAL_MS)) return;
    // Set before sending, so a failed round also waits a full interval before the next try.
    _last_beacon = now;
    bool any_sent = false;
    for (const std::string& target : _network->beacon_targets()) {
        if (_sender->send_to(_beacon_text, target, _ports.beacon)) any_sent = true;
    }
    // One target that accepts the beacon clears the count, so only rounds failing in a row add up:
    // the third one closes the sender.
    _failed_rounds = any_sent ? 0 : _failed_rounds + 1;
    // A network that refuses broadcasts: give the sender up; probes still find the room.
    if (_failed_rounds >= MAX_FAILED_ROUNDS) _sender.reset();
}

void LanDiscovery::answer_probes() {
    if (!_probe_server) return;
    for (const Datagram& datagram : _probe_server->read_all()) {
        // The probe must match exactly, and the answer needs a known sender and port to go back
        // to.
        if (datagram.data != PROBE_MAGIC || datagram.sender.empty() || datagram.sender_port <= 0) continue;
        _probe_server->send_to(_beacon_text, datagram.sender, datagram.sender_port);
    }
}

void LanDiscovery::probe_round() {
    const std::string magic(PROBE_MAGIC);
    // Sent from the listening socket so that the answers arrive where take_beacons reads.
    for (const std::string& target : _network->probe_targets()) _listener->send_to(magic, target, _ports.probe);
}

bool LanDiscovery::take_beacons(int64_t now) {
    bool changed = false;
    for (const Datagram& datagram : _listener->read_all()) {
        std::optional<json> room = parse_beacon(datagram.data, datagram.sender);
        if (!room) continue;
        const std::string code = (*room)["roomId"];
        auto known = _rooms.find(code);
        if (known == _rooms.end()) {
            changed = true;
        } else {
            const std::string known_address = read_string(known->second, "address");
            // The same device heard through loopback keeps the LAN address others can reach.
            if (!is_loopback(known_address) && is_loopback(datagram.sender)) (*room)["address"] = known_address;
            // Only these keys trigger an immediate report; a new game or capacity is stored and
            // goes out with the next one.
            for (const char* key : {"humans", "roomName", "address"}) {
                if (known->second[key] != (*room)[key]) changed = true;
            }
        }
        (*room)["seen"] = now;
        _rooms[code] = std::move(*room);
    }
    return changed;
}

}  // namespace jz
