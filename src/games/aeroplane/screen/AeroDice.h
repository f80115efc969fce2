#pragma once
// The die of the aeroplane screens: one six-sided die that tumbles while a roll is under way,
// shows its face at rest and reports a press as a request to roll. It holds no rules: the screen
// sets `value`, `rolling` and `active` and decides what a press does.
#include <QWidget>
#include <vector>

#include "FrameNode.h"

namespace jz {

class AeroDice : public QWidget, public FrameNode {
    Q_OBJECT
public:
    static inline const QColor ONE_PIP{0xe6, 0x76, 0x65};
    static inline const QColor PIP{0x34, 0x56, 0x62};

    explicit AeroDice(FrameClock& clock, QWidget* parent = nullptr);

    int value = 1;
    bool rolling = false;
    bool active = true;
    double clock = 0;

    // The face drawn now: cycling 18 times a second while rolling, else `value`.
    int face() const;
    // 0.72 of the shorter side.
    qreal side() const { return 0.72 * std::min(width(), height()); }
    // The body's turn (radians) and lift (pixels, upward) now.
    qreal tilt() const;
    qreal lift() const;
    // The pips of a face, in steps of 0.24 × side from the face's centre.
    static std::vector<QPointF> pips(int face);

    void tick(int64_t now_ms) override;

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int64_t _last_ms = -1;
};

}  // namespace jz
