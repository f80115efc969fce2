#pragma once
// The contract between the room host server and a game's match engine. Plain C++: the change
// notice is a list of callbacks, so engines stay free of Qt.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RequestMemo.h"

namespace jz {

using json = nlohmann::json;

class MatchEngine {
public:
    using ChangeListener = std::function<void()>;

    virtual ~MatchEngine() = default;

    // Called after every change of the match, right after `version` was raised, in the order
    // the listeners were added. Listeners only take note; views are sent later, in the frame step.
    void on_changed(ChangeListener listener) { _listeners.push_back(std::move(listener)); }
    // Carried in every view and in the view's request id.
    int64_t version() const { return _version; }

    // The match's own timers and automatic play (deadlines, AI moves); called every frame.
    virtual void advance(int64_t now_ms) = 0;
    // `GameSeat` records in seat order, with the engine's own fields.
    virtual json seats() const = 0;
    // The member's seat goes online or offline (offline seats are played for by the engine).
    virtual void set_online(const std::string& member_id, bool online) = 0;
    // The member's seat becomes an AI seat for good, with an empty "memberId".
    virtual void hand_over_to_ai(const std::string& member_id) = 0;
    // The view of the member's seat, or nothing for a member without a seat.
    virtual std::optional<json> view_for_member(const std::string& member_id, int64_t now_ms) = 0;
    // The serialised view of a seated member, as the wire carries it; nothing for a member without
    // a seat. An engine whose views share most of their text may write it without the record.
    virtual std::optional<std::string> view_text_for_member(const std::string& member_id, int64_t now_ms);
    // A game command routed by the host: a `CommandResult`, repeated request ids of the same
    // member answered from `request_memo`.
    virtual json command(const std::string& member_id, const std::string& type, const json& payload,
                         const std::string& request_id, int64_t now_ms) = 0;

    // The developer demonstrations' switch: no holds, delays or thinking time.
    virtual void set_instant(bool instant) { (void)instant; }

    RequestMemo& request_memo() { return _memo; }
    const RequestMemo& request_memo() const { return _memo; }

protected:
    MatchEngine() = default;
    // An engine that keeps fewer (or more) answers than the memo's default.
    explicit MatchEngine(size_t memo_capacity) : _memo(memo_capacity) {}

    // Raises `version`, then tells every listener.
    void changed();

private:
    int64_t _version = 0;
    std::vector<ChangeListener> _listeners;
    RequestMemo _memo;
};

}  // namespace jz
