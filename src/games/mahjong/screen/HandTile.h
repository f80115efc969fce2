#pragma once
// One tile as a pressable widget: an ivory body with a back-coloured bottom edge and a soft shadow,
// the tile's face, and the wildcard mark when the tile is the wildcard. A disabled tile looks like
// an enabled one. The widget keeps room for its shadow around the body (`body_rect`).
#include <QColor>
#include <QPointer>

#include "WildMark.h"
#include "Pressable.h"

namespace jz {

class HandTile : public Pressable {
    Q_OBJECT
public:
    // The tile id that gets the wildcard mark; -1 for none.
    static inline int wildcard = -1;

    // A tile whose body is `size`; a tile id below 0 gives a blank body.
    static HandTile* make(int tile_id, QSize size, QWidget* parent = nullptr);

    int tile_id() const { return _tile; }
    QSize body_size() const { return _size; }
    QRect body_rect() const;
    bool has_wild_mark() const { return _mark != nullptr; }
    // Resizes the body (the deal flight scales tiles this way).
    void set_body_size(QSize size);
    // Multiplies every colour of the tile by `tint` (white: none); the winning tile is tinted WARM.
    void set_tint(const QColor& tint);
    QColor tint() const { return _tint; }
    static inline const QColor WARM = QColor::fromRgbF(1, 0.92f, 0.75f);
    // Places the body's top-left corner at `point` of the parent.
    void place(QPointF point);
    QPointF body_pos() const;
    int edge() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HandTile(int tile_id, QSize size, QWidget* parent);

    int _tile;
    QSize _size;
    QColor _tint = Qt::white;
    QPointer<WildMark> _mark;
};

}  // namespace jz
