#pragma once
// What the table shows when a hand is over: a dimmer over the whole window that keeps presses off
// the table, and on it a cream card with the outcome (title and subtitle), the winner's tiles and
// fans, every seat's change and score, and for the host the choice of what comes next (another
// hand, back to the setup, back to the lobby). Built from one seat-local `GAME_OVER` view; every
// field is read as untrusted, so a result of the wrong shape shows less but never fails.
#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include <QWidget>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class HandTile;
class MahjongTableLink;
class Pressable;

class SettlementCard : public QWidget {
    Q_OBJECT
public:
    static inline const QColor DIM = QColor::fromRgbF(0.05f, 0.05f, 0.12f, 0.55f);
    static inline const QColor FAN_COLOR{0xc0, 0x58, 0x2d};
    static constexpr int MAX_WIDTH = 560;
    static constexpr int RADIUS = 26;
    static constexpr QSize TILE{36, 47};
    static constexpr int TILE_SPACING = 2;
    static constexpr int MELD_SPACER = 8;
    static constexpr int SCORE_WIDTH = 80;
    static constexpr int MIN_BODY = 96;  // the scrolling tiles and rows never get less

    struct DrawReason {
        const char* reason;
        const char* text;  // source text
    };
    static const std::array<DrawReason, 4> DRAW_REASONS;
    // The source text of a draw reason; null for a reason outside the table.
    static const char* draw_reason_text(std::string_view reason);

    // The card's texts for a seat-local view, translated and filled.
    static QString title_of(const json& view);
    static QString subtitle_of(const json& view);

    // Covers `window` (the screen's whole area) and centres the card in `content`. A refused host
    // choice goes to `toast` as its error text.
    SettlementCard(const json& view, MahjongTableLink& link, std::function<void(const QString&)> toast, QRect window,
                   QRect content, QWidget* parent);

    QWidget* card() const { return _card; }
    // The winner's tiles in row order; the winning tile on a discard is `win_tile`, last of them.
    const std::vector<HandTile*>& tiles() const { return _tiles; }
    HandTile* win_tile() const { return _win_tile; }
    // The host's "再来一局", "调整玩法" and "返回大厅", each with the property "command"; none for a guest.
    const std::vector<Pressable*>& buttons() const { return _buttons; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* tiles_row(const json& result, int width);
    QWidget* score_row(const json& view, int seat);
    QWidget* choices();
    void send(json (MahjongTableLink::*command)());

    MahjongTableLink& _link;
    std::function<void(const QString&)> _toast;
    QWidget* _card = nullptr;
    std::vector<HandTile*> _tiles;
    HandTile* _win_tile = nullptr;
    std::vector<Pressable*> _buttons;
};

}  // namespace jz
