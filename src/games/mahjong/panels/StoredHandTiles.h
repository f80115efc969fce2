#pragma once
// A stored winning hand as tile widgets: each meld's tiles and a gap, the concealed tiles, and
// after another gap the claimed winning tile tinted warm. Tiles equal to the hand's wildcard carry
// the wildcard mark; the tiles wrap onto further lines and ignore the pointer.
#include <QWidget>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

class HandTile;

class StoredHandTiles : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize TILE{30, 39};
    static constexpr int SPACING = 2;
    static constexpr int GROUP_GAP = 6;
    static constexpr int LINE_GAP = 4;

    // `round` is a stored hand with "melds", "hand", "winTile" and "wildcard".
    explicit StoredHandTiles(const nlohmann::json& round, QWidget* parent = nullptr);

    const std::vector<HandTile*>& tiles() const { return tiles_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Top-left corners of the tiles' bodies when the run is `width` wide; the last entry is the run's size.
    std::vector<QPoint> arrange(int width) const;

    std::vector<HandTile*> tiles_;
    std::vector<bool> gap_before_;
    QMargins room_;
};

}  // namespace jz
