/*
 * Turns a seat, level, avatar and tint into the texts, sizes and style that a painter reads back.
 * Setters that alter the look end in touch(), whose new revision is what tells a cached picture
 * that it is stale.
 */
#include "OwnerBadge.h"

#include <algorithm>
#include <cmath>

#include "I18n.h"
#include "I18nService.h"
#include "AvatarView.h"
#include "Language.h"
#include "UiKit.h"

namespace jz {

OwnerBadge::OwnerBadge() {
    _card = UiKit::box(UiKit::CREAM_INPUT, 11, _color, 2, 3, QColor::fromRgbF(0, 0.04f, 0.1f, 0.3f));
    I18nService::connect_changed(this, &OwnerBadge::refresh_language);
}

OwnerBadge::~OwnerBadge() = default;

void OwnerBadge::touch() {
    // Unique among all badges, so a painted face is never taken for another badge's.
    static std::uint64_t next = 0;
    _revision = ++next;
}

void OwnerBadge::configure(int seat, int level, const QString& avatar_id, bool is_mine, const QColor& tint) {
    _seat = seat;
    _level = level;
    _mine = is_mine;
    _color = tint;
    _card.border_color = tint;
    _compact_text = QStringLiteral("P%1").arg(seat + 1);
    refresh_language();
    if (!_portrait || avatar_id != _avatar_id) {
        _avatar_id = avatar_id;
        _portrait.reset(AvatarView::make(avatar_id, 32, tint, {}, 2));
    }
    _portrait->ring_color = tint;
    _portrait->update();
    // Before the first call _close is -1, which becomes 0 here; a later call keeps the current
    // zoom. Forcing it recomputes the size and revision even though the amount is the same.
    set_close_amount(std::max(0.0f, _close), true);
}

void OwnerBadge::refresh_language() {
    touch();
    // The language can change before configure has given the badge a seat.
    if (_seat < 0) {
        _owner_text.clear();
        _level_text.clear();
        return;
    }
    _owner_text = QStringLiteral("P%1").arg(_seat + 1) + (_mine ? translated(QStringLiteral("·我的")) : QString());
    _level_text = QString::fromStdString(I18n::format("%d 级地产", {_level}));
}

void OwnerBadge::set_close_amount(float value, bool force) {
    const float c = std::clamp(value, 0.0f, 1.0f);
    if (!force && std::abs(c - _close) < 1e-4f) return;
    _close = c;
    // The pennant is 33 by 23 and the full card 110 by 44; at c = 0.5 the badge measures 71.5 by
    // 33.5.
    _size = QSizeF(33 + 77 * c, 23 + 21 * c);
    touch();
}

}  // namespace jz
