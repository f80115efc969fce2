#include "ui/PressSound.h"

#include <QAbstractButton>
#include <QVariant>

namespace jz {

QString press_sound(const QAbstractButton* button) {
    const QVariant tag = button->property(PRESS_SOUND_PROPERTY);
    return tag.isValid() ? tag.toString() : QString(DEFAULT_PRESS_SOUND);
}

QAbstractButton* set_press_sound(QAbstractButton* button, const QString& tag) {
    button->setProperty(PRESS_SOUND_PROPERTY, tag);
    return button;
}

void play_press_sound(const QAbstractButton* button) {
    const QString tag = press_sound(button);
    if (tag == QLatin1String("none")) return;
    // The sound service takes the tag here once it exists; until then buttons are silent.
}

}  // namespace jz
