/*
 * Keeps a factory per id and swaps the single live screen in its margin-free layout. Asking for
 * the id already shown still builds a fresh screen.
 */
#include "ScreenSwitcher.h"

#include <QVBoxLayout>

namespace jz {

ScreenSwitcher::ScreenSwitcher(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

ScreenSwitcher::~ScreenSwitcher() = default;

ScreenSwitcher* ScreenSwitcher::of(const QWidget* screen) {
    // The walk starts at the parent, so a switcher passed in never finds itself.
    for (QWidget* up = screen ? screen->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* screens = qobject_cast<ScreenSwitcher*>(up)) return screens;
    return nullptr;
}

void ScreenSwitcher::add_screen(const QString& id, Factory factory) { factories_.insert(id, std::move(factory)); }

bool ScreenSwitcher::change_to(const QString& id) {
    const auto found = factories_.constFind(id);
    if (found == factories_.constEnd()) return false;
    if (current_) {
        current_->hide();
        layout()->removeWidget(current_);
        current_->deleteLater();
    }
    current_ = (*found)();
    current_id_ = id;
    layout()->addWidget(current_);
    current_->show();
    // Emitted last, so a listener already finds the new screen and id in current() and
    // current_id().
    emit screen_changed(id);
    return true;
}

}  // namespace jz
