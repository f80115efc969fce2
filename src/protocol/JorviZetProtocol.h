#pragma once
// The room protocol's envelope, its message catalogue and the small helpers the room code shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

struct ParsedAddress {
    std::string host;
    int port = 0;
    std::string room;
    bool empty() const { return host.empty(); }
    json to_json() const;  // {} when empty, else {"host", "port", "room"}
};

class JorviZetProtocol {
public:
    static constexpr int VERSION = 1;
    static constexpr int ISLAND_RULES_VERSION = 5;
    static inline const std::vector<int> SUPPORTED_ISLAND_RULES{2, 3, 4, 5};
    static constexpr int AEROPLANE_RULES_VERSION = 1;
    static constexpr int DEFAULT_PORT = 8787;
    static constexpr int PORT_ATTEMPTS = 10;
    static constexpr int DISCOVERY_PORT = 8786;
    static constexpr int PROBE_PORT = 8785;
    static constexpr size_t MAX_PACKET = 262144;
    // A profile picture larger than this (its Base64 text) is refused or dropped.
    static constexpr size_t MAX_AVATAR_DATA = 96000;
    static constexpr size_t MAX_REQUEST_ID = 96;
    static constexpr size_t MAX_TYPE = 32;
    static constexpr int MAX_JSON_DEPTH = 64;
    static constexpr std::string_view JOIN_LINK_PREFIX = "jorvizet://";
    static constexpr std::string_view ROOM_CODE_ALPHABET = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

    // Client to host.
    static constexpr const char* PING = "PING";
    static constexpr const char* ROOM_JOIN = "ROOM_JOIN";
    static constexpr const char* ROOM_CONFIGURE = "ROOM_CONFIGURE";
    static constexpr const char* ROOM_READY = "ROOM_READY";
    static constexpr const char* PROFILE_UPDATE = "PROFILE_UPDATE";
    static constexpr const char* ROOM_KICK = "ROOM_KICK";
    static constexpr const char* ROOM_START = "ROOM_START";
    static constexpr const char* ROOM_CLOSE = "ROOM_CLOSE";
    static constexpr const char* CHAT_SEND = "CHAT_SEND";
    static constexpr const char* AVATAR_REQUEST = "AVATAR_REQUEST";
    static constexpr const char* LEAVE = "LEAVE";
    static constexpr const char* MJ_DISCARD = "MJ_DISCARD";
    static constexpr const char* MJ_ACTION = "MJ_ACTION";
    static constexpr const char* MJ_CONFIG = "MJ_CONFIG";
    static constexpr const char* MJ_BEGIN = "MJ_BEGIN";
    static constexpr const char* MJ_NEXT = "MJ_NEXT";
    static constexpr const char* MJ_SETUP = "MJ_SETUP";
    static constexpr const char* MJ_END = "MJ_END";
    static constexpr const char* ISLAND_CONFIGURE = "ISLAND_CONFIGURE";
    static constexpr const char* ISLAND_BEGIN = "ISLAND_BEGIN";
    static constexpr const char* ISLAND_CHARACTER = "ISLAND_CHARACTER";
    static constexpr const char* ISLAND_ROLL = "ISLAND_ROLL";
    static constexpr const char* ISLAND_BUY = "ISLAND_BUY";
    static constexpr const char* ISLAND_SKIP = "ISLAND_SKIP";
    static constexpr const char* ISLAND_UPGRADE = "ISLAND_UPGRADE";
    static constexpr const char* ISLAND_END_TURN = "ISLAND_END_TURN";
    static constexpr const char* ISLAND_PAY_DEBT = "ISLAND_PAY_DEBT";
    static constexpr const char* ISLAND_CONCEDE = "ISLAND_CONCEDE";
    static constexpr const char* ISLAND_LEAVE_SERVICE = "ISLAND_LEAVE_SERVICE";
    static constexpr const char* ISLAND_FERRY = "ISLAND_FERRY";
    static constexpr const char* ISLAND_USE_ITEM = "ISLAND_USE_ITEM";
    static constexpr const char* ISLAND_DISCARD_ITEM = "ISLAND_DISCARD_ITEM";
    static constexpr const char* ISLAND_MORTGAGE = "ISLAND_MORTGAGE";
    static constexpr const char* ISLAND_REDEEM = "ISLAND_REDEEM";
    static constexpr const char* ISLAND_SELL = "ISLAND_SELL";
    static constexpr const char* ISLAND_BANK_REDEEM = "ISLAND_BANK_REDEEM";
    static constexpr const char* ISLAND_PURCHASE_ITEM = "ISLAND_PURCHASE_ITEM";
    static constexpr const char* ISLAND_TRADE_OFFER = "ISLAND_TRADE_OFFER";
    static constexpr const char* ISLAND_TRADE_ACCEPT = "ISLAND_TRADE_ACCEPT";
    static constexpr const char* ISLAND_TRADE_REJECT = "ISLAND_TRADE_REJECT";
    static constexpr const char* ISLAND_TRADE_CANCEL = "ISLAND_TRADE_CANCEL";
    static constexpr const char* ISLAND_AUCTION_PASS = "ISLAND_AUCTION_PASS";
    static constexpr const char* ISLAND_AUCTION_BID = "ISLAND_AUCTION_BID";
    static constexpr const char* ISLAND_END = "ISLAND_END";
    static constexpr const char* AERO_ROLL = "AERO_ROLL";
    static constexpr const char* AERO_RESTART = "AERO_RESTART";
    static constexpr const char* AERO_MOVE = "AERO_MOVE";
    static constexpr const char* AERO_END = "AERO_END";

