#pragma once
// The widget vocabulary every screen is built from: the named palette, the two fonts, the one
// theme, rounded boxes, self-translating labels and fields, the button kinds, containers and a few
// composites. All static; it keeps no per-screen state. Texts given to `label`, `tag`,
// `primary_button` and `line_edit` placeholders are Chinese source texts, translated on screen and
// kept translated across language changes; `raw_label` and `name_plate` show text as given.
//
// Building a screen:
//   auto* root = new QWidget;  UiKit::apply_theme(root);          // once per screen root
//   auto* column = UiKit::add(root, UiKit::vbox(12));            // `add` puts a child into a container
//   UiKit::add(column, UiKit::label("创建房间", 22, UiKit::INK, true));
//   UiKit::add(column, UiKit::line_edit("", "输入房间名", 24));
//   UiKit::add(column, UiKit::primary_button("开始游戏", [] { ... }, 56, "gamepad"));
// A primary button's caption is its Caption child: `button->findChild<Caption*>()->setText(...)`.
// Containers marked "mouse-transparent" let presses on their empty parts go to their parent.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

#include "BoxStyle.h"
#include "Caption.h"
#include "InputField.h"
#include "JZIcon.h"
#include "Panel.h"
#include "PictureRect.h"
#include "Pressable.h"
#include "Stepper.h"
#include "Toggle.h"

class QScrollArea;
class QStyle;

namespace jz {

class UiKit {
public:
    // Palette.
    static inline const QColor NAVY{0x1c, 0x1f, 0x3d};
    static inline const QColor NAVY_2{0x26, 0x2a, 0x52};
    static inline const QColor NAVY_GLASS = QColor::fromRgbF(0.11f, 0.12f, 0.25f, 0.86f);
    static inline const QColor GLASS = QColor::fromRgbF(0.4f, 0.4f, 0.55f, 0.5f);
    static inline const QColor GLASS_BORDER = QColor::fromRgbF(1, 1, 1, 0.22f);
    static inline const QColor CREAM{0xfb, 0xf3, 0xe6};
    static inline const QColor CREAM_2{0xf3, 0xe7, 0xd4};
    static inline const QColor CREAM_INPUT{0xff, 0xfa, 0xf2};
    static inline const QColor CREAM_BORDER{0xea, 0xdc, 0xc6};
    static inline const QColor CREAM_PRESSED{0xff, 0xf6, 0xe6};  // a white button's face while pressed
    static inline const QColor YELLOW{0xff, 0xd2, 0x3f};
    static inline const QColor YELLOW_DARK{0xeb, 0xa9, 0x1c};
    static inline const QColor INK{0x2a, 0x2c, 0x45};
    static inline const QColor INK_ON_YELLOW{0x2d, 0x24, 0x40};
    static inline const QColor MUTED{0x8f, 0x8a, 0x99};
    static inline const QColor WHITE{0xff, 0xff, 0xff};
    static inline const QColor MINT{0xcd, 0xf2, 0xde};
    static inline const QColor MINT_DARK{0x3a, 0xa3, 0x5c};
    static inline const QColor BLUE{0x2f, 0x86, 0xff};
    static inline const QColor BLUE_SOFT{0xdc, 0xeb, 0xff};
    static inline const QColor TEAL{0x24, 0xa8, 0xb8};
    static inline const QColor CORAL{0xff, 0x5d, 0x5d};
    static inline const QColor LAVENDER{0xe6, 0xe6, 0xf7};
    static inline const QColor PLATE = QColor::fromRgbF(0.13f, 0.13f, 0.22f, 0.72f);

    // Packaged fonts; without them the system's Noto Sans CJK SC is used, and Qt emboldens it.
    static constexpr const char* FONT_PATH = "assets/fonts/NotoSansCJKsc-Regular.otf";
    static constexpr const char* BOLD_FONT_PATH = "assets/fonts/JorviZetRounded-Bold.ttf";
    static constexpr int DEFAULT_FONT_SIZE = 15;

    struct Theme {
        QFont font;
        QPalette palette;
        QStyle* style;  // app-wide, installed by the first apply_theme (ThemeStyle.h)
    };

