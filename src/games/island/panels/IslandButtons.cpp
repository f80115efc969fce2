/*
 * Builds the panels' shared text buttons from a pair of box styles chosen by face, with a wrapped
 * caption laid out inside, and offers helpers to reach that caption and to dim the button.
 */
#include "IslandButtons.h"

#include <QVBoxLayout>

#include "UiKit.h"

namespace jz::island {

Pressable* text_button(const QString& text, std::function<void()> on_press, Face face, int height, int font_size) {
    BoxStyle normal, pressed;
    QColor ink = UiKit::WHITE;
    switch (face) {
    case Face::Yellow:
        normal = UiKit::yellow_box(16);
        pressed = UiKit::yellow_box(16, true);
        ink = UiKit::INK_ON_YELLOW;
        break;
    case Face::Dark:
        normal = UiKit::box(QColor(0x3a, 0x3f, 0x6e), 16, UiKit::GLASS_BORDER, 1);
        pressed = UiKit::box(QColor(0x30, 0x34, 0x5c), 16);
        break;
    case Face::Danger:
        normal = UiKit::box(QColor(0x8a, 0x2b, 0x3a), 16);
        pressed = UiKit::box(QColor(0x70, 0x22, 0x2f), 16);
        break;
    }
    Pressable* button = UiKit::pressable(std::move(on_press), normal, pressed, {0, height});
    button->setMinimumHeight(height);
    auto* layout = new QVBoxLayout(button);
    // The room the normal box asks for is added to the padding on every side. The yellow face has
    // 10 instead of 6 at the bottom, which lifts its caption a little above the middle.
    layout->setContentsMargins(QMargins(12, 6, 12, face == Face::Yellow ? 10 : 6) + normal.room());
    Caption* caption = UiKit::raw_label(text, font_size, ink, true, Qt::AlignCenter);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    return button;
}

// Returns the first Caption found below the button, or null if it has none.
Caption* caption_of(Pressable* button) { return button->findChild<Caption*>(); }

void set_usable(Pressable* button, bool usable, qreal faded) {
    button->setEnabled(usable);
    button->set_opacity(usable ? 1 : faded);
}

}  // namespace jz::island
