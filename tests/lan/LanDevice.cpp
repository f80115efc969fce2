// One device of a LAN test: the real app controller with its WebSocket and UDP parts, driven by
// JSON lines on standard input and reporting its signals and traffic as JSON lines on standard
// output. It quits when its input ends, so a harness that dies takes its devices with it.
//
//   lan_device --data=DIR --name=NICK [--resume]
//
// Without --resume the controller is given an argument, so a saved session is left alone.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "MahjongAutoSeat.h"
#include "RecordingClient.h"
#include "FrameClock.h"
#include "JsonRead.h"
#include "I18nService.h"
#include "JorviZetApp.h"
#include "GameRegistry.h"
#include "JorviZetAppLink.h"

namespace jz::lan {

// Everything runs on the one Qt event loop: lines from standard input become controller calls in
// run, and the controller's signals and the client's traffic come back through print. A command's
// result line can therefore have other lines before it, and a harness must match lines by ev and
// cmd, not by position.
class LanDevice : public QObject {
public:
    // The order of steps counts. The client's report needs only _frames, so traffic can be printed
    // while _app is still being built. _seat must exist before follow_signals connects a handler
    // that uses it, and ready is printed last, once the input notifier is in place.
    LanDevice(const std::string& data_dir, const std::string& nickname, bool resume) {
        AppSetup setup;
        setup.data_dir = data_dir;
        if (!resume) setup.args = {"--lan-device"};
        setup.client = std::make_unique<RecordingClient>(_frames, [this](const json& line) { print(line); });
        setup.quit = [] { QCoreApplication::exit(0); };
        setup.games = game_modules;
        setup.views = game_view_rules();
        _app = std::make_unique<JorviZetApp>(_frames, std::move(setup));
        _app->save_profile(nickname, _app->profile().avatar, "");
        _seat = std::make_unique<MahjongAutoSeat>(*_app);
        follow_signals();
        _input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(_input.get(), &QSocketNotifier::activated, this, [this] { read_input(); });
        _frames.start();
        print({{"ev", "ready"}});
    }

private:
    // Taken by value so that the time can be added. Each line is flushed at once, because standard
    // output to a pipe is fully buffered and the harness would otherwise wait for lines held back
    // here.
    void print(json line) {
        line["t"] = _frames.now_ms();
        const std::string text = dump(line) + "\n";
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

    // Leaves ev unset for the caller: room_updated makes this a room line, the state command a
    // state line with more fields.
    json room_summary() const {
        json members = json::array();
        for (const json& member : read_list(_app->snapshot(), "members"))
            members.push_back({{"id", read_string(member, "id")},
                               {"name", read_string(member, "name")},
                               {"ready", read_bool(member, "ready")},
                               {"online", read_bool(member, "online")}});
        json seats = json::array();
        for (const json& seat : read_list(_app->snapshot(), "gameSeats"))
            seats.push_back({{"memberId", read_string(seat, "memberId")}, {"kind", read_string(seat, "kind")}});
        return {{"roomId", read_string(_app->snapshot(), "roomId")},
                {"members", members},
                {"gameActive", read_bool(_app->snapshot(), "gameActive")},
                {"seats", seats}};
    }

    void follow_signals() {
        JorviZetApp* app = _app.get();
        connect(app, &AppEvents::room_updated, this, [this] {
            json line = room_summary();
            line["ev"] = "room";
            print(line);
        });
        connect(app, &AppEvents::room_entered, this, [this] {
            print({{"ev", "entered"}, {"memberId", _app->local_member_id()}, {"seq", _app->last_sequence()}});
        });
        connect(app, &AppEvents::room_left, this,
                [this](const QString& reason) { print({{"ev", "left"}, {"reason", reason.toStdString()}}); });
        connect(app, &AppEvents::join_failed, this,
                [this](const QString& error) { print({{"ev", "join_failed"}, {"error", error.toStdString()}}); });
        connect(app, &AppEvents::connection_changed, this,
                [this](const QString& state) { print({{"ev", "connection"}, {"state", state.toStdString()}}); });
        connect(app, &AppEvents::chat_added, this, [this](const json& message) {
            print({{"ev", "chat"}, {"sender", read_string(message, "sender")}, {"text", read_string(message, "text")},
                   {"seq", _app->last_sequence()}});
        });
        connect(app, &JorviZetApp::notice, this,
                [this](const QString& text) { print({{"ev", "notice"}, {"text", text.toStdString()}}); });
        connect(app, &JorviZetApp::game_started, this,
                [this](const json& info) { print({{"ev", "game_started"}, {"game", read_string(info, "game")}}); });
        connect(app, &JorviZetApp::game_ended, this, [this] { print({{"ev", "game_ended"}}); });
        // over() changes only inside view_changed, so comparing before and after prints game_over
        // for the view that ends the match and not for later ones. With autoplay off the seat is
        // given no view here, and no game_over is printed.
        connect(app, &JorviZetApp::game_view_changed, this, [this](const json& view) {
            const bool was_over = _seat->over();
            if (_autoplay) _seat->view_changed(view);
            if (_seat->over() && !was_over) print({{"ev", "game_over"}});
        });
        connect(app, &JorviZetApp::nearby_rooms_changed, this,
                [this](const json& rooms) { print({{"ev", "nearby"}, {"rooms", rooms}}); });
    }

    // Makes one read of at most 4096 bytes per activation; if more is waiting, the notifier fires
    // again.
    void read_input() {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // 0 is the end of input and a negative value an error; both close the app. The notifier is
        // switched off first because a descriptor at its end stays readable and would fire over
        // and over.
        if (got <= 0) {
            _input->setEnabled(false);
            _app->request_close();
            return;
        }
        _pending_input.append(buffer, size_t(got));
        // A read may end inside a line or hold several. Each complete line runs and the rest
        // waits: a read of one whole line and half of another runs the first and keeps the half
        // until its newline arrives.
        for (size_t end; (end = _pending_input.find('\n')) != std::string::npos;) {
            const std::string line = _pending_input.substr(0, end);
            _pending_input.erase(0, end + 1);
            // Text that is not JSON becomes an empty object, which has no cmd and so is answered
            // with unknown_command; a blank line is skipped without an answer.
            if (!line.empty()) run(parse_json(line).value_or(json::object()));
        }
    }

    // Repeats cmd so the harness can tell which command is answered; there is no id, so repeats of
    // one command are told apart by order.
    void answer(const json& command, json result) {
        print({{"ev", "result"}, {"cmd", read_string(command, "cmd")}, {"result", std::move(result)}});
    }

    // nearby, state and quit print no result line: nearby rooms come with the nearby_rooms_changed
    // signal, state prints its own line, and quit goes the same way as the end of input.
    void run(const json& command) {
        const std::string cmd = read_string(command, "cmd");
        JorviZetApp& app = *_app;
        if (cmd == "create") {
            const json snapshot = app.create_room_from_profile(read_string(command, "roomName", "LAN Party"),
                                                               int(read_whole(command, "capacity", 1, 20).value_or(8)),
                                                               read_bool(command, "visible", true));
            // An empty snapshot means that no room was created.
            answer(command, {{"ok", !snapshot.empty()},
                             {"roomId", read_string(snapshot, "roomId")},
                             {"address", app.host_address()},
                             {"memberId", app.local_member_id()}});
        } else if (cmd == "join_code") {
            answer(command, app.join_by_code(read_string(command, "code")));
        } else if (cmd == "join_address") {
            answer(command, app.join_by_address(read_string(command, "text")));
        } else if (cmd == "nearby") {
            app.discover_nearby();
        } else if (cmd == "chat") {
            answer(command, app.send_chat(read_string(command, "text")));
        } else if (cmd == "ready") {
            answer(command, app.set_ready(read_bool(command, "ready", true)));
        } else if (cmd == "burst") {
            // Numbered room events in quick succession: the host's own readiness, on and off.
            const int64_t count = read_whole(command, "count", 0, 10000).value_or(0);
            int64_t accepted = 0;
            // Even steps set ready and odd ones clear it: a count of 3 asks for on, off, on, and a
            // count of 4 ends on off. ok needs every step accepted, so a count of 0 is ok with
            // accepted 0.
            for (int64_t i = 0; i < count; ++i) accepted += read_bool(app.set_ready(i % 2 == 0), "ok") ? 1 : 0;
            answer(command, {{"ok", accepted == count}, {"accepted", accepted}});
        } else if (cmd == "start") {
            answer(command, app.start_game(command.value("players", json())));
        } else if (cmd == "fast") {
            // A device that is not hosting, or has no match yet, answers ok false and changes
            // nothing.
            MatchEngine* match = app.host() ? app.host()->match() : nullptr;
            if (match) match->set_instant(true);
            answer(command, {{"ok", match != nullptr}});
        } else if (cmd == "begin") {
            answer(command, JorviZetAppLink(app).mj_begin());
        } else if (cmd == "end_game") {
            answer(command, JorviZetAppLink(app).mj_end_game());
        } else if (cmd == "autoplay") {
            _autoplay = read_bool(command, "on", true);
            // The current view is played at once. It may have arrived while autoplay was off, and
            // a decision waiting in it would otherwise get no answer until the view next changed.
            if (_autoplay) _seat->view_changed(app.game_view());
            answer(command, {{"ok", true}});
        } else if (cmd == "leave") {
            app.leave_room();
            answer(command, {{"ok", true}});
        } else if (cmd == "state") {
            json line = room_summary();
            line["ev"] = "state";
            line["mode"] = app.mode();
            line["connection"] = app.connection();
            // A host reports its own event number, a guest its last_sequence, so a harness can
            // compare the two to see whether the guest has caught up.
            line["lastSeq"] = app.host() ? app.host()->event_seq() : app.last_sequence();
            line["memberId"] = app.local_member_id();
            line["resumeToken"] = app.resume_token();
            line["hostAddress"] = app.host_address();
            line["chats"] = read_list(app.snapshot(), "chats").size();
            line["nearby"] = app.nearby_rooms();
            print(line);
        } else if (cmd == "quit") {
            app.request_close();
        } else {
            answer(command, {{"ok", false}, {"error", "unknown_command"}});
        }
    }

    // _frames is first because the client and the app are built on it, and _seat follows _app, to
    // which it is bound. Members are destroyed in reverse order, so each goes before what it uses.
    FrameClock _frames;
    std::unique_ptr<JorviZetApp> _app;
    std::unique_ptr<MahjongAutoSeat> _seat;
    std::unique_ptr<QSocketNotifier> _input;
    std::string _pending_input;
    bool _autoplay = false;
};

}  // namespace jz::lan

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    std::string data_dir = ".";
    std::string nickname = "Player";
    bool resume = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind at position 0 tests for a prefix. Both prefixes are 7 characters long, so
        // substr(7) is the value: --name=Ann gives Ann. Other arguments are ignored.
        if (arg.rfind("--data=", 0) == 0) data_dir = arg.substr(7);
        else if (arg.rfind("--name=", 0) == 0) nickname = arg.substr(7);
        else if (arg == "--resume") resume = true;
    }
    jz::I18nService i18n;
    i18n.setObjectName("I18n");
    jz::lan::LanDevice device(data_dir, nickname, resume);
    return QCoreApplication::exec();
}
