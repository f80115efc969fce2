/*
 * Picks the widget that pictures a seat: AiAvatar, painted here, for an AI seat, and an AvatarView
 * for any other. Callers first look up the room member with member_of() and hand the result to
 * make(), which falls back to the seat's summary when that object is empty. Both kinds take their
 * size and ring from the same Look.
 */
#include "SeatAvatar.h"

#include <QPainter>
#include <QPainterPath>

#include "JsonRead.h"
#include "MahjongTableLink.h"
#include "AvatarView.h"
#include "UiKit.h"

namespace jz {

namespace {

const QColor AI_TILE{0xcf, 0xe6, 0xff};

class AiAvatar : public QWidget {
public:
    AiAvatar(const SeatAvatar::Look& look, QWidget* parent)
        : QWidget(parent), _look(look), _picture(UiKit::tex("assets/status/F04.png")) {
        setFixedSize(look.side, look.side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The ring is stroked centred on this outline, so 1 px of room on each side holds the
        // outer half of a 2 px ring.
        const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath shape;
        shape.addRoundedRect(area, _look.ai_radius, _look.ai_radius);
        p.fillPath(shape, AI_TILE);
        if (!_picture.isNull()) {
            // Centres the picture's square: side 64 gives an area of 62, and a picture of 46 then
            // gets an inset of 8. Without a picture the plain tile remains.
            const qreal inset = (area.width() - _look.ai_picture) / 2;
            const QRectF target = area.adjusted(inset, inset, -inset, -inset);
            p.drawPixmap(UiKit::cover_rect(_picture.size(), target.size()).translated(target.topLeft()), _picture,
                         QRectF(_picture.rect()));
        }
        if (_look.ring_ai) {
            p.setPen(QPen(_look.ring, _look.ring_px));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
        }
    }

private:
    SeatAvatar::Look _look;
    QPixmap _picture;
};

}  // namespace

json SeatAvatar::member_of(const MahjongTableLink& link, const json& summary) {
    const std::string id = read_string(summary, "memberId");
    // AI seats and seats without an id never reach the link; callers get an empty object, as for a
    // member that isn't found.
    if (id.empty() || read_string(summary, "kind") == "ai") return json::object();
    const json member = link.member(id);
    return member.is_object() ? member : json::object();
}

QWidget* SeatAvatar::make(const json& summary, const json& member, const Look& look, QWidget* parent) {
    if (read_string(summary, "kind") == "ai") return new AiAvatar(look, parent);
    const json& source = member.empty() ? summary : member;
    AvatarView* avatar = AvatarView::make(QString::fromStdString(read_string(source, "avatar")), look.side, look.ring,
                                          QString::fromStdString(read_string(source, "avatarData")), look.ring_px);
    if (parent) avatar->setParent(parent);
    return avatar;
}

}  // namespace jz
