#pragma once
// The host's member records and the ways a connection or a join finds one: by bound
// connection, by resume token and by the request id of its first join.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "HostMember.h"

namespace jz {

class HostMembers {
public:
    HostMember& add(const std::string& id, const std::string& token, const std::string& join_request = "");
    void remove(std::string_view id);

    HostMember* find(std::string_view id);
    const HostMember* find(std::string_view id) const;
    HostMember* by_conn(int conn);
    HostMember* by_token(const std::string& token);
    HostMember* by_join_request(const std::string& request_id);

    // Binds `conn` to the member; the connection it had before, else -1.
    int bind(HostMember& member, int conn);
    // The member bound to `conn` keeps no connection; its id, else "".
    std::string unbind(int conn);
    // Members away since before `cutoff_ms`, by id.
    std::vector<std::string> offline_before(int64_t cutoff_ms) const;
    // Connection -> member id, in connection order.
    const std::map<int, std::string>& bound() const { return _bound; }

private:
    std::map<std::string, HostMember, std::less<>> _records;
    std::map<int, std::string> _bound;
    std::unordered_map<std::string, std::string> _tokens;         // resume token -> member
    std::unordered_map<std::string, std::string> _join_requests;  // first join request id -> member
};

}  // namespace jz
