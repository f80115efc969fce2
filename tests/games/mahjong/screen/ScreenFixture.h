#pragma once
// A mahjong screen of 1280 × 720 on a fake link and a manual clock, in Chinese, for screen tests;
// the finished hands it shows go to a temporary history.
#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

#include "FrameClock.h"
#include "ManualClock.h"
#include "I18nService.h"
#include "FakeTableLink.h"
#include "HandTile.h"
#include "MahjongTableView.h"
#include "TempDataFolder.h"

namespace jz::test {

// Runs what is queued, deferred deletions included.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() : frames(clock) {
        I18n::set_locale("zh_CN");
        screen = std::make_unique<MahjongTableView>(link, frames);
        screen->resize(1280, 720);
        screen->show();
        frames.frame();
    }
    ~ScreenFixture() override {
        screen.reset();
        settle();
        HandTile::wildcard = -1;
    }

    void send(const json& view) {
        link.send(view);
        settle();
    }
    void frame(int ms = 16) {
        clock.advance(ms);
        frames.frame();
        settle();
    }
    // Saves a grab of the screen when JZ_SHOTS is set.
    void shot(const char* name) {
        if (qEnvironmentVariableIsSet("JZ_SHOTS")) screen->grab().toImage().save(name);
    }

    TempDataFolder data;
    I18nService i18n;
    ManualClock clock;
    FrameClock frames;
    FakeTableLink link;
    std::unique_ptr<MahjongTableView> screen;
};

}  // namespace jz::test
