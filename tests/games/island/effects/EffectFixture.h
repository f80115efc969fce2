/*
 * Runs an IslandEventEffect with no real board, sound output or wall clock. SetUp wires the effect
 * to a board and a sound player that write down what they are asked to do, and to a simple drawn
 * wallet. A test calls show to feed in one event, run_to to move time on, and then reads the
 * recordings. Time stands still unless the clock is advanced, and a frame has to follow for the
 * effect to act on it.
 */
#pragma once
// The event effect on a screen of its own, with a manual clock, a recording board and sound.
#include <QPainter>
#include <QWidget>
#include <memory>

#include <gtest/gtest.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "I18n.h"
#include "EventViews.h"
#include "IslandEventBoard.h"
#include "IslandEventEffect.h"
#include "IslandWalletPicture.h"

namespace jz::test {

// Answers the effect from public fields that a test may set beforehand, and stores what the effect
// asks for.
struct RecordingBoard : IslandEventBoard {
    double elapsed = 0;
    std::optional<IslandAnchor> anchor = IslandAnchor{{700, 400}, false};
    std::vector<std::pair<int, QString>> reactions;
    std::vector<std::pair<int, int>> held;
    double last_pulse = -1;
    QColor last_ring;
    int clears = 0;
    double move_elapsed() const override { return elapsed; }
    // Ignores the cell, so every event lands on the same spot; an empty anchor stands for a place
    // that cannot be projected.
    std::optional<IslandAnchor> project_event_anchor(int) const override { return anchor; }
    void mark_event_target(int, QColor color, double pulse) override {
        last_ring = color;
        last_pulse = pulse;
    }
    void hold_event_actor(int seat, int ms) override { held.push_back({seat, ms}); }
    void react_to_event(int seat, const QString& reaction) override { reactions.push_back({seat, reaction}); }
    void clear_event_reactions() override { ++clears; }
};

struct RecordingSounds : IslandEventEffect::Sounds {
    std::vector<std::pair<int64_t, QString>> played;  // card time in ms, id
    std::vector<QString> stingers, music;
    const ManualClock* clock = nullptr;
    int64_t started = 0;
    // Stores time since the card's start, not clock time: a show at 3000 ms and a cue at 5200 ms
    // give 2200. The clock pointer must be set before the first cue.
    void play(const QString& id) override { played.push_back({clock->now_ms() - started, id}); }
    void stinger(const QString& id) override { stingers.push_back(id); }
    void bgm(const QString& id) override { music.push_back(id); }
};

struct FakeWallet : IslandWalletPicture {
    QColor leather;
    double lid = 0;
    bool running = false;
    void set_leather(QColor color) override { leather = color; }
    void set_lid(double radians) override { lid = radians; }
    void set_running(bool on) override { running = on; }
    QImage image() const override {
        QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(leather);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(40, 70, 240, 140), 26, 26);
        p.setBrush(leather.darker(130));
        p.save();
        p.translate(40, 80);
        // The lid comes in radians and rotate takes degrees, hence 57.3; a third of the angle is
        // drawn, so -1.05 tilts it by about -20 degrees.
        p.rotate(lid * 57.3 / 3);
        p.drawRoundedRect(QRectF(0, -26, 240, 40), 18, 18);
        p.restore();
        return image;
    }
};

class EffectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        I18n::set_locale("zh_CN");
        screen.resize(1280, 720);
        auto wallet_picture = std::make_unique<FakeWallet>();
        // The effect takes ownership of the picture, so this raw pointer is good only while the
        // effect lives.
        wallet = wallet_picture.get();
        effect = std::make_unique<IslandEventEffect>(frames, &screen, std::move(wallet_picture));
        effect->setGeometry(screen.rect());
        effect->bind_board(&board);
        effect->set_sounds(&sounds);
        sounds.clock = &clock;
        QObject::connect(effect.get(), &IslandEventEffect::cash_emphasis,
                         [this](int seat, int amount) { emphasis.push_back({seat, amount}); });
        // A fresh start that shows nothing.
        effect->consume_view(event_view("end", json::array(), {{"currentSeat", 9}}));
    }
    // Shows `event` at once and keeps the card's start for the sounds.
    void show(json event, json extra = json::object()) {
        // Set before the view goes in, because a cue at time 0 plays during that call and would
        // otherwise be timed from the previous card.
        sounds.started = clock.now_ms();
        effect->consume_view(event_view("end", json::array({std::move(event)}), std::move(extra)));
    }
    // Seconds count from the last show, not from now, so a moment already passed does nothing.
    // Steps are at most 50 ms and the last is cut to land exactly: 0.62 s takes twelve steps of 50
    // and one of 20. One long jump would make cues late, and late cues are dropped.
    void run_to(double seconds) {
        const int64_t end = sounds.started + int64_t(std::lround(seconds * 1000));
        while (clock.now_ms() < end) {
            clock.advance(std::min<int64_t>(50, end - clock.now_ms()));
            frames.frame();
        }
    }

    I18n i18n;
    QWidget screen;
    ManualClock clock;
    FrameClock frames{clock};
    RecordingBoard board;
    RecordingSounds sounds;
    FakeWallet* wallet = nullptr;
    // Declared below the screen, clock, board and sounds it uses, so that it is destroyed before
    // them.
    std::unique_ptr<IslandEventEffect> effect;
    std::vector<std::pair<int, int>> emphasis;
};

}  // namespace jz::test
