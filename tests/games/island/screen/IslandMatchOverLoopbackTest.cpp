// Two devices in one process over WebSocket on 127.0.0.1 (ports from 24900), each a real app
// controller with its lobby and the island screen on the placeholder board: a four-seat match
// with two AI seats, both humans on autoplay, from the host's setup to the results and back to
// the room. JZ_SHOTS names a folder for grabs of both windows.
#include <QTest>
#include <map>
#include <gtest/gtest.h>

#include "GameManifest.h"
#include "I18nService.h"
#include "IslandJorviZetLink.h"
#include "IslandResultsPanel.h"
#include "IslandSetupPanel.h"
#include "IslandTableView.h"
#include "JsonRead.h"
#include "LoopbackDevices.h"
#include "Pressable.h"

namespace jz::test {
namespace {

class IslandMatchOverLoopback : public ::testing::Test, public LoopbackDevices {
protected:
    IslandMatchOverLoopback() { I18n::set_locale("zh_CN"); }

    // The island screen as the app makes it, on the flat stand-in board.
    ScreenSwitcher::Factory plain_island_scene(JorviZetApp& app) {
        return [this, &app]() -> QWidget* {
            auto* link = new IslandJorviZetLink(app);
            auto* screen = new IslandTableView(*link, frames);
            link->setParent(screen);
            return screen;
        };
    }
    LoopbackDevice& seated(LoopbackDevice& d) {
        open_window(d, QSize(1280, 720), {{scene, plain_island_scene(*d.app)}});
        return d;
    }
    static IslandTableView* table(const LoopbackDevice& d) { return qobject_cast<IslandTableView*>(d.window->current()); }
    static std::string phase(const LoopbackDevice& d) {
        IslandTableView* t = table(d);
        return t ? read_string(t->view(), "phase") : "";
    }
    static int64_t round_of(const LoopbackDevice& d) {
        IslandTableView* t = table(d);
        return t ? t->view().value("round", int64_t(0)) : 0;
    }
    // The screen's widgets but its action row, which changes with the phase.
    // The screen's widgets outside closed panels (a panel keeps its last content until it opens
    // again, so a first shop visit late in the match is no growth), less the action row.
    static qsizetype widgets(const LoopbackDevice& d) {
        IslandTableView* screen = table(d);
        qsizetype n = 0;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            QWidget* part = w;
            while (part->parentWidget() != screen) part = part->parentWidget();
            n += !part->isHidden();
        }
        return n - screen->action_names().size();
    }
    static bool on_room_page(const LoopbackDevice& d) {
        auto* lobby = qobject_cast<LobbyScreen*>(d.window->current());
        return lobby && lobby->page_name().startsWith("room");
    }

    I18nService localisation;
    const QString scene = QString::fromUtf8(GameManifest::MONOPOLY_SCENE.data(), qsizetype(GameManifest::MONOPOLY_SCENE.size()));
};

TEST_F(IslandMatchOverLoopback, TwoDevicesPlayARoundsMatchWithTwoAISeatsToTheResultsAndBackToTheRoom) {
    const std::vector<std::string> autoplay{"--test", "--autoplay"};
    LoopbackDevice& h = seated(host(24900, 4, {{"game", "monopoly"}}, autoplay));
    LoopbackDevice& m = seated(joined(24900, autoplay));
    ASSERT_TRUE(settle([&] { return h.app->snapshot()["members"].size() == 2 && on_room_page(m); }));

    ASSERT_TRUE(read_bool(h.app->start_game(4), "ok"));
    ASSERT_TRUE(settle([&] { return phase(h) == "setup" && phase(m) == "setup"; }));
    EXPECT_EQ(h.window->current_id(), scene);
    EXPECT_EQ(m.window->current_id(), scene);
    ASSERT_EQ(read_list(table(h)->view(), "players").size(), 4u);
    EXPECT_EQ(read_string(table(m)->view()["players"][2], "kind"), "ai");
    save_shot(h, "island_loopback_host_setup.png");

    // The host settles the rounds through its setup panel before its autoplay confirms.
    emit table(h)->setup_panel()->options_changed(
        {{"mode", "rounds"}, {"maxRounds", 10}, {"mapId", "kuloo_island"}, {"pacing", "quick"}});
    ASSERT_TRUE(settle([&] { return table(m)->view()["options"].value("maxRounds", 0) == 10; }));
    EXPECT_EQ(table(m)->view()["options"]["mode"], "rounds");

    // Autoplay takes both humans through the characters and their turns. Effects come and go, so
    // the screens' widgets in the last round stay within what round 2 held at its most.
    struct Counts {
        qsizetype second = 0;  // round 2's most
        int64_t last_round = 2;
        qsizetype last = 0;    // the latest round's least
    };
    std::map<const LoopbackDevice*, Counts> counts;
    const auto count = [&](const LoopbackDevice& d) {
        const int64_t round = round_of(d);
        if (phase(d) == "finished" || round < 2) return;
        Counts& c = counts[&d];
        if (round == 2) c.second = std::max(c.second, widgets(d));
        else if (round > c.last_round) c.last_round = round, c.last = widgets(d);
        else if (round == c.last_round) c.last = std::min(c.last, widgets(d));
    };
    const auto finished = [&] { return phase(h) == "finished" && phase(m) == "finished"; };
    for (int step = 0; step < 24000 && !finished(); ++step) {
        clock.advance(250);
        pump.step();
        count(h);
        count(m);
        if (step == 400) save_shot(m, "island_loopback_guest_play.png");
    }
    ASSERT_TRUE(finished());
    EXPECT_GE(table(h)->view()["players"][0].value("character", -1), 0);
    EXPECT_GE(table(m)->view()["players"][1].value("character", -1), 0);
    ASSERT_EQ(counts.size(), 2u);
    for (const auto& [device, seen] : counts) {
        EXPECT_GT(seen.last_round, 2);
        EXPECT_LE(seen.last, seen.second);
    }
    // Both saw the match finish and celebrate it.
    for (LoopbackDevice* d : {&h, &m}) {
        IslandResultsPanel* results = table(*d)->results_panel();
        EXPECT_TRUE(results->isVisible());
        pump.step();
        EXPECT_FALSE(results->particles().empty());
    }
    save_shot(h, "island_loopback_host_results.png");
    save_shot(m, "island_loopback_guest_results.png");

    // The host's "结束并回房间" takes both windows back to the room page.
    Pressable* end = table(h)->action_button(QStringLiteral("EndButton"));
    ASSERT_NE(end, nullptr);
    table(h)->results_panel()->close_panel();
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(settle([&] { return on_room_page(h) && on_room_page(m); }));
    EXPECT_FALSE(h.app->game_active());
    EXPECT_FALSE(m.app->game_active());
    save_shot(m, "island_loopback_guest_room.png");
}

}  // namespace
}  // namespace jz::test
