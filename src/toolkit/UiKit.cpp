/*
 * Builds the widgets and styles that screens are composed of, on top of three things made once and
 * kept: the fonts, the theme and a picture cache. Factories return widgets that mostly have no
 * parent yet; ownership passes to Qt when they are added to a container. Composites are made from
 * the simpler factories: a button is a Pressable with a centred row laid over it, and a chip is a
 * panel around one label. Fonts, pixmaps and widgets need a running QApplication, so nothing here
 * may be called before it exists.
 */
#include "UiKit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "PackagedFiles.h"
#include "JZSound.h"
#include "DragScroll.h"
#include "ThemeStyle.h"

namespace jz {

namespace {

struct Fonts {
    QFont regular;
    QFont bold;
};

// Returns the first family name in the font file, or an empty string when the file is not packaged
// or cannot be loaded: Qt then gives the id -1, whose family list is empty, and value(0) turns
// that into an empty string.
QString packaged_font_family(const char* path) {
    const std::string file = packaged_path(path);
    if (file.empty()) return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(
        QFontDatabase::addApplicationFont(QString::fromStdString(file)));
    return families.value(0);
}

// The static initialiser runs once, on first use. Both fonts share one fallback chain: the regular
// face, then the first emoji font of the list that is installed.
const Fonts& fonts() {
    static const Fonts loaded = [] {
        QString regular = packaged_font_family(UiKit::FONT_PATH);
        if (regular.isEmpty()) regular = QStringLiteral("Noto Sans CJK SC");
        const QStringList installed = QFontDatabase::families();
        QStringList chain{regular};
        for (const char* emoji : {"Apple Color Emoji", "Noto Color Emoji", "Segoe UI Emoji"})
            if (installed.contains(QLatin1String(emoji))) {
                chain << QLatin1String(emoji);
                break;
            }
        Fonts f;
        f.regular.setFamilies(chain);
        f.regular.setPixelSize(UiKit::DEFAULT_FONT_SIZE);
        f.bold = f.regular;
        // Without the rounded display font the regular one is set in bold weight (the system's
        // bold face where it has one, else Qt emboldens the regular face).
        const QString rounded = packaged_font_family(UiKit::BOLD_FONT_PATH);
        // The rounded font goes in front of the chain, so characters it lacks still come from the
        // regular face and the emoji font.
        if (!rounded.isEmpty()) f.bold.setFamilies(QStringList{rounded} + chain);
        f.bold.setWeight(QFont::Bold);
        return f;
    }();
    return loaded;
}

// Each colour channel moved `amount` of the way to white.
QColor lightened(const QColor& c, float amount) {
    // Alpha is kept. A channel of 0.4 with an amount of 0.1 becomes 0.4 + 0.6 × 0.1 = 0.46.
    return QColor::fromRgbF(c.redF() + (1 - c.redF()) * amount, c.greenF() + (1 - c.greenF()) * amount,
                            c.blueF() + (1 - c.blueF()) * amount, c.alphaF());
}

// Scales the channels towards black and keeps alpha; an amount of 0.06 leaves 94 % of each.
QColor darkened(const QColor& c, float amount) {
    const float k = 1 - amount;
    return QColor::fromRgbF(c.redF() * k, c.greenF() * k, c.blueF() * k, c.alphaF());
}

// Keeps a widget over the whole of a parent whose own layout places other children.
class FillParent : public QObject {
public:
    // Being a QObject child of the widget, the filter is deleted with it, and Qt drops destroyed
    // filters from the parent. The first geometry is set here because a resize event may not come
    // for a while.
    FillParent(QWidget* widget, QWidget* parent) : QObject(widget), widget_(widget) {
        parent->installEventFilter(this);
        widget->setGeometry(parent->rect());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The parent is looked up afresh, so resizes of a former parent are ignored once the
        // widget has moved elsewhere.
        if (event->type() == QEvent::Resize && watched == widget_->parentWidget())
            widget_->setGeometry(widget_->parentWidget()->rect());
        return false;
    }

private:
    QWidget* widget_;
};

// The margins are zeroed here because Qt would otherwise take them from the style. Callers that
// want margins must set them after this call.
QWidget* box_container(QBoxLayout* layout, int separation) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(separation);
    return widget;
}

// The line is a plain QWidget, which ignores mouse presses, so Qt passes them on to the parent
// button. setParent has to come before full_rect, which does nothing for a widget without a
// parent.
QWidget* centered(QWidget* parent, QBoxLayout* layout, int separation) {
    QWidget* line = box_container(layout, separation);
    layout->setAlignment(Qt::AlignCenter);
    line->setParent(parent);
    return UiKit::full_rect(line);
}

// A mouse-transparent panel with an overlay layout and these margins around one label.
Panel* chip(const BoxStyle& style, Caption* text, QMargins margins) {
    Panel* p = UiKit::panel(style);
    p->setAttribute(Qt::WA_TransparentForMouseEvents);
    p->layout()->setContentsMargins(margins);
    UiKit::add(p, text);
    // Fixed keeps the chip at its size hint, so it hugs its text instead of stretching with the
    // layout around it.
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return p;
}

}  // namespace

