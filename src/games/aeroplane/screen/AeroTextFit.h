#pragma once
// Fitting one line of text into a width: the size drops one pixel at a time while the text is
// wider than the limit and above the floor; a text still too wide at the floor is elided there.
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace jz {

class AeroTextFit {
public:
    QFont font;
    QString text;

    // In the app's font (bold or regular); sizes are pixels of the painter that draws it.
    static AeroTextFit fit(const QString& text, bool bold, int start, qreal limit, int floor);
    // Draws with the baseline at `point`, centred on it or starting there.
    void draw(QPainter& painter, QPointF point, bool centred = true) const;
    qreal width() const;
};

}  // namespace jz
