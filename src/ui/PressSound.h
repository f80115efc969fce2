#pragma once
// The press sound of a button: a tag kept on the button itself (a dynamic property, so any
// QAbstractButton can carry one) and handed to the sound service when the button is clicked.
// Tags are sound ids of the effect catalogue, or "none" for a silent button.
//
//   jz::set_press_sound(button, "sfx_ui_back");
#include <QString>

class QAbstractButton;

namespace jz {

inline constexpr const char* PRESS_SOUND_PROPERTY = "jz_press_sound";
inline constexpr const char* DEFAULT_PRESS_SOUND = "sfx_ui_click";

// The button's tag; DEFAULT_PRESS_SOUND when it has none.
QString press_sound(const QAbstractButton* button);
// Tags the button and returns it, so a screen can tag a button where it makes it.
QAbstractButton* set_press_sound(QAbstractButton* button, const QString& tag);
// Queues the button's press sound; silent for "none" and while no sound service runs.
void play_press_sound(const QAbstractButton* button);

}  // namespace jz
