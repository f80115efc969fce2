#pragma once
// What the aeroplane screen tests share: the sound service on a manual clock, stepped frames,
// seeds found by their first draws, and pictures saved when JZ_AERO_SHOTS names a folder.
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "AeroMatch.h"
#include "AeroGame.h"
#include "AeroGameLink.h"
#include "CommandResult.h"
#include "FakeSound.h"
#include "Pressable.h"

namespace jz::test {

// The first `count` draws of a match's die for that seed, whatever the game would make of them.
inline std::vector<int> first_draws(uint64_t seed, int count) {
    AeroMatch match(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        match.phase = AeroMatch::Phase::Roll;
        match.winner = -1;
        draws.push_back(match.roll());
    }
    return draws;
}

// The smallest seed whose first draws are `draws`.
inline uint64_t seed_for(const std::vector<int>& draws) {
    for (uint64_t seed = 1;; ++seed)
        if (first_draws(seed, int(draws.size())) == draws) return seed;
}

// The app controller as the aeroplane screens see it: a room record, a held view, the actions
// sent and their answer.
struct FakeAeroLink : AeroGameLink {
    bool room = false;
    bool active = true;
    bool seated = true;
    bool host = false;
    std::string game = "aeroplane";
    std::string state = "online";
    json view = json::object();
    json answer = command_ok();
    std::vector<std::pair<std::string, json>> actions;
    int stays = 0;

    bool in_room() const override { return room; }
    void stay_in_room_lobby() override { ++stays; }
    json aero_view_now() const override { return view; }
    json aero_action(const std::string& action, const json& piece) override {
        actions.emplace_back(action, piece);
        return host_answers ? host_answers(action, piece) : answer;
    }
    // Where set, the host's answer to each action.
    std::function<json(const std::string&, const json&)> host_answers;
    bool game_active() const override { return active; }
    std::string room_game() const override { return room ? game : std::string(); }
    bool seated_in_game() const override { return seated; }
    bool is_host() const override { return host; }
    std::string connection_state() const override { return state; }
    std::string error_text(const std::string& code) const override { return "refused: " + code; }
};

inline void save_shot(QWidget& widget, const QString& name) {
    const QByteArray folder = qgetenv("JZ_AERO_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    widget.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

class AeroScreenTest : public FakeSound {
protected:
    // Steps frames for `seconds`, 16 ms at a time, while `until` (when given) is false.
    void run(double seconds, const std::function<bool()>& until = {}) {
        for (double t = 0; t < seconds - 1e-9; t += 0.016) {
            if (until && until()) return;
            frame(16);
        }
    }
    int played(const QString& id) { return int(effects().filter(id).size()); }
    int music(const QString& id) {
        int n = 0;
        for (const char* name : {"music1", "music2"})
            for (const auto& p : player(name).plays) n += p.path.contains(id) ? 1 : 0;
        return n;
    }
    int stingers(const QString& id) { return int(std::count_if(player("stinger").plays.begin(), player("stinger").plays.end(),
                                                               [&](const auto& p) { return p.path.contains(id); })); }
    static void click(Pressable* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

}  // namespace jz::test
