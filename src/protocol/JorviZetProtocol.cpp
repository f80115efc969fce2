/*
 * Builds and checks the JSON envelopes that room messages travel in, and turns join links, typed
 * addresses and network interfaces into usable host data. Incoming text goes through parse, which
 * limits its size and nesting, asks valid about the fields and fills in the optional ones.
 * Outgoing envelopes come from make_message, or from message_text when the payload is already
 * text. The methods keep no state between calls; bad input gives an empty result, nullopt or
 * false.
 */
#include "JorviZetProtocol.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <cmath>

#include "JsonRead.h"
#include "SecureRandom.h"
#include "Utf8Text.h"

namespace jz {

// Emptiness is judged by the host alone, so a result without a host loses its port and room here
// too.
json ParsedAddress::to_json() const {
    if (empty()) return json::object();
    return {{"host", host}, {"port", port}, {"room", room}};
}

json JorviZetProtocol::make_message(const std::string& room_id, const std::string& kind,
                                    const std::string& request_id, int64_t sequence, const json& payload) {
    return {{"version", VERSION}, {"requestId", request_id}, {"roomId", room_id},
            {"type", kind},       {"sequence", sequence},    {"payload", payload}};
}

std::string JorviZetProtocol::message_text(const std::string& room_id, const std::string& kind,
                                          const std::string& request_id, int64_t sequence,
                                          std::string_view payload_text) {
    // "payload" sorts first among the envelope's keys.
    json rest = make_message(room_id, kind, request_id, sequence, nullptr);
    // The null payload was only a placeholder; left in, the key would appear twice in the joined
    // text.
    rest.erase("payload");
    const std::string tail = dump(rest);
    std::string text;
    text.reserve(payload_text.size() + tail.size() + 12);
    text += "{\"payload\":";
    text += payload_text;
    text += ',';
    // Starts at index 1 to drop the tail's opening brace, since the text already has one: payload
    // {} and tail {"requestId":...} join as {"payload":{},"requestId":...}.
    text.append(tail, 1);
    return text;
}

namespace {

// Counts code points, not bytes, and both bounds are inclusive. A null pointer stands for a
// missing field and fails, which makes the field mandatory for the caller.
bool string_within(const json* v, size_t low, size_t high) {
    if (!v || !v->is_string()) return false;
    size_t n = cp_length(v->get_ref<const std::string&>());
    return n >= low && n <= high;
}

}  // namespace

// requestId, type, version and an object payload are required. roomId and sequence may be absent,
// but a present one must have the right type.
bool JorviZetProtocol::valid(const json& message) {
    if (!message.is_object()) return false;
    const json* version = field(message, "version");
    // Truncation accepts a version written as a float, such as 1.0. The is_number test has to come
    // first because get<double> throws on a string.
    if (!version || !version->is_number() || std::trunc(version->get<double>()) != VERSION) return false;
    if (!string_within(field(message, "requestId"), 1, MAX_REQUEST_ID)) return false;
    const json* room = field(message, "roomId");
    if (room && !room->is_string()) return false;
    if (!string_within(field(message, "type"), 1, MAX_TYPE)) return false;
    const json* sequence = field(message, "sequence");
    if (sequence && !sequence->is_number()) return false;
    const json* payload = field(message, "payload");
    return payload && payload->is_object();
}

std::optional<json> JorviZetProtocol::parse(std::string_view text) {
    // A code point takes at most four bytes in UTF-8, so the cheap byte test rejects huge input
    // before anything walks through it to count.
    if (text.size() > MAX_PACKET * 4 || cp_length(text) > MAX_PACKET) return std::nullopt;
    std::optional<json> message = parse_json(text, MAX_JSON_DEPTH);
    if (!message || !valid(*message)) return std::nullopt;
    // Defaults are added only after validation, so readers of a parsed message can rely on both
    // keys being there.
    if (!message->contains("roomId")) (*message)["roomId"] = "";
    if (!message->contains("sequence")) (*message)["sequence"] = 0;
    return message;
}

// A missing or null value means capability 1 alone, while a malformed list gives an empty result.
// One bad or repeated entry voids the whole list: [2, 3] is kept, [2, 2] and [2, 6] give nothing.
std::vector<int> JorviZetProtocol::island_capabilities(const json* value) {
    if (!value || value->is_null()) return {1};
    if (!value->is_array() || value->empty() || value->size() > 4) return {};
    std::vector<int> out;
    for (const json& entry : *value) {
        std::optional<int64_t> n = whole_number(entry, 1, 5);
        if (!n || std::find(out.begin(), out.end(), *n) != out.end()) return {};
        out.push_back(static_cast<int>(*n));
    }
    return out;
}

std::string JorviZetProtocol::random_token(size_t bytes) { return secure_hex(bytes); }

// Tabs and line breaks become spaces so that words stay apart; other control characters and the
// Unicode line separators vanish. max_len counts code points, and zero or less means no limit.
std::string JorviZetProtocol::clean_text(std::string_view text, int max_len) {
    std::u32string points;
    for (char32_t cp : to_code_points(text)) {
        if (cp == 9 || cp == 10 || cp == 13) points.push_back(U' ');
        else if (cp < 32 || (cp >= 127 && cp <= 159) || cp == 0x2028 || cp == 0x2029) continue;
        else points.push_back(cp);
    }
    size_t first = points.find_first_not_of(U' ');
    if (first == std::u32string::npos) return "";
    size_t last = points.find_last_not_of(U' ');
    std::u32string_view trimmed(points.data() + first, last - first + 1);
    // Cutting after the trim keeps leading blanks from using up the limit.
    if (max_len > 0 && trimmed.size() > static_cast<size_t>(max_len)) trimmed = trimmed.substr(0, max_len);
    return from_code_points(trimmed);
}

namespace {

std::string_view trim_ascii(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding; a "%" not followed by two hex digits stays as it is. The result is repaired
// UTF-8, so decoded bytes can never break a later JSON dump.
std::string percent_decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The bound makes sure both digits lie inside the text. "%41" gives 4 * 16 + 1 = 65, the
        // letter A, and the index then skips the two digits.
        if (s[i] == '%' && i + 2 < s.size() && hex_value(s[i + 1]) >= 0 && hex_value(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return repair_utf8(out);
}

bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Only capitals are in the alphabet, so callers must raise the case first, as parse_address does.
bool JorviZetProtocol::is_room_code(std::string_view code) {
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](char c) {
               return ROOM_CODE_ALPHABET.find(c) != std::string_view::npos;
           });
}

ParsedAddress JorviZetProtocol::parse_address(std::string_view text) {
    std::string_view body = trim_ascii(text);
    std::string address(body);
    std::string room;
    if (body.substr(0, JOIN_LINK_PREFIX.size()) == JOIN_LINK_PREFIX) {
        size_t q = body.find('?');
        if (q == std::string_view::npos) return {};
        std::string_view query = body.substr(q + 1);
        bool has_host = false;
        while (true) {
            size_t amp = query.find('&');
            std::string_view piece = query.substr(0, amp);
            size_t eq = piece.find('=');
            if (eq != std::string_view::npos) {
                std::string_view name = piece.substr(0, eq);
                std::string value = percent_decode(piece.substr(eq + 1));
                if (name == "host") {
                    address = value;
                    has_host = true;
                } else if (name == "room") {
                    std::transform(value.begin(), value.end(), value.begin(),
                                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
                    room = value;
                }
            }
            // Must leave before the next line: npos + 1 wraps to 0, which would give the same
            // query again and loop forever.
            if (amp == std::string_view::npos) break;
            query = query.substr(amp + 1);
        }
        if (!has_host) return {};
        if (!is_room_code(room)) room.clear();
    }
    std::string_view rest = address;
    std::string_view port_text;
    if (size_t colon = rest.find(':'); colon != std::string_view::npos) {
        port_text = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
        // A colon with nothing after it is refused. Five digits at most keep the later stoi from
        // overflowing.
        if (!all_digits(port_text) || port_text.size() > 5) return {};
    }
    int groups = 0;
    while (true) {
        size_t dot = rest.find('.');
        std::string_view group = rest.substr(0, dot);
        // The digit and length tests run before stoi, which would throw on an empty or non-numeric
        // group.
        if (!all_digits(group) || group.size() > 3 || std::stoi(std::string(group)) > 255) return {};
        ++groups;
        if (dot == std::string_view::npos) break;
        rest = rest.substr(dot + 1);
    }
    if (groups != 4) return {};
    int port = port_text.empty() ? DEFAULT_PORT : std::stoi(std::string(port_text));
    if (port < 1024 || port > 65535) return {};
    // Without a colon this is npos, and substr then takes the whole address.
    size_t host_len = address.find(':');
    return {address.substr(0, host_len), port, room};
}

// Keeps only private IPv4 addresses and puts the preferred ranges first. Loopback, link-local and
// anything with a colon, such as IPv6, are left out.
std::vector<std::string> JorviZetProtocol::rank_private_ipv4(const std::vector<std::string>& addresses) {
    auto starts = [](const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; };
    auto rank = [&](const std::string& a) {
        if (starts(a, "192.168.")) return 0;
        if (starts(a, "172.20.10.")) return 1;
        if (starts(a, "10.")) return 2;
        return 3;
    };
    std::vector<std::string> kept;
    for (const std::string& a : addresses) {
        if (a.find(':') != std::string::npos || starts(a, "127.") || starts(a, "169.254.")) continue;
        bool is_private = starts(a, "192.168.") || starts(a, "10.");
        if (!is_private && starts(a, "172.")) {
            size_t end = a.find('.', 4);
            std::string second = a.substr(4, end == std::string::npos ? std::string::npos : end - 4);
            if (all_digits(second) && second.size() <= 3) {
                int n = std::stoi(second);
                is_private = n >= 16 && n <= 31;
            }
        }
        if (is_private) kept.push_back(a);
    }
    // A stable sort keeps addresses of equal rank in the order they were given.
    std::stable_sort(kept.begin(), kept.end(), [&](const std::string& x, const std::string& y) { return rank(x) < rank(y); });
    return kept;
}

std::vector<std::string> JorviZetProtocol::local_ipv4() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // An interface may have no address at all, so the null test must precede the family test.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        char buf[INET_ADDRSTRLEN];
        auto* in = reinterpret_cast<sockaddr_in*>(it->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf)) addresses.emplace_back(buf);
    }
    // The addresses were copied as strings by now, so the system's list can be released.
    freeifaddrs(list);
    return rank_private_ipv4(addresses);
}

}  // namespace jz
