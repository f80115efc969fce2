#pragma once
// What the room host reads of an island match beyond the common contract. Commands arrive
// through `command` with their message type ("ISLAND_ROLL", ...) and payload, after the host's
// own checks; the engine maps each type to its operation.
#include <cstdint>
#include <string>

#include "CommandResult.h"
#include "MatchEngine.h"

namespace jz {

class IslandEngine : public MatchEngine {
public:
    // The 24-hex-digit id given at setup.
    virtual const std::string& match_id() const = 0;
    // "setup", "characters", "roll", ..., "finished".
    virtual std::string phase() const = 0;
    // The rules version of the match's rule set.
    virtual int rules_version() const = 0;
    // Finishes a running match by net assets; nothing in "setup", "characters" and "finished".
    virtual void finish_early(int64_t now_ms) = 0;

    // The host's end requests live in the match's memo, so a repeat is answered for as long as
    // the match runs.
    bool has_end_request(const std::string& request_id) const {
        return request_memo().find(end_key(request_id)) != nullptr;
    }
    void record_end_request(const std::string& request_id) { request_memo().remember(end_key(request_id), command_ok()); }

private:
    static std::string end_key(const std::string& request_id) { return "end:" + request_id; }
};

}  // namespace jz
