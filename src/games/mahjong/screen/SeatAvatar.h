#pragma once
// The picture of a mahjong seat, shared by the player cards and the setup panel's seat chips: an
// AI seat shows the AI picture on a light-blue rounded square, a human the avatar the room holds
// for that member (uploaded picture included), or the seat's own avatar when the room has none.
#include <QColor>

#include <nlohmann/json.hpp>

class QWidget;

namespace jz {

class MahjongTableLink;

using json = nlohmann::json;

class SeatAvatar {
public:
    struct Look {
        int side;          // the picture's square, px
        QColor ring;       // around a member's avatar, and around the AI square when `ring_ai`
        qreal ring_px;
        int ai_picture;    // the AI picture's side inside its square
        qreal ai_radius;
        bool ring_ai;
    };

    // The room member behind a human seat ({} for an AI seat or a member the room no longer has).
    static json member_of(const MahjongTableLink& link, const json& summary);
    // A widget that ignores the pointer; `summary` is the seat's {"kind", "avatar", ...}.
    static QWidget* make(const json& summary, const json& member, const Look& look, QWidget* parent = nullptr);
};

}  // namespace jz
