#include "ScreenSwitcher.h"

#include <QVBoxLayout>

namespace jz {

namespace {

ScreenSwitcher* the_switcher = nullptr;

}  // namespace

ScreenSwitcher::ScreenSwitcher(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    the_switcher = this;  // the newest one is the app's
}

ScreenSwitcher::~ScreenSwitcher() {
    if (the_switcher == this) the_switcher = nullptr;
}

ScreenSwitcher* ScreenSwitcher::instance() { return the_switcher; }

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
    emit screen_changed(id);
    return true;
}

}  // namespace jz