QFont UiKit::font(bool bold) { return bold ? fonts().bold : fonts().regular; }

const UiKit::Theme& UiKit::theme() {
    // Built once, so there is a single style object whose address apply_theme can compare against.
    static const Theme built = [] {
        Theme t;
        t.font = font(false);
        t.palette.setColor(QPalette::WindowText, INK);
        t.palette.setColor(QPalette::Text, INK);
        t.palette.setColor(QPalette::PlaceholderText, QColor(0xb3, 0xaa, 0xb3));
        t.palette.setColor(QPalette::Base, CREAM_INPUT);
        t.palette.setColor(QPalette::Highlight, YELLOW);
        t.palette.setColor(QPalette::HighlightedText, INK_ON_YELLOW);
        // Buttons and fields paint their own faces; the style covers scroll areas.
        t.style = new ThemeStyle;
        return t;
    }();
    return built;
}

void UiKit::apply_theme(QWidget* root) {
    const Theme& t = theme();
    // Setting a style makes Qt polish the widgets again, so later screens skip it when ours is
    // already in place.
    if (QApplication::style() != t.style) QApplication::setStyle(t.style);
    root->setFont(t.font);
    root->setPalette(t.palette);
}

bool UiKit::is_light(const QColor& fill) {
    // A weighted sum of the stored channel values, ignoring alpha; green counts most. YELLOW gives
    // about 0.82 and is light, BLUE about 0.49 and is not.
    return 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF() > 0.6;
}

BoxStyle UiKit::box(const QColor& color, qreal radius, const QColor& border_color, qreal border, qreal shadow,
                    const QColor& shadow_color) {
    BoxStyle style;
    style.color = color;
    style.radius = radius;
    // Border and shadow colours are taken over only with a size above 0; otherwise BoxStyle's own
    // defaults stay. A caller that wants uneven sides changes the border of the returned style.
    if (border > 0) {
        style.border_color = border_color;
        style.border = QMarginsF(border, border, border, border);
    }
    if (shadow > 0) {
        style.shadow = shadow;
        style.shadow_color = shadow_color;
    }
    return style;
}

BoxStyle UiKit::yellow_box(qreal radius, bool pressed) {
    BoxStyle style = pressed ? box(darkened(YELLOW, 0.06f), radius)
                             : box(YELLOW, radius, Qt::transparent, 0, 8, QColor::fromRgbF(0.55f, 0.32f, 0, 0.35f));
    style.border_color = YELLOW_DARK;
    // Only the bottom side has a border, which forms the lip: 5 when released, 2 when pressed.
    style.border = QMarginsF(0, 0, 0, pressed ? 2 : 5);
    return style;
}

Caption* UiKit::label(const QString& text, int size, const QColor& color, bool bold, Qt::Alignment align) {
    auto* caption = new Caption(text);
    QFont f = font(bold);
    f.setPixelSize(size);
    caption->setFont(f);
    if (color != INK) caption->set_color(color);
    // A caller that names only a horizontal alignment gets vertical centring; an explicit vertical
    // flag is left alone.
    if (!(align & Qt::AlignVertical_Mask)) align |= Qt::AlignVCenter;
    caption->setAlignment(align);
    return caption;
}

Caption* UiKit::raw_label(const QString& text, int size, const QColor& color, bool bold, Qt::Alignment align) {
    // The text goes in through setText rather than the constructor, which is the one way this
    // differs from label.
    Caption* caption = label(QString(), size, color, bold, align);
    caption->setText(text);
    return caption;
}

Caption* UiKit::shadowed(Caption* label, const QColor& shadow, qreal offset) {
    label->set_shadow(shadow, offset);
    return label;
}

Caption* UiKit::outlined(Caption* label, const QColor& color, qreal size) {
    label->set_outline(color, size);
    return label;
}

Pressable* UiKit::pressable(std::function<void()> callback, std::optional<BoxStyle> normal,
                            std::optional<BoxStyle> pressed, QSize min_size) {
    return new Pressable(std::move(callback), std::move(normal), std::move(pressed), min_size);
}

