/*
 * Keeps a layer's stacking order by placing each added widget directly beneath a hidden sibling
 * that marks the layer's top; the list of guarded pointers mirrors that order.
 */
#include "LobbyLayer.h"

#include <QWidget>

namespace jz {

LobbyLayer::LobbyLayer(const QString& name, QWidget* screen)
    : QObject(screen), screen_(screen), ceiling_(new QWidget(screen)) {
    setObjectName(name);
    ceiling_->setObjectName(name + QStringLiteral("Ceiling"));
    ceiling_->hide();
}

QWidget* LobbyLayer::add(QWidget* widget) {
    if (!widget) return widget;
    if (widget->parentWidget() != screen_) widget->setParent(screen_);
    // Stacking works only between siblings, hence the reparenting first.
    widget->stackUnder(ceiling_);
    // Dropping an earlier entry prevents duplicates and lets `raise` simply add again.
    widgets_.removeAll(widget);
    widgets_.append(widget);
    widget->show();
    return widget;
}

void LobbyLayer::raise(QWidget* widget) {
    if (!widgets_.contains(widget)) return;
    add(widget);
}

QList<QWidget*> LobbyLayer::widgets() const {
    QList<QWidget*> alive;
    // Widgets deleted elsewhere have become null and are skipped.
    for (const QPointer<QWidget>& widget : widgets_)
        if (widget) alive.append(widget);
    return alive;
}

void LobbyLayer::clear() {
    for (const QPointer<QWidget>& widget : widgets_)
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    widgets_.clear();
}

}  // namespace jz
