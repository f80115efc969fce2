#pragma once
// One stored mahjong session as a picture 900 px wide for saving or sharing: title, room and date,
// standings, every hand's score changes and a closing line about the local player; and the text
// that goes with it when shared.
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

#include <nlohmann/json.hpp>

class QWidget;

namespace jz {

using json = nlohmann::json;

class MahjongShareCard {
public:
    static constexpr int WIDTH = 900;
    static constexpr int MARGIN = 48;
    static constexpr int INNER = WIDTH - 2 * MARGIN;
    static constexpr int FIRST_COLUMN = 204;
    static constexpr int SEAT_COLUMN = (INNER - 40 - FIRST_COLUMN) / 4;

    using Done = std::function<void(QImage)>;

    // The card's widget (WIDTH wide, its height not yet settled).
    static QWidget* build(const json& session);
    // Builds the card on a surface under `host` (out of sight), lets its layout settle over the next
    // turns of the event loop and hands its picture, WIDTH x its minimum height, to `done`. When
    // `host` goes first, the surface goes with it and `done` is never called.
    static void render(const json& session, QWidget* host, Done done);
    // The share text: "酷噜派对麻将战局 · 共 %d 局：" and the standings.
    static QString caption(const json& session);

    // "+1200", "0", "-1200", and their colours: mint when positive, coral when negative, muted for 0.
    static QString signed_text(int64_t value);
    static QColor sign_color(int64_t value);
};

}  // namespace jz
