#pragma once
// The wildcard mark over a tile widget: a frame around the face and a disc with "混" at its
// top-left corner. It takes no input.
#include <QRectF>
#include <QWidget>

class QPainter;

namespace jz {

class WildMark : public QWidget {
    Q_OBJECT
public:
    // A mark for a tile of `size` whose face is its width x (height - edge) from the top left.
    static WildMark* make(QSize size, int edge, QWidget* parent = nullptr);
    int edge() const { return _edge; }

    // Proportions of the mark to the face width: frame line and corner, disc radius, and how far
    // (in radii) the disc's centre lies right of and below the face's corner.
    struct Shape {
        qreal line, corner, disc, offset;
    };
    static constexpr Shape TILE_SHAPE{0.06, 0.12, 0.2, 1.05};
    static constexpr Shape TABLE_SHAPE{0.07, 0.14, 0.24, 0.9};
    static void draw(QPainter& painter, const QRectF& face, const Shape& shape);
    void set_edge(int edge);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WildMark(int edge, QWidget* parent);
    int _edge;
};

}  // namespace jz
