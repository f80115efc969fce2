/*
 * Runs the member's link in one of two modes: hosting only records the identity and sequence that
 * the room start returned, while joining drives the transport. A join goes from `join` through
 * `on_opened`, which sends the join message, to `on_message`, which takes the acceptance and
 * passes other traffic out through `received`. Room records and events then come back in through
 * `take_snapshot` and `take_sequence`, which keep `_last_sequence` current for the next rejoin.
 * Retries, pings and the silence limit have no timer of their own, so they happen only while
 * `tick` is called.
 */
#include "MemberConnection.h"

#include <utility>

#include "JsonRead.h"

namespace jz {

namespace {

using P = JorviZetProtocol;

// An event number from the host; anything that is not a sane count reads as 0.
int64_t sequence_of(const json& message) { return read_whole(message, "sequence", 0, int64_t(1) << 53).value_or(0); }

}  // namespace

MemberConnection::MemberConnection(std::unique_ptr<ClientTransport> client, SavedSession session,
                                   const ProfileStore& profile, std::function<int64_t()> now, QObject* parent)
    : QObject(parent), _client(std::move(client)), _session(std::move(session)), _profile(profile), _now(std::move(now)) {
    connect(_client.get(), &ClientTransport::opened, this, &MemberConnection::on_opened);
    connect(_client.get(), &ClientTransport::message, this, &MemberConnection::on_message);
    connect(_client.get(), &ClientTransport::closed, this, &MemberConnection::on_closed);
}

void MemberConnection::host(const json& started, const std::string& address) {
    _mode = MODE_HOST;
    _local_id = read_string(started, "memberId");
    _resume_token = read_string(started, "resumeToken");
    _host_address = address;
    _last_sequence = sequence_of(started);
    set_state(ONLINE);
}

void MemberConnection::join(const std::string& address, const std::string& token, int64_t last_sequence,
                            bool silent) {
    _mode = MODE_CLIENT;
    _host_address = address;
    _resume_token = token;
    _last_sequence = last_sequence;
    // One id serves the whole join: `on_opened` sends it again after every reconnect.
    _join_request_id = new_request_id();
    _silent = silent;
    _entered = false;
    _state = CONNECTING;
    if (!_client->connect_to("ws://" + address)) emit join_failed_with("connect_failed");
}

bool MemberConnection::take_snapshot(const json& message) {
    // The record's number replaces the old one even when it is lower, because the record stands
    // for the whole room and events count on from it.
    _last_sequence = sequence_of(message);
    if (_entered) return false;
    _entered = true;
    return true;
}

bool MemberConnection::take_sequence(const json& message) {
    const int64_t sequence = sequence_of(message);
    if (sequence <= _last_sequence) return false;
    // With 7 as the last number, 7 is skipped, 8 is taken and 10 drops the link. The 10 is not
    // stored, so the rejoin still reports 7. Before the first snapshot a gap is accepted.
    if (_entered && sequence > _last_sequence + 1) {
        _client->drop();
        return false;
    }
    _last_sequence = sequence;
    return true;
}

bool MemberConnection::take_reopened() { return std::exchange(_reopened, false); }

void MemberConnection::reset() {
    _client->close_now();
    // An empty mode makes `joined` false, so `tick` and the transport slots ignore whatever still
    // arrives from the old link.
    _mode.clear();
    _local_id.clear();
    _entered = false;
    _reopened = false;
    _reconnect_deadline = 0;
    set_state(ONLINE);
}

void MemberConnection::tick(int64_t now, const std::string& room_id) {
    if (!joined()) return;
    if (_state == RECONNECTING) {
        // The deadline is looked at only when a retry is due. After a loss at 0 ms with unanswered
        // attempts, retries run at 1500, 4500 and so on to 28500, and `host_lost` comes at 31500,
        // the first one past 30000.
        if (now < _next_retry) return;
        if (now > _reconnect_deadline) {
            emit host_lost();
            return;
        }
        // Gives a pending attempt 3000 ms; if it ends in `closed` sooner, `on_closed` sets the
        // next try 1500 ms after that.
        _next_retry = now + 2 * RETRY_INTERVAL_MS;
        _client->connect_to("ws://" + _host_address);
        return;
    }
    if (!_client->is_open()) return;
    if (now - _last_ping > PING_INTERVAL_MS) {
        _last_ping = now;
        send_direct(P::PING, json::object(), room_id);
    }
    // Any message renews `_last_rx`, pongs included, so a quiet room stays connected as long as
    // the pings are answered.
    if (now - _last_rx > SILENCE_TIMEOUT_MS) _client->drop();
}

void MemberConnection::send_direct(const std::string& type, const json& payload, const std::string& room_id) {
    _client->send(P::make_message(room_id, type, new_request_id(), _last_sequence, payload));
}

std::string MemberConnection::new_request_id() {
    // The serial keeps ids apart within this object; the random part keeps them apart from those
    // of another run, where the serial starts at 1 again.
    return "r" + std::to_string(++_request_serial) + "-" + P::random_token(4);
}

void MemberConnection::on_opened() {
    if (!joined()) return;
    // Both times restart with the link; otherwise the silence from before the loss would count and
    // `tick` could drop the new link at once.
    _last_rx = _now();
    _last_ping = _last_rx;
    _reopened = true;
    const json payload{{"resumeToken", _resume_token},
                       {"lastSequence", _last_sequence},
                       {"nickname", _profile.nickname},
                       {"avatar", _profile.avatar},
                       {"avatarData", _profile.avatar_data},
                       {"supportedIslandRules", P::SUPPORTED_ISLAND_RULES},
                       {"supportedAeroplaneRules", P::AEROPLANE_RULES_VERSION}};
    _client->send(P::make_message("", P::ROOM_JOIN, _join_request_id, _last_sequence, payload));
}

void MemberConnection::on_closed() {
    if (!joined()) return;
    // A link lost before the first snapshot fails the join instead of starting retries.
    if (!_entered) {
        emit join_failed_with("connect_failed");
        return;
    }
    set_state(RECONNECTING);
    // Set once per loss and cleared by an acceptance, not by a mere opening, so a link that keeps
    // opening and closing cannot stretch the 30 seconds.
    if (_reconnect_deadline == 0) _reconnect_deadline = _now() + HOST_GRACE_MS;
    _next_retry = _now() + RETRY_INTERVAL_MS;
}

void MemberConnection::on_message(const json& message) {
    if (!joined()) return;
    _last_rx = _now();
    const std::string type = read_string(message, "type");
    const json& payload = message["payload"];
    if (type == P::JOIN_ACCEPTED) {
        _local_id = read_string(payload, "memberId");
        _resume_token = read_string(payload, "resumeToken");
        _reconnect_deadline = 0;
        _session.save(_host_address, _resume_token);
        set_state(ONLINE);
    } else if (type == P::JOIN_REJECTED) {
        const std::string error = read_string(payload, "error");
        emit join_failed_with(error.empty() ? "connect_failed" : error);
    } else if (type != P::PONG) {
        emit received(message);
    }
}

void MemberConnection::set_state(const std::string& state) {
    if (state == _state) return;
    // Stored before the signal, so a slot that reads `state` sees the new value.
    _state = state;
    if (state != CONNECTING) emit state_changed(QString::fromStdString(state));
}

}  // namespace jz
