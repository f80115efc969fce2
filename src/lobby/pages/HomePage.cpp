/*
 * Places the home controls by hand from the page's size and safe insets, along one of two paths.
 * Portrait sets a background first and measures the logo and figure against it, then stacks the
 * actions up from the bottom edge and shades the area behind them. Landscape works out the height
 * of logo and actions together, centres that block in a column and gives the art what remains on
 * the left. Both share _build_actions and _build_logo, so a changed size or gap there affects both
 * layouts.
 */
#include "HomePage.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "LobbyScreen.h"
#include "UiKit.h"
#include "HomeSign.h"
#include "PictureCard.h"

namespace jz {

namespace {

const QColor SHADE_NAVY = QColor::fromRgbF(0.1f, 0.11f, 0.24f);
const QColor ART_PLUM{0x51, 0x3b, 0x4b};

// The fade behind the portrait actions: clear at the top, 92 % navy at the bottom.
class ActionShade : public QWidget {
public:
    ActionShade() {
        setObjectName(QStringLiteral("Shade"));
        // The shade covers the same area as the buttons, so it must let the pointer through.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient fade(0, 0, 0, height());
        QColor clear = SHADE_NAVY;
        clear.setAlphaF(0);
        QColor deep = SHADE_NAVY;
        deep.setAlphaF(0.92f);
        // Both stops share one navy and differ only in alpha, so the picture darkens downwards
        // without a change of hue in the shade.
        fade.setColorAt(0, clear);
        fade.setColorAt(1, deep);
        painter.fillRect(rect(), fade);
    }
};

Pressable* tile(const QString& icon, const QString& text, std::function<void()> callback) {
    Pressable* button = UiKit::glass_button(std::move(callback), 20);
    QWidget* column = UiKit::centered_column(button, 6);
    UiKit::add(column, JZIcon::make(icon, 30, UiKit::WHITE), 0, Qt::AlignHCenter);
    UiKit::add(column, UiKit::label(text, 17, UiKit::WHITE, true, Qt::AlignHCenter), 0, Qt::AlignHCenter);
    return button;
}

}  // namespace

void HomePage::_build() {
    if (lobby->is_landscape()) _build_landscape();
    else _build_portrait();
}

// Only the area's left, width and bottom count; its top is ignored. In portrait with a bottom of
// 794, the bar starts at 732, the line at 722, the tiles at 610 and the create button at 532,
// which is returned.
qreal HomePage::_build_actions(const QRectF& area, bool landscape) {
    const qreal nav_h = landscape ? 56 : 62;
    const qreal nav_y = area.bottom() - nav_h;
    QWidget* bar = UiKit::hbox(0);
    bar->setObjectName(QStringLiteral("HomeNav"));
    UiKit::add(bar, nav_item(QStringLiteral("person"), QStringLiteral("个人资料"),
                             [this] { open_panel(QStringLiteral("profile")); }),
               1);
    UiKit::add(bar, nav_item(QStringLiteral("gear"), QStringLiteral("设置"), [this] {
                   ModalArgs args;
                   args.kind = QStringLiteral("settings");
                   open_panel(QStringLiteral("info"), args);
               }), 1);
    UiKit::add(bar, nav_item(QStringLiteral("help"), QStringLiteral("帮助"), [this] {
                   ModalArgs args;
                   args.kind = QStringLiteral("help");
                   open_panel(QStringLiteral("info"), args);
               }), 1);
    place(bar, {area.x(), nav_y}, {area.width(), nav_h});
    add(QStringLiteral("BottomNavigation"), bar);

    Panel* line = UiKit::panel(UiKit::box(QColor::fromRgbF(1, 1, 1, 0.12f), 0));
    line->setObjectName(QStringLiteral("Separator"));
    place(line, {area.x(), nav_y - 10}, {area.width(), 1});
    add(QStringLiteral("BottomNavigation"), line);

    // _build_landscape repeats this clamp to know the block's height in advance, so the two must
    // stay equal.
    const qreal tiles_h = landscape ? std::clamp(H() * 0.2, 66.0, 96.0) : 96.0;
    const qreal tiles_y = nav_y - 10 - 16 - tiles_h;
    // Two equal tiles share the width with a 14 px gap: 342 gives 164 each.
    const qreal tile_w = (area.width() - 14) / 2;
    Pressable* nearby = tile(QStringLiteral("wifi"), QStringLiteral("附近房间"),
                             [this] { open_panel(QStringLiteral("nearby")); });
    nearby->setObjectName(QStringLiteral("Nearby"));
    place(nearby, {area.x(), tiles_y}, {tile_w, tiles_h});
    add(QStringLiteral("ActionBar"), nearby);
    Pressable* scan = tile(QStringLiteral("qr"), QStringLiteral("扫码加入"), [this] { open_panel(QStringLiteral("join")); });
    scan->setObjectName(QStringLiteral("Scan"));
    place(scan, {area.x() + tile_w + 14, tiles_y}, {tile_w, tiles_h});
    add(QStringLiteral("ActionBar"), scan);

    const qreal create_h = landscape ? 56 : 64;
    const qreal create_y = tiles_y - 14 - create_h;
    Pressable* create = UiKit::primary_button(
        QStringLiteral("创建房间"),
        [screen = QPointer<LobbyScreen>(lobby)] {
            if (screen) screen->show_page(QStringLiteral("create"));
        },
        int(create_h), QStringLiteral("home"), 21);
    create->setObjectName(QStringLiteral("Create"));
    place(create, {area.x(), create_y}, {area.width(), create_h});
    add(QStringLiteral("ActionBar"), create);
    return create_y;
}

void HomePage::_build_logo(const QRectF& rect, bool landscape) {
    const QPixmap logo = UiKit::tex(QString::fromLatin1(LOGO));
    QWidget* widget = nullptr;
    // Without the logo image a HomeSign takes its place in the same rectangle, so callers need not
    // know which one was built.
    if (!logo.isNull()) {
        widget = UiKit::texture_rect(logo, rect.size().toSize());
        widget->setObjectName(QStringLiteral("HomeLogo"));
    } else {
        widget = new HomeSign(HomeSign::word_size_for(rect.size(), landscape), landscape ? 0 : -2.5);
    }
    place(widget, rect.topLeft(), rect.size());
    add(QStringLiteral("TopHUD"), widget);
}

void HomePage::_build_portrait() {
    // Remembered because it decides more than the background: the separate figure is added only
    // over the clean picture, and the place of a missing logo depends on it too.
    has_clean = !UiKit::tex(QString::fromLatin1(BG_CLEAN)).isNull();
    set_background(QString::fromLatin1(BG_CLEAN), {0.5, 0.5}, QString::fromLatin1(BG_FALLBACK));
    const QPixmap hero = UiKit::tex(QString::fromLatin1(HERO));
    if (has_clean && !hero.isNull()) {
        // The square's side is 90 % of the background's width, cut to whole pixels: 390 gives 351.
        // It reads bg_rect, so the background has to be set before this.
        const int side = int(0.9 * bg_rect.width());
        PictureRect* figure = UiKit::texture_rect(hero, {side, side});
        figure->setObjectName(QStringLiteral("Hero"));
        figure->setAttribute(Qt::WA_TransparentForMouseEvents);
        place(figure, uv(0.05, 0.3));
        add(QStringLiteral("EnvironmentFront"), figure);
    }

    // Follows a point of the background picture, but stays at least 10 px below the safe top when
    // that point lies higher.
    const qreal logo_top = std::max(lobby->safe().top + 10, uv(0, 0.11).y());
    if (!UiKit::tex(QString::fromLatin1(LOGO)).isNull()) {
        // A page 390 wide gives min(350, 340) = 340, so the logo starts at x = 25 and is 210.8
        // high.
        const qreal width = std::min(W() - 40, 340.0);
        _build_logo({(W() - width) / 2, logo_top, width, 0.62 * width}, false);
    } else if (has_clean) {
        _build_logo({28, logo_top, W() - 56, 150}, false);
    } else {
        // With neither logo nor clean picture, both corners are points of the fallback background,
        // so the sign keeps its place on that picture at any window size.
        const QPointF from = uv(0.06, 0.118);
        const QPointF to = uv(0.94, 0.3);
        _build_logo(QRectF(from, to), false);
    }

    const qreal create_y = _build_actions({24, 0, W() - 48, H() - lobby->safe().bottom}, false);
    auto* shade = new ActionShade;
    // Needs the create button's top, hence its place after _build_actions. A top of 532 on a page
    // 800 high gives a shade from 452 down to the bottom edge.
    place(shade, {0, create_y - 80}, {W(), H() - (create_y - 80)});
    add(QStringLiteral("EnvironmentFront"), shade);
}

void HomePage::_build_landscape() {
    Panel* fill = UiKit::panel(UiKit::box(UiKit::NAVY, 0));
    fill->setObjectName(QStringLiteral("Fill"));
    place(fill, {0, 0}, {W(), H()});
    add(QStringLiteral("EnvironmentBack"), fill);
    // This path does not call set_background, so the background rectangle is filled in by hand
    // with the whole page.
    bg_rect = QRectF(0, 0, W(), H());

    const SafeInsets safe = lobby->safe();
    const qreal pad = std::clamp(H() * 0.04, 16.0, 32.0);
    const QRectF available = QRectF(safe.left, safe.top, W() - safe.left - safe.right, H() - safe.top - safe.bottom)
                                 .adjusted(pad, pad, -pad, -pad);
    const qreal content_w = std::min(available.width(), qreal(MAX_CONTENT));
    const qreal content_x = available.x() + (available.width() - content_w) / 2;
    // The controls get 43 % of the content, within 260 to 480: content 800 wide gives a column of
    // 344, placed against the content's right edge.
    const qreal column_w = std::clamp(content_w * 0.43, 260.0, 480.0);
    const qreal column_x = content_x + content_w - column_w;

    const qreal logo_h = std::clamp(available.height() * 0.22, 56.0, 130.0);
    const qreal tiles_h = std::clamp(H() * 0.2, 66.0, 96.0);
    // After the logo and its 20 px gap, these terms repeat the stack of _build_actions: create
    // button 56, gap 14, tiles, gaps 16 and 10, bar 56. If one changes there but not here, the
    // create button no longer starts 20 px under the logo.
    const qreal block = logo_h + 20 + 56 + 14 + tiles_h + 16 + 10 + 56;
    const qreal block_top = available.center().y() - block / 2;
    const qreal logo_w = std::min(column_w, 340.0);
    _build_logo({column_x + (column_w - logo_w) / 2, block_top, logo_w, logo_h}, true);
    _build_actions({column_x, block_top + logo_h + 20, column_w, block - logo_h - 20}, true);

    // What the column leaves, less one pad as the gap: 800 - 344 - 16 = 440. With a pad of 16,
    // content 276 wide or less leaves nothing, and the page goes without art.
    const qreal art_w = column_x - pad - content_x;
    if (art_w <= 0) return;
    const qreal art_h = std::min(available.height(), 1.2 * art_w);
    const QPixmap art = UiKit::tex(QString::fromLatin1(BG_FALLBACK));
    auto* panel = new PictureCard(art, ART_PLUM, 28);
    panel->setObjectName(QStringLiteral("ArtPanel"));
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!art.isNull()) {
        const QSizeF picture = art.deviceIndependentSize();
        // Uses only the part of the portrait picture from 30 % to 74 % of its height, scaled to
        // cover the panel.
        const QRectF band(0, 0.3 * picture.height(), picture.width(), 0.44 * picture.height());
        const QRectF cover = UiKit::cover_rect(band.size(), {art_w, art_h});
        // cover_rect works in device-independent pixels; the source rectangle is in the pixmap's.
        const qreal ratio = art.devicePixelRatio();
        panel->show_part(QRectF(band.topLeft() * ratio, band.size() * ratio), cover);
    }
    place(panel, {content_x, available.center().y() - art_h / 2}, {art_w, art_h});
    add(QStringLiteral("EnvironmentBack"), panel);
}

}  // namespace jz