    // Host to client.
    static constexpr const char* JOIN_ACCEPTED = "JOIN_ACCEPTED";
    static constexpr const char* JOIN_REJECTED = "JOIN_REJECTED";
    static constexpr const char* ROOM_SNAPSHOT = "ROOM_SNAPSHOT";
    static constexpr const char* ROOM_STATE = "ROOM_STATE";
    static constexpr const char* CHAT_MESSAGE = "CHAT_MESSAGE";
    static constexpr const char* GAME_STARTED = "GAME_STARTED";
    static constexpr const char* GAME_ENDED = "GAME_ENDED";
    static constexpr const char* ROOM_CLOSED = "ROOM_CLOSED";
    static constexpr const char* KICKED = "KICKED";
    static constexpr const char* COMMAND_RESULT = "COMMAND_RESULT";
    static constexpr const char* AVATAR_DATA = "AVATAR_DATA";
    static constexpr const char* PONG = "PONG";
    static constexpr const char* MJ_VIEW = "MJ_VIEW";
    static constexpr const char* ISLAND_VIEW = "ISLAND_VIEW";
    static constexpr const char* AERO_VIEW = "AERO_VIEW";

    // Close codes of the host's connections.
    static constexpr int CLOSE_JOIN_REFUSED = 4000;
    static constexpr int CLOSE_REPLACED = 4001;
    static constexpr int CLOSE_REMOVED = 4002;
    static constexpr int CLOSE_FLOOD = 4003;
    static constexpr int CLOSE_IDLE = 4004;
    // The member's outbound buffer was full and an event could not be queued: it resumes with
    // its replay or a snapshot (reason "backlog").
    static constexpr int CLOSE_BACKLOG = 4005;
    // Too many connections of the same remote address have not joined yet (reason "busy"): one
    // device cannot starve newcomers; it may try again once one of its own has joined or gone.
    static constexpr int CLOSE_BUSY = 4006;
    static constexpr int CLOSE_ROOM_ENDED = 1001;

    static json make_message(const std::string& room_id, const std::string& kind, const std::string& request_id,
                             int64_t sequence, const json& payload);
    // The text of `make_message` around a payload that is already serialised (views written once
    // per version): the same bytes as dumping the whole envelope.
    static std::string message_text(const std::string& room_id, const std::string& kind,
                                    const std::string& request_id, int64_t sequence, std::string_view payload_text);
    static bool valid(const json& message);
    static std::optional<json> parse(std::string_view text);
    static std::vector<int> island_capabilities(const json* value);
    static std::string random_token(size_t bytes = 16);
    static std::string clean_text(std::string_view text, int max_len);
    static ParsedAddress parse_address(std::string_view text);
    static std::vector<std::string> local_ipv4();
    // The ranking of `local_ipv4` over a given address list.
    static std::vector<std::string> rank_private_ipv4(const std::vector<std::string>& addresses);
    static bool is_room_code(std::string_view code);
};

}  // namespace jz
