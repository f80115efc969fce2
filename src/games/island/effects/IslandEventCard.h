#pragma once
// The event card itself: a navy box with the title, the seat, the amount, what happened and the
// balances, and its "收起" button. It takes the pointer; the effect above it lets it through.
#include <QString>
#include <QWidget>

#include "IslandCardMotion.h"

namespace jz {

class IslandEventCard : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title, identity, value, reason, receipt, close;
        bool loss = false;
    };

    explicit IslandEventCard(QWidget* parent);
    void set_texts(Texts texts);
    const Texts& texts() const { return _texts; }
    // Places the card and draws it at this scale and opacity.
    void show_at(const IslandCardLayout& layout, double scale, double opacity);

signals:
    void close_pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Texts _texts;
    IslandCardLayout _layout;
    double _scale = 1, _opacity = 1;
};

}  // namespace jz
