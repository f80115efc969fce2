#pragma once
// The buttons the island panels share: yellow or dark faces holding a wrapped caption whose text
// the panel sets (already translated), and the faded look of a button that cannot be pressed.
#include <QString>
#include <functional>

namespace jz {

class Caption;
class Pressable;

namespace island {

enum class Face { Yellow, Dark, Danger };

// A button `height` high (at least) with `text` centred and wrapped.
Pressable* text_button(const QString& text, std::function<void()> on_press, Face face = Face::Dark, int height = 46,
                       int font_size = 16);
// The caption inside a button made by `text_button` (or any button with one caption).
Caption* caption_of(Pressable* button);
// Enables the button, or disables it and draws it at `faded` opacity.
void set_usable(Pressable* button, bool usable, qreal faded = 0.45);

}  // namespace island
}  // namespace jz
