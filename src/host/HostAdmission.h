#pragma once
// How a connection becomes a member of the hosted room: a ROOM_JOIN is checked against the
// games its build plays, takes up a known member again (by resume token or by the request id
// of a first join whose answer was lost) with its missed events, or admits a new member.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class HostRoomServer;
struct HostMember;

class HostAdmission {
public:
    explicit HostAdmission(HostRoomServer& host) : _host(host) {}

    void join(int conn, const json& payload, const std::string& request_id);

private:
    using Rules = std::map<std::string, std::vector<int>, std::less<>>;

    void resume(int conn, HostMember& member, const Rules& rules, const json& payload, const std::string& request_id);
    void admit(int conn, const Rules& rules, const json& payload, const std::string& request_id);
    void reject(int conn, const std::string& request_id, const std::string& code);
    void bind(int conn, HostMember& member);
    void accept(int conn, const HostMember& member, bool resumed, const std::string& request_id);
    void send_catch_up(int conn, const json& payload);

    HostRoomServer& _host;
};

}  // namespace jz
