#pragma once
// A short notice over everything: the translation of a text in a dark rounded box, centred
// across the screen with its top at 42 % of the height. Fully visible for 1.6 s, then it fades
// over 0.3 s; the screen frees it when `finished`. It never takes the pointer.
#include <cstdint>

#include "Panel.h"

class QGraphicsOpacityEffect;

namespace jz {

class Caption;

class LobbyToast : public Panel {
    Q_OBJECT
public:
    static constexpr int64_t SHOW_MS = 1600;
    static constexpr int64_t FADE_MS = 300;
    static constexpr qreal TOP = 0.42;
    static constexpr int MAX_WIDTH = 440;

    LobbyToast(const QString& text, int64_t now_ms, QWidget* screen);
    Caption* caption() const { return caption_; }
    // Follows the time; true once the toast has faded out.
    bool advance(int64_t now_ms);
    qreal opacity() const;
    // Sizes the toast to its text and centres it in the screen.
    void place();

private:
    Caption* caption_;
    QGraphicsOpacityEffect* fade_;
    int64_t shown_at_;
};

}  // namespace jz
