#pragma once
// Where everything of an event card is at a time t: the card's layout for the screen size, its
// grow-in and fade-out, and on a payment card the wallet's flight, the counting balance, the
// coins, the arrival ring and the destination tag. Pure geometry, so it is checked without widgets.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace jz {

struct IslandCardLayout {
    QRectF card;  // in the effect's coordinates, unscaled
    bool compact = false;
    bool payment = false;
    QRectF title, close, identity, value, reason, receipt, wallet_rest, balance;  // card coordinates
    int value_px = 30;
    int reason_px = 14;

    static IslandCardLayout make(QSizeF area, bool payment, bool has_amount);
};

struct IslandCoin {
    QPointF centre;
    double radius;
};

struct IslandCardFrame {
    double entry = 1, exit = 0;
    double opacity = 1, scale = 1;
    // Payment cards.
    int64_t balance = 0;
    double balance_opacity = 1;
    double lid = 0;       // radians about the hinge's x axis
    QRectF wallet;        // card coordinates
    QPointF target;       // effect coordinates
    QPointF mouth;        // effect coordinates
    double tag_opacity = 1;
    std::vector<IslandCoin> coins;
    std::optional<double> ring_radius;
    double ring_opacity = 0;
    double event_ring = 0;  // the board ring's pulse, 0..1
};

struct IslandAnchor {
    QPointF point;
    bool behind = false;
};

class IslandCardMotion {
public:
    static constexpr double ARRIVAL = 1.3;
    static constexpr QSizeF SMALL_WALLET{76, 56};
    static constexpr QSizeF TAG{144, 56};

    static double smoothstep(double from, double to, double t);
    // The allowed area of the destination tag in an effect of `area`.
    static QRectF allowed_area(QSizeF area);
    static QPointF destination(std::optional<IslandAnchor> anchor, QSizeF area, const QRectF& card);
    // A card point in the effect's coordinates, with the card scaled about its centre.
    static QPointF to_effect(const IslandCardLayout& layout, double scale, QPointF card_point);
    static QPointF to_card(const IslandCardLayout& layout, double scale, QPointF effect_point);

    struct Input {
        IslandCardLayout layout;
        QSizeF area;
        double duration = 1.7;
        bool reduced_motion = false;
        int64_t before = 0, after = 0, amount = 0;
        std::optional<QPointF> origin;         // the payer's row, effect coordinates
        std::optional<IslandAnchor> anchor;    // the place on the board
    };
    static IslandCardFrame at(const Input& in, double t);
};

}  // namespace jz
