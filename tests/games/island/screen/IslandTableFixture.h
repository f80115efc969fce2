/*
 * Builds table views as JSON and runs the real screen on them, with time that moves only when a
 * test says so. A test changes a sample view, passes it to send, and reads the screen or the
 * commands recorded by the link. send, frame and press each settle Qt's events before returning,
 * so checks can follow directly. A test that acts on a widget or signal itself has to call settle.
 */
#pragma once
// The island table screen over a fake link with a manual clock, and the views its tests send.
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "Caption.h"
#include "FakeIslandLink.h"
#include "FrameClock.h"
#include "I18nService.h"
#include "IslandTableView.h"
#include "IslandViewSamples.h"
#include "ManualClock.h"
#include "Pressable.h"

namespace jz::test {

inline json cell(int index, int owner = -1, json extra = json::object()) {
    json c = {{"index", index}, {"kind", "property"}, {"owner", owner}, {"price", 200}, {"level", 0},
              {"mortgage", 0}, {"upgradeCost", 120}};
    // Written last, so extra can replace a default such as the price.
    for (auto& [key, value] : extra.items()) c[key] = value;
    return c;
}

// Cells 1 to 19 are plain; first should keep index 0 to match its place.
inline json board(json first = cell(0)) {
    json cells = json::array({first});
    for (int i = 1; i < 20; ++i) cells.push_back(cell(i));
    return cells;
}

// The local seat 0 with `cash`, in `phase`.
inline json turn_view(const std::string& phase, int cash = 1500, json extra = json::object()) {
    json view = island_view(phase, 0, {{"board", board()}});
    view["players"][0]["cash"] = cash;
    // Replaces whole top-level keys: an extra "players" would drop the cash set above.
    for (auto& [key, value] : extra.items()) view[key] = value;
    return view;
}

class IslandTableFixture : public ::testing::Test {
protected:
    IslandTableFixture() : frames(clock) {
        I18n::set_locale("zh_CN");
        screen = std::make_unique<IslandTableView>(link, frames);
        screen->resize(1280, 720);
        screen->show();
        settle();
    }
    ~IslandTableFixture() override {
        // Destroyed here, while the link and clocks it was given still exist; settle then runs the
        // deletions it deferred.
        screen.reset();
        settle();
    }

    static void settle() {
        QCoreApplication::processEvents();
        // processEvents alone does not run deferred deletes when no event loop is active.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void send(const json& view) {
        link.send(view);
        settle();
    }
    void frame(int ms) {
        // Time moves first, so the frame sees the new time.
        clock.advance(ms);
        frames.frame();
        settle();
    }
    Pressable* button(const char* name) const { return screen->action_button(QString::fromLatin1(name)); }
    static QString text_of(const QWidget* w) {
        const Caption* caption = w->findChild<Caption*>();
        return caption ? caption->text() : QString();
    }
    void press(const char* name) {
        Pressable* b = button(name);
        // A failure here leaves press but not the calling test.
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    int actions(const std::string& action) const {
        int n = 0;
        for (const json& c : link.sent) n += c[0] == "island_action" && c[1] == action;
        return n;
    }

    I18nService i18n;
    // Declared before frames, which is constructed from it.
    ManualClock clock;
    FrameClock frames;
    FakeIslandLink link;
    std::unique_ptr<IslandTableView> screen;
};

}  // namespace jz::test
