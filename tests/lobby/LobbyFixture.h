#pragma once
// A lobby screen over a fake app controller, on a manual clock, shown in an offscreen window.
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "I18nService.h"
#include "FakeLobbyApp.h"
#include "LobbyScreen.h"
#include "ScreenSwitcher.h"

namespace jz::test {

class LobbyFixture : public ::testing::Test {
protected:
    LobbyFixture() { I18n::set_locale("zh_CN"); }
    ~LobbyFixture() override { I18n::set_locale("zh_CN"); }

    // A lobby of that size, made through a switcher as the app makes it.
    LobbyScreen* open(QSize size, const QStringList& arguments = {}) {
        screens = std::make_unique<ScreenSwitcher>();
        screens->add_screen(ScreenSwitcher::LOBBY, [this, arguments] {
            return new LobbyScreen(app, frames, DevArgs::parse(arguments));
        });
        screens->add_screen("mahjong_table", [] { return new QWidget; });
        screens->resize(size);
        screens->show();
        screens->change_to(ScreenSwitcher::LOBBY);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screens.get()));
        settle();
        return lobby();
    }
    LobbyScreen* lobby() const { return qobject_cast<LobbyScreen*>(screens->current()); }

    // Queued calls and deferred frees, then one frame after `ms` more milliseconds.
    void step(int64_t ms = 0) {
        time.advance(ms);
        settle();
        frames.frame();
        settle();
    }
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A press and release at `pos` of the window, found by the window's own hit test.
    void click_at(QPoint pos) {
        QTest::mouseClick(screens->windowHandle(), Qt::LeftButton, {}, pos);
        settle();
    }
    // Saves a picture of the window beside the test binary, for a look by eye; returns it.
    QImage save(const QString& name) {
        const QImage shot = screens->grab().toImage();
        shot.save(QDir::current().filePath(name + ".png"));
        return shot;
    }

    I18nService localisation;
    ManualClock time;
    FrameClock frames{time};
    FakeLobbyApp app;
    std::unique_ptr<ScreenSwitcher> screens;
};

}  // namespace jz::test
