#pragma once
// A stand-in for the island table screen in panel tests: a shown 1280 × 720 widget on a manual
// clock, in Chinese.
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QTest>
#include <ostream>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FrameClock.h"
#include "ManualClock.h"
#include "I18nService.h"
#include "IslandViewSamples.h"
#include "Caption.h"
#include "Pressable.h"
#include "UiKit.h"

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* out) { *out << "QSize(" << s.width() << ", " << s.height() << ")"; }

namespace jz::test {

using json = nlohmann::json;

class PanelScreen : public ::testing::Test {
protected:
    PanelScreen() : frames(clock) {
        I18n::set_locale("zh_CN");
        UiKit::apply_theme(&screen);
        screen.resize(1280, 720);
        screen.show();
    }
    ~PanelScreen() override { I18n::set_locale("zh_CN"); }

    void resize(QWidget* overlay, QSize size) {
        screen.resize(size);
        overlay->setGeometry(screen.rect());
        QCoreApplication::processEvents();
    }
    void frame(int ms = 16) {
        clock.advance(ms);
        frames.frame();
    }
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

    I18nService i18n;
    ManualClock clock;
    FrameClock frames;
    QWidget screen;
};

}  // namespace jz::test
