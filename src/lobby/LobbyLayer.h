#pragma once
// One of the lobby's nine drawing layers. Its widgets are children of the screen itself, stacked
// just under the layer's ceiling (a hidden marker), so a press where a layer shows nothing, or
// only mouse-transparent pictures, reaches the layers beneath. Put widgets on a layer through
// `add` (never by parenting them to anything of the layer's); positions are the screen's.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace jz {

class LobbyLayer : public QObject {
    Q_OBJECT
public:
    LobbyLayer(const QString& name, QWidget* screen);

    // Puts `widget` on the layer above everything it holds, shows it and returns it.
    QWidget* add(QWidget* widget);
    // Moves a widget of the layer to the layer's top.
    void raise(QWidget* widget);
    // The layer's widgets, bottom to top.
    QList<QWidget*> widgets() const;
    // Takes every widget off the screen and frees it (at the end of the frame).
    void clear();
    QWidget* ceiling() const { return ceiling_; }

private:
    QWidget* screen_;
    QWidget* ceiling_;
    QList<QPointer<QWidget>> widgets_;
};

}  // namespace jz
