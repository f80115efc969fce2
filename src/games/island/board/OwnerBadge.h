#pragma once
// The owner's tag beside a marker's flag, in screen space: a pennant "P1" in the seat colour
// that grows into a card with the avatar, the seat, a mark for one's own plots and the level as
// the camera comes closer. It only lays itself out; `OwnerBadgeOverlay` paints every badge, so
// a badge can be scaled about its pivot, and the board picks taps from `screen_rect`.
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>

#include "BoxStyle.h"

namespace jz {

class AvatarView;

class OwnerBadge : public QObject {
    Q_OBJECT
public:
    OwnerBadge();
    ~OwnerBadge() override;

    void configure(int seat, int level, const QString& avatar_id, bool is_mine, const QColor& tint);
    // A value close to the current one changes nothing unless forced.
    void set_close_amount(float value, bool force = false);

    float close_amount() const { return _close; }
    QSizeF size() const { return _size; }
    // Where the badge's top-left corner is on the screen, before `claim_scale` about the pivot.
    QPointF top_left() const { return _top_left; }
    void set_top_left(QPointF p) { _top_left = p; }
    QPointF pivot() const { return {0, 0.6 * _size.height()}; }
    QRectF screen_rect() const { return {_top_left, _size}; }
    float claim_scale() const { return _claim_scale; }
    void set_claim_scale(float s) { _claim_scale = s; }
    bool visible() const { return _visible; }
    void set_visible(bool v) { _visible = v; }

    int seat() const { return _seat; }
    int level() const { return _level; }
    bool mine() const { return _mine; }
    const QColor& color() const { return _color; }
    const QString& compact_text() const { return _compact_text; }
    const QString& owner_text() const { return _owner_text; }
    const QString& level_text() const { return _level_text; }
    // Rectangles inside the badge, and their opacities.
    static QRectF compact_rect() { return {0, 1, 29, 20}; }
    static QRectF owner_rect() { return {44, 4, 64, 18}; }
    static QRectF level_rect() { return {44, 23, 64, 17}; }
    static QRectF portrait_rect() { return {6, 6, 32, 32}; }
    float compact_opacity() const { return 1 - _close; }
    float card_opacity() const { return _close; }
    bool portrait_shown() const { return _close > 0.01f; }
    AvatarView* portrait() const { return _portrait.get(); }
    const QString& avatar_id() const { return _avatar_id; }
    const BoxStyle& card_style() const { return _card; }
    // Changes whenever something drawn changes, so the overlay knows to repaint.
    std::uint64_t revision() const { return _revision; }

    // Renders the owner and level labels in the current language.
    void refresh_language();

private:
    void touch();

    bool _mine = false;
    float _close = -1;
    float _claim_scale = 1;
    bool _visible = false;
    int _seat = -1, _level = 0;
    QColor _color = Qt::white;
    QString _avatar_id;
    QString _compact_text, _owner_text, _level_text;
    std::unique_ptr<AvatarView> _portrait;
    BoxStyle _card;
    QSizeF _size{33, 23};
    QPointF _top_left;
    std::uint64_t _revision = 0;
};

}  // namespace jz
