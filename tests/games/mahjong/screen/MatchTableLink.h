#pragma once
// The host's real match behind the mahjong screen of member "m-2" (seat 2): play and setup commands
// go to the match driver with the controller's decision id, and every change they make reaches the
// screen as the host's next view.
#include <string>
#include <vector>

#include "JsonRead.h"
#include "MahjongMatch.h"
#include "FakeTableLink.h"

namespace jz::test {

class MatchTableLink : public FakeTableLink {
public:
    static constexpr int SEAT = 2;

    MahjongMatch match{7};
    int64_t now_ms = 0;
    int requests = 0;
    std::vector<std::string> refusals;  // the error codes of refused plays

    MatchTableLink() { seat_players(); }

    // Maya at seat 2, AI in the others, in the setup phase with these options.
    void seat_players(const json& options = json::object()) {
        std::vector<GameSeat> seats;
        for (int seat = 0; seat < 4; ++seat)
            seats.push_back(seat == SEAT ? GameSeat{"human", "m-2", "Maya", "C03", true}
                                         : GameSeat{"ai", "", "AI " + std::to_string(seat), "AI", true});
        match.setup(seats, options, 1700000000);
    }

    json game_view() const override { return match.view_for(SEAT); }
    json mj_discard(const std::string& tile) override {
        return noted(match.submit_discard("m-2", tile, decision(), "r" + std::to_string(++requests)));
    }
    json mj_action(const std::string& action, const json& choice) override {
        return noted(match.submit_action("m-2", action, choice, decision(), "r" + std::to_string(++requests)));
    }
    std::string error_text(const std::string& code) const override { return "error:" + code; }
    json member(const std::string&) const override { return json::object(); }
    json mj_config(const json& options) override {
        configs.push_back(options);
        commands.emplace_back("mj_config");
        return passed(match.configure(options));
    }
    json mj_begin() override {
        commands.emplace_back("mj_begin");
        return passed(match.begin(now_ms, SEAT));
    }
    json mj_next_round() override {
        commands.emplace_back("mj_next_round");
        return passed(match.next_round());
    }

    // Sends the match's view to the screen when it is newer than the last one sent; true when sent.
    bool pass_view() {
        const json view = match.view_for(SEAT);
        const int64_t version = read_whole(view, "version", 0, INT64_MAX).value_or(-1);
        if (version == _version) return false;
        _version = version;
        emit game_view_changed(view);
        return true;
    }

private:
    json noted(json result) {
        if (!read_bool(result, "ok")) refusals.push_back(read_string(result, "error"));
        return result;
    }
    int64_t decision() const { return read_whole(match.view_for(SEAT), "decisionId", 0, INT64_MAX).value_or(-1); }
    json passed(const json& result) {
        pass_view();
        return result;
    }

    int64_t _version = -1;
};

}  // namespace jz::test