Pressable* UiKit::primary_button(const QString& text, std::function<void()> callback, int height,
                                 const QString& icon, int font_size) {
    Pressable* button = pressable(std::move(callback), yellow_box(), yellow_box(18, true), {120, height});
    QWidget* row = centered_row(button, 12);
    if (!icon.isEmpty()) add(row, JZIcon::make(icon, 30, INK_ON_YELLOW));
    add(row, label(text, font_size, INK_ON_YELLOW, true));
    // Room for the lip at the bottom, so the caption sits on the face.
    row->layout()->setContentsMargins(16, 0, 16, 5);
    return button;
}

Pressable* UiKit::secondary_button(const QString& text, std::function<void()> callback, int height, int font_size) {
    BoxStyle face = box(WHITE, 18, CREAM_BORDER, 1, 8, QColor::fromRgbF(0.4f, 0.3f, 0.2f, 0.18f));
    // box gives all four sides the same width, so the lip is set afterwards: 5 released and 2
    // pressed, the same as in yellow_box.
    face.border.setBottom(5);
    BoxStyle pressed = box(CREAM_PRESSED, 18, CREAM_BORDER, 1);
    pressed.border.setBottom(2);
    Pressable* button = pressable(std::move(callback), face, pressed, {120, height});
    QWidget* row = centered_row(button, 0);
    // Room for the lip at the bottom, as on the primary button; narrower sides leave the caption more.
    row->layout()->setContentsMargins(10, 0, 10, 5);
    add(row, label(text, font_size, INK, true));
    return button;
}

Pressable* UiKit::glass_button(std::function<void()> callback, qreal radius) {
    // Pressed, the shadow goes and the colour channels move a tenth of the way to white, with the
    // translucency unchanged.
    return pressable(std::move(callback), box(GLASS, radius, GLASS_BORDER, 1, 6),
                     box(lightened(GLASS, 0.1f), radius, GLASS_BORDER, 1));
}

Pressable* UiKit::round_icon_button(const QString& icon, std::function<void()> callback, int size, const QColor& bg,
                                    const QColor& fg) {
    const BoxStyle face = box(bg, size / 2, CREAM_BORDER, 1, 4, QColor::fromRgbF(0.4f, 0.3f, 0.2f, 0.15f));
    Pressable* button = pressable(std::move(callback), face, std::nullopt, {size, size});
    // The widget is larger than `size` by the room the style asks for around its face. At size 42
    // the radius is 21, which makes the face a circle, and the icon is 21 wide.
    button->setFixedSize(QSize(size, size).grownBy(face.room()));
    add(centered_row(button, 0), JZIcon::make(icon, static_cast<int>(size * 0.5), fg));
    if (icon == QLatin1String("back") || icon == QLatin1String("close")) JZSound::tag(button, "sfx_ui_back");
    return button;
}

Toggle* UiKit::toggle(bool on, std::function<void(bool)> on_change, bool enabled) {
    return new Toggle(on, std::move(on_change), enabled);
}

QWidget* UiKit::centered_row(QWidget* parent, int separation) {
    return centered(parent, new QHBoxLayout, separation);
}

QWidget* UiKit::centered_column(QWidget* parent, int separation) {
    return centered(parent, new QVBoxLayout, separation);
}

Panel* UiKit::panel(const BoxStyle& style) {
    auto* p = new Panel(style);
    // The grid serves as an overlay: add puts children in cell 0, 0, so they share one area, and
    // later ones are stacked on top.
    auto* overlay = new QGridLayout(p);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->setSpacing(0);
    return p;
}

QWidget* UiKit::margin(QWidget* child, int left, int top, int right, int bottom) {
    QWidget* container = box_container(new QVBoxLayout, 0);
    container->layout()->setContentsMargins(left, top, right, bottom);
    if (child) container->layout()->addWidget(child);
    return container;
}

QWidget* UiKit::vbox(int separation) { return box_container(new QVBoxLayout, separation); }

QWidget* UiKit::hbox(int separation) { return box_container(new QHBoxLayout, separation); }

QWidget* UiKit::spacer(bool expand, int min_size) {
    auto* filler = new QWidget;
    filler->setAttribute(Qt::WA_TransparentForMouseEvents);
    filler->setMinimumSize(min_size, min_size);
    if (expand) filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return filler;
}

