#pragma once
// The four airlines as every aeroplane screen colours and names them: board, results, card.
#include <QColor>
#include <array>

namespace jz {

struct AeroTeams {
    static inline const std::array<QColor, 4> COLORS{QColor(0xeb, 0x70, 0x64), QColor(0xe9, 0xb9, 0x4f),
                                                     QColor(0x48, 0xac, 0x9c), QColor(0x66, 0x9e, 0xd6)};
    static constexpr std::array<const char*, 4> NAMES{"珊瑚航空", "日光航空", "薄荷航空", "晴空航空"};  // i18n-skip

    // The team's colour; a neutral grey for a value outside 0..3.
    static QColor color(int team) { return team >= 0 && team < 4 ? COLORS[size_t(team)] : QColor(0x9a, 0xa4, 0xa6); }
    // Mixed towards black (`darkened`) or white (`lightened`) by `amount` (0..1), alpha kept.
    static QColor darkened(const QColor& c, qreal amount) {
        return QColor::fromRgbF(c.redF() * (1 - amount), c.greenF() * (1 - amount), c.blueF() * (1 - amount), c.alphaF());
    }
    static QColor lightened(const QColor& c, qreal amount) {
        return QColor::fromRgbF(c.redF() + (1 - c.redF()) * amount, c.greenF() + (1 - c.greenF()) * amount,
                                c.blueF() + (1 - c.blueF()) * amount, c.alphaF());
    }
};

}  // namespace jz
