#pragma once
// The square tile of a game: its colour as a rounded face, and on it the game's picture covering
// the tile and cut to the rounded shape; without a packaged picture, the game's fallback icon.
#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace jz {

struct GameEntry;

class GameTile : public QWidget {
    Q_OBJECT
public:
    GameTile(const GameEntry& game, int size, int radius);
    bool has_picture() const { return !picture_.isNull(); }
    const QColor& color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    qreal radius_;
    QPixmap picture_;
};

}  // namespace jz