    // Styles and text.
    // The regular or bold font at 15 px, with the colour-emoji font as fallback; loaded on first use.
    static QFont font(bool bold = false);
    // Built on the first call; the same object afterwards.
    static const Theme& theme();
    // Sets the theme's font and colours on a screen's root widget (and the style on the app, once).
    static void apply_theme(QWidget* root);
    static BoxStyle box(const QColor& color, qreal radius = 16, const QColor& border_color = Qt::transparent,
                        qreal border = 0, qreal shadow = 0,
                        const QColor& shadow_color = QColor::fromRgbF(0, 0, 0, 0.22f));
    // The primary-button face; pressed, it loses its shadow and its lip thins, so the button sinks.
    // A fill light enough to carry ink rather than white text (by its luminance).
    static bool is_light(const QColor& fill);
    static BoxStyle yellow_box(qreal radius = 18, bool pressed = false);
    static Caption* label(const QString& text, int size = DEFAULT_FONT_SIZE, const QColor& color = INK,
                          bool bold = false, Qt::Alignment align = Qt::AlignLeft);
    static Caption* raw_label(const QString& text, int size = DEFAULT_FONT_SIZE, const QColor& color = INK,
                              bool bold = false, Qt::Alignment align = Qt::AlignLeft);
    static Caption* shadowed(Caption* label, const QColor& shadow = QColor::fromRgbF(0, 0, 0, 0.45f), qreal offset = 1);
    static Caption* outlined(Caption* label, const QColor& color, qreal size);

    // Buttons. A click runs the callback; the sound service plays the button's press sound
    // (JZSound::tag sets it; untagged buttons click).
    static Pressable* pressable(std::function<void()> callback = {}, std::optional<BoxStyle> normal = std::nullopt,
                                std::optional<BoxStyle> pressed = std::nullopt, QSize min_size = {44, 44});
    static Pressable* primary_button(const QString& text, std::function<void()> callback, int height = 56,
                                     const QString& icon = {}, int font_size = 19);
    // A white button with the primary button's shadow and lip, so the two line up in a row.
    static Pressable* secondary_button(const QString& text, std::function<void()> callback, int height = 56,
                                       int font_size = 19);
    static Pressable* glass_button(std::function<void()> callback, qreal radius = 18);
    // "back" and "close" buttons press with "sfx_ui_back".
    static Pressable* round_icon_button(const QString& icon, std::function<void()> callback, int size = 44,
                                        const QColor& bg = WHITE, const QColor& fg = INK);
    static Toggle* toggle(bool on, std::function<void(bool)> on_change, bool enabled = true);

    // Containers and pictures.
    // A centre-aligned, mouse-transparent row (column) filling `parent`.
    static QWidget* centered_row(QWidget* parent, int separation = 12);
    static QWidget* centered_column(QWidget* parent, int separation = 4);
    static Panel* panel(const BoxStyle& style);
    // A mouse-transparent container that keeps these margins around `child` (which may be null).
    static QWidget* margin(QWidget* child, int left, int top, int right, int bottom);
    static QWidget* vbox(int separation = 8);
    static QWidget* hbox(int separation = 8);
    static QWidget* spacer(bool expand = true, int min_size = 0);
    // Makes `widget` fill its parent (stacked over earlier fillers); returns it.
    static QWidget* full_rect(QWidget* widget);
    // Appends `child` to `container`'s layout (an overlay layout fills, a row or column appends); returns it.
    static QWidget* add(QWidget* container, QWidget* child, int stretch = 0, Qt::Alignment align = {});
    static PictureRect* texture_rect(const QPixmap& picture, QSize size,
                                     PictureRect::Stretch stretch = PictureRect::Stretch::KeepAspectCentered);
    // The packaged picture at `path` (e.g. "assets/icons/gear.png"); null when it is not packaged.
    static QPixmap tex(const QString& path);
    // The rectangle that covers `area` with a picture of `picture` size, `focus` choosing what stays.
    static QRectF cover_rect(QSizeF picture, QSizeF area, QPointF focus = {0.5, 0.5});

    // Input and composites.
    static InputField* line_edit(const QString& text, const QString& placeholder, int max_length = 0);
    static Stepper* stepper(int value, int min_value, int max_value, std::function<void(int)> on_change);
    // The name under an avatar: never translated.
    static Panel* name_plate(const QString& text, int font_size = 14);
    static Panel* tag(const QString& text, const QColor& bg, const QColor& fg, int font_size = 12);
    // A coral dot with the count, at most 99.
    static Panel* badge(int count);
    // On the next turn of the event loop, after layout, scrolls to the end; nothing if the area is gone.
    static void scroll_to_bottom(QScrollArea* area);
    // Mouse drag-to-scroll (DragScroll.h); nothing on devices with a touch screen. Returns `area`.
    static QScrollArea* drag_scroll(QScrollArea* area);
};

}  // namespace jz
