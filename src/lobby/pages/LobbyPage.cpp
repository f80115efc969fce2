/*
 * Implements the services pages use to put widgets on the screen's layers and to line them up with
 * the background picture. build stores the screen and its app before calling the subclass's
 * _build, since the helpers read those pointers. set_background has to run before uv, which maps
 * through the bg_rect it stores. The static helpers need no screen and return widgets the caller
 * still has to place or add.
 */
#include "LobbyPage.h"

#include <QEvent>

#include "JsonRead.h"
#include "I18n.h"
#include "LobbyApp.h"
#include "LobbyLayer.h"
#include "LobbyScreen.h"
#include "UiKit.h"
#include "ModalScripts.h"

namespace jz {

namespace {

// Keeps a badge on its icon's top-right corner wherever the button's layout puts the icon.
class BadgeFollower : public QObject {
public:
    // Parented to the badge, so the follower is freed with it, and Qt drops the event filter at
    // that moment.
    BadgeFollower(QWidget* icon, QWidget* badge) : QObject(badge), icon_(icon), badge_(badge) {
        icon->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            badge_->adjustSize();
            // mapTo needs the badge's parent to be an ancestor of the icon; in nav_item both live
            // inside the button. On a 30 pixel icon the badge starts 18 pixels in and 8 above the
            // top.
            badge_->move(icon_->mapTo(badge_->parentWidget(), QPoint(18, -8)));
            badge_->raise();
        }
        // Returning false lets the icon handle the event as well.
        return false;
    }

private:
    QWidget* icon_;
    QWidget* badge_;
};

}  // namespace

void LobbyPage::build(LobbyScreen* screen) {
    lobby = screen;
    app = screen->app();
    _build();
}

// Without a screen or a layer of that name the widget comes back unchanged, so it stays with the
// caller and is not shown by this call.
QWidget* LobbyPage::add(const QString& layer, QWidget* widget) {
    LobbyLayer* target = lobby ? lobby->layer(layer) : nullptr;
    return target ? target->add(widget) : widget;
}

qreal LobbyPage::W() const { return lobby ? lobby->width() : 0; }

qreal LobbyPage::H() const { return lobby ? lobby->height() : 0; }

LobbyApp& LobbyPage::room_app() const { return lobby->lobby_app(); }

void LobbyPage::set_background(const QString& path, QPointF focus, const QString& fallback) {
    QPixmap picture = UiKit::tex(path);
    if (picture.isNull() && !fallback.isEmpty()) picture = UiKit::tex(fallback);
    const QSizeF screen(W(), H());
    PictureRect* background = lobby->background();
    background->set_picture(picture);
    bg_rect = picture.isNull() ? QRectF(QPointF(0, 0), screen)
                               : UiKit::cover_rect(picture.deviceIndependentSize(), screen, focus);
    // The covering picture fills bg_rect exactly, so the painted spots land where uv says.
    background->setGeometry(bg_rect.toAlignedRect());
}

// With bg_rect starting at x = -100 and 600 wide, u = 0.5 gives x = 200. Points on a cropped part
// of the picture land outside the screen.
QPointF LobbyPage::uv(qreal u, qreal v) const {
    return {bg_rect.x() + u * bg_rect.width(), bg_rect.y() + v * bg_rect.height()};
}

LobbyPage::SeatGrid LobbyPage::seat_grid(int row_spacing) {
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("SeatGrid"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(row_spacing);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return {area, content, grid};
}

// Hands the content to the scroll area, which owns it from here on. It runs after the cells are in
// because the content must already have its layout when setWidget is called.
void LobbyPage::SeatGrid::finish() const {
    area->setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on
}

QWidget* LobbyPage::place(QWidget* widget, QPointF position, QSizeF size) {
    // The default of -1 keeps the widget's present size, while a width of 0 does resize it.
    if (size.width() >= 0) widget->resize(size.toSize());
    widget->move(position.toPoint());
    return widget;
}

Pressable* LobbyPage::nav_item(const QString& icon, const QString& text, std::function<void()> callback, bool active,
                               int badge) {
    Pressable* button = UiKit::pressable(std::move(callback), std::nullopt, std::nullopt, {64, 56});
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QColor tint = active ? UiKit::WHITE : QColor::fromRgbF(1, 1, 1, 0.78f);
    QWidget* column = UiKit::centered_column(button, 3);
    JZIcon* picture = JZIcon::make(icon, NAV_ICON, tint, UiKit::NAVY);
    picture->setObjectName(QStringLiteral("icon"));
    UiKit::add(column, picture, 0, Qt::AlignHCenter);
    UiKit::add(column, UiKit::label(text, 13, tint, active, Qt::AlignHCenter), 0, Qt::AlignHCenter);
    if (badge > 0) {
        Panel* count = UiKit::badge(badge);
        count->setParent(button);
        // Created after the badge has its parent, and kept alive by that badge, so the pointer is
        // not stored.
        new BadgeFollower(picture, count);
    }
    return button;
}

Pressable* LobbyPage::add_member_tap(QWidget* target, const nlohmann::json& member) {
    const std::string id = read_string(member, "id");
    // An empty id is never taken for the local member, even when local_id() is empty too; such a
    // member opens "members".
    const bool mine = !id.empty() && QString::fromStdString(id) == room_app().local_id();
    const QString panel = mine ? QStringLiteral("profile") : QStringLiteral("members");
    Pressable* tap = UiKit::pressable([this, panel] { open_panel(panel); }, std::nullopt, std::nullopt, {0, 0});
    tap->setObjectName(QStringLiteral("Tap"));
    tap->setProperty("panel", panel);
    tap->setToolTip(mine ? QString::fromStdString(I18n::text("编辑资料"))
                         : QString::fromStdString(read_string(member, "name")));
    // Seat widgets keep the size they are built with (a resize builds a new page).
    tap->setParent(target);
    // Copies the target's size once, so the target must have its final size before this is called.
    tap->setGeometry(target->rect());
    tap->raise();
    tap->show();
    return tap;
}

void LobbyPage::open_panel(const QString& name, const ModalArgs& args) {
    if (lobby) lobby->open_modal(ModalScripts::by_name(name), args);
}

}  // namespace jz