QWidget* UiKit::full_rect(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    if (!parent) return widget;
    // A parent without a layout gets an overlay layout, so that what fills it also sizes it.
    if (!parent->layout()) {
        auto* overlay = new QGridLayout(parent);
        overlay->setContentsMargins(0, 0, 0, 0);
        overlay->setSpacing(0);
    }
    // The widget spans the rows and columns that exist now; ones added later are not covered. Any
    // other layout would place the widget beside its siblings, so there FillParent sets the
    // geometry from outside the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(parent->layout()))
        grid->addWidget(widget, 0, 0, std::max(1, grid->rowCount()), std::max(1, grid->columnCount()));
    else
        new FillParent(widget, parent);
    return widget;
}

QWidget* UiKit::add(QWidget* container, QWidget* child, int stretch, Qt::Alignment align) {
    QLayout* layout = container->layout();
    // Stretch counts only in a row or column; a grid ignores it and stacks the child in its first
    // cell.
    if (auto* line = qobject_cast<QBoxLayout*>(layout)) line->addWidget(child, stretch, align);
    else if (auto* grid = qobject_cast<QGridLayout*>(layout)) grid->addWidget(child, 0, 0, align);
    else child->setParent(container);
    // Qt shows children that a layout takes in, but one that is merely given a parent stays hidden
    // until shown.
    if (!layout) child->show();
    return child;
}

PictureRect* UiKit::texture_rect(const QPixmap& picture, QSize size, PictureRect::Stretch stretch) {
    return new PictureRect(picture, size, stretch);
}

QPixmap UiKit::tex(const QString& path) {
    // Pictures are held for the whole run; misses are remembered too.
    static QHash<QString, QPixmap> loaded;
    // The root is part of the key, so a picture, or a remembered miss, from one root is not
    // returned after the root changes. The table has no lock; call this on the GUI thread, where
    // QPixmap belongs.
    const QString key = QString::fromStdString(packaged_root()) + '/' + path;
    auto found = loaded.constFind(key);
    if (found != loaded.constEnd()) return *found;
    QPixmap picture;
    const std::string file = packaged_path(path.toStdString());
    if (!file.empty()) picture.load(QString::fromStdString(file));
    loaded.insert(key, picture);
    return picture;
}

QRectF UiKit::cover_rect(QSizeF picture, QSizeF area, QPointF focus) {
    if (picture.isEmpty()) return {};
    // The larger ratio wins, so both sides are covered and one may overhang. A 200 × 100 picture
    // in a 100 × 100 area keeps scale 1 and starts at x = (100 - 200) × 0.5 = -50; focus x 0 shows
    // its left end, 1 its right. An empty picture has returned above, which avoids dividing by
    // zero.
    const qreal scale = std::max(area.width() / picture.width(), area.height() / picture.height());
    const QSizeF size = picture * scale;
    return {QPointF((area.width() - size.width()) * focus.x(), (area.height() - size.height()) * focus.y()), size};
}

InputField* UiKit::line_edit(const QString& text, const QString& placeholder, int max_length) {
    return new InputField(text, placeholder, max_length);
}

Stepper* UiKit::stepper(int value, int min_value, int max_value, std::function<void(int)> on_change) {
    return new Stepper(value, min_value, max_value, std::move(on_change));
}

Panel* UiKit::name_plate(const QString& text, int font_size) {
    return chip(box(PLATE, 12, QColor::fromRgbF(1, 1, 1, 0.12f), 1),
                raw_label(text, font_size, WHITE, true, Qt::AlignHCenter), {10, 1, 10, 2});
}

Panel* UiKit::tag(const QString& text, const QColor& bg, const QColor& fg, int font_size) {
    return chip(box(bg, 8), label(text, font_size, fg, true, Qt::AlignHCenter), {7, 0, 7, 1});
}

Panel* UiKit::badge(int count) {
    // Counts above 99 read "99", without a plus sign; 0 is shown as "0".
    Panel* dot = chip(box(CORAL, 10, WHITE, 2), raw_label(QString::number(std::min(count, 99)), 11, WHITE, true,
                                                          Qt::AlignHCenter),
                      {5, 0, 5, 0});
    // With a radius of 10, the 20 × 20 minimum makes a short count sit in a circle; wider text
    // stretches it into a pill.
    dot->setMinimumSize(20, 20);
    return dot;
}

void UiKit::scroll_to_bottom(QScrollArea* area) {
    if (!area || !area->isVisible()) return;
    // Passing the area as context makes Qt drop the call if the area is destroyed first.
    QTimer::singleShot(0, area, [area] {
        // The content's pending layout is applied first, because the bar's maximum follows from
        // the content's height; otherwise freshly added rows could be left out.
        if (QWidget* content = area->widget())
            if (content->layout()) content->layout()->activate();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    });
}

QScrollArea* UiKit::drag_scroll(QScrollArea* area) {
    return DragScroll::attach(area, DragScroll::touch_screen_present());
}

}  // namespace jz
