/*
 * Member records live by id, with side indexes that lead from a connection, a resume token or a
 * first join request to that id. Lookups by index end in `find`, so an entry whose record is gone
 * yields null. `add` and `bind` fill the indexes, and `remove` has to clear all of them along with
 * the record.
 */
#include "HostMembers.h"

namespace jz {

HostMember& HostMembers::add(const std::string& id, const std::string& token, const std::string& join_request) {
    HostMember& member = _records[id];
    member.id = id;
    member.token = token;
    _tokens[token] = id;
    if (!join_request.empty()) _join_requests[join_request] = id;
    return member;
}

void HostMembers::remove(std::string_view id) {
    auto it = _records.find(id);
    if (it == _records.end()) return;
    if (it->second.conn >= 0) _bound.erase(it->second.conn);
    _tokens.erase(it->second.token);
    // Only members still in the room can be taken up by their join request.
    for (auto request = _join_requests.begin(); request != _join_requests.end();) {
        // The map is keyed by request, so the member's entries can only be found by value; `erase`
        // returns the next iterator, which keeps the walk valid.
        request = request->second == id ? _join_requests.erase(request) : std::next(request);
    }
    _records.erase(it);
}

HostMember* HostMembers::find(std::string_view id) {
    auto it = _records.find(id);
    return it == _records.end() ? nullptr : &it->second;
}

const HostMember* HostMembers::find(std::string_view id) const {
    auto it = _records.find(id);
    return it == _records.end() ? nullptr : &it->second;
}

HostMember* HostMembers::by_conn(int conn) {
    auto it = _bound.find(conn);
    return it == _bound.end() ? nullptr : find(it->second);
}

HostMember* HostMembers::by_token(const std::string& token) {
    auto it = _tokens.find(token);
    return it == _tokens.end() ? nullptr : find(it->second);
}

HostMember* HostMembers::by_join_request(const std::string& request_id) {
    auto it = _join_requests.find(request_id);
    return it == _join_requests.end() ? nullptr : find(it->second);
}

int HostMembers::bind(HostMember& member, int conn) {
    const int before = member.conn;
    // A member that resumes elsewhere drops its old connection from the index here, so when that
    // connection closes later, `unbind` finds nothing and the member is not marked offline.
    if (before >= 0 && before != conn) _bound.erase(before);
    member.conn = conn;
    member.offline_since.reset();
    _bound[conn] = member.id;
    return before == conn ? -1 : before;
}

std::vector<std::string> HostMembers::offline_before(int64_t cutoff_ms) const {
    std::vector<std::string> out;
    for (const auto& [id, member] : _records) {
        // Exactly at the cutoff does not count as before it.
        if (member.offline_since && *member.offline_since < cutoff_ms) out.push_back(id);
    }
    return out;
}

std::string HostMembers::unbind(int conn) {
    auto it = _bound.find(conn);
    if (it == _bound.end()) return {};
    std::string id = it->second;
    _bound.erase(it);
    if (HostMember* member = find(id); member && member->conn == conn) member->conn = -1;
    return id;
}

}  // namespace jz
