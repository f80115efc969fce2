/*
 * Gives panel tests a themed window, a clock they move by hand, and JSON for a three-player match.
 * A test builds a view with island_view, hands it to its own overlay, sizes overlay and window
 * together with resize, then steps time with frame and clicks buttons with press. The manual clock
 * drives FrameClock only, while Qt's own events run through processEvents.
 */
#pragma once
// A stand-in for the island table screen in panel tests: a shown 1280 × 720 widget on a manual
// clock, in Chinese, with island views built from a few literals.
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QTest>
#include <ostream>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/FrameClock.h"
#include "common/ManualClock.h"
#include "core/I18nService.h"
#include "ui/Caption.h"
#include "ui/Pressable.h"
#include "ui/UiKit.h"

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// global namespace, where the Qt types live; inside jz::test they would be ignored.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* out) { *out << "QSize(" << s.width() << ", " << s.height() << ")"; }

namespace jz::test {

using json = nlohmann::json;

inline json island_player(int seat, const std::string& name, int cash = 1500, int character = -1) {
    return {{"kind", "human"}, {"memberId", "m-" + std::to_string(seat)}, {"name", name}, {"avatar", "C01"},
            {"online", true}, {"cash", cash}, {"position", 0}, {"bankrupt", false}, {"character", character},
            {"personalTurn", 0}, {"rentWaiver", 0}, {"shield", 0}, {"inventoryCount", 2}};
}

// A view of match "m1" for seat `self` with three players; `extra` keys replace the defaults.
inline json island_view(const std::string& phase, int self = 0, json extra = json::object()) {
    // currentSeat stays 0 whatever self is, so self 1 gives the view of Bo waiting for Ann, unless
    // extra says otherwise.
    json view = {{"game", "monopoly"}, {"matchId", "m1"}, {"selfSeat", self}, {"islandRulesVersion", 5},
                 {"options", {{"mode", "bankruptcy"}, {"maxRounds", 30}, {"mapId", "kuloo_island"},
                              {"pacing", "quick"}, {"ruleset", "all"}}},
                 {"version", 1}, {"turnId", 1}, {"phase", phase}, {"currentSeat", 0},
                 {"players", json::array({island_player(0, "Ann"), island_player(1, "Bo"), island_player(2, "Cy")})},
                 {"board", json::array()}, {"dice", {0, 0}}, {"selfService", json::object()},
                 {"pendingDebt", json::object()}, {"service", json::object()}, {"selfSupply", json::object()},
                 {"selfInventory", json::array()}, {"itemUsed", false}, {"upgradeUsed", false},
                 {"leaderboard", json::array()}, {"selfAssets", json::object()}, {"market", json::object()},
                 {"move", json::object()}, {"pendingProperty", -1}, {"winner", -1}, {"winners", json::array()},
                 {"round", 1}, {"maxRounds", 0}, {"remainingMs", 0}, {"logs", json::array()},
                 {"logMessages", json::array()}, {"eventSequence", 0}, {"events", json::array()}};
    // Replaces whole top-level values without merging: an extra options holding just mode loses
    // maxRounds, mapId, pacing and ruleset.
    for (auto& [key, value] : extra.items()) view[key] = value;
    return view;
}

class PanelScreen : public ::testing::Test {
protected:
    PanelScreen() : frames(clock) {
        I18n::set_locale("zh_CN");
        UiKit::apply_theme(&screen);
        screen.resize(1280, 720);
        screen.show();
    }
    // A test may have switched the language; it is put back while i18n still exists, since members
    // are destroyed after this body.
    ~PanelScreen() override { I18n::set_locale("zh_CN"); }

    void resize(QWidget* overlay, QSize size) {
        screen.resize(size);
        overlay->setGeometry(screen.rect());
        QCoreApplication::processEvents();
    }
    // The clock moves first so that frame callbacks see the new time. One call is one frame
    // however large ms is: frame(160) is a single 160 ms step, not ten of 16.
    void frame(int ms = 16) {
        clock.advance(ms);
        frames.frame();
    }
    // No caption and an empty caption both give an empty string.
    static QString text_of(const QWidget* button) {
        const Caption* caption = button->findChild<Caption*>();
        return caption ? caption->text() : QString();
    }
    static void press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Saves a grab of the screen when JZ_SHOTS names a folder.
    void shot(const QString& name) {
        const QString folder = qEnvironmentVariable("JZ_SHOTS");
        if (folder.isEmpty()) return;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();  // new rows show, then lay out
        screen.grab().toImage().save(folder + "/" + name + ".png");
    }

    // Declaration order matters: frames takes clock in its constructor, so clock must come before
    // it, and screen, being last, is destroyed first.
    I18nService i18n;
    ManualClock clock;
    FrameClock frames;
    QWidget screen;
};

}  // namespace jz::test
