// Builds every toolkit widget and icon on one themed page and saves it as a PNG, so the look can
// be checked by eye: ui_gallery [out.png] [locale]
#include <QApplication>
#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>

#include "I18nService.h"
#include "UiKit.h"

using namespace jz;

namespace {

// The title and the later contents share one column inside the card. That column is returned, so
// callers add to it and need not know about the card around it.
QWidget* section(QWidget* page, const QString& title, bool dark = false) {
    Panel* card = UiKit::panel(dark ? UiKit::box(UiKit::NAVY, 20, UiKit::NAVY_2, 2, 6)
                                    : UiKit::box(UiKit::CREAM, 20, UiKit::CREAM_BORDER, 1, 6));
    card->layout()->setContentsMargins(18, 12, 18, 16);
    QWidget* column = UiKit::add(card, UiKit::vbox(10));
    UiKit::add(column, UiKit::raw_label(title, 13, dark ? UiKit::WHITE : UiKit::MUTED, true));
    UiKit::add(page, card);
    return column;
}

// Starts a line of widgets in a column. Call finish once the last widget is in, or the spare width
// is spread among the widgets. The cast relies on the line having a box layout.
QWidget* row(QWidget* column, int gap = 14) {
    QWidget* line = UiKit::add(column, UiKit::hbox(gap));
    static_cast<QBoxLayout*>(line->layout())->addStretch(0);
    return line;
}

// The stretch of 1 at the end takes the spare width, while the one of 0 that row put in front
// takes none, so the widgets keep to the left.
void finish(QWidget* line) { static_cast<QBoxLayout*>(line->layout())->addStretch(1); }

// The picture is twice as wide as it is high, so the page can show it whole at 120 x 60 and
// cropped in a 60 x 60 square. A QPixmap needs the application object, so this may only be called
// after main has made it.
QPixmap sample_picture() {
    QPixmap picture(200, 100);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor("#7cc8ff"));
    sky.setColorAt(1, QColor("#fbf3e6"));
    // A new pixmap holds undefined pixels; the sky covers all of it before the shapes are drawn.
    p.fillRect(picture.rect(), sky);
    p.setBrush(UiKit::YELLOW);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(150, 35), 18, 18);
    p.setBrush(UiKit::MINT_DARK);
    // The ellipse reaches from x = -40 and down to y = 150, beyond the picture, so only its upper
    // part shows, as a hill.
    p.drawEllipse(QRectF(-40, 60, 180, 90));
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    // QApplication reads the platform when it is constructed, so this has to come first. A value
    // that is already set is kept, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ui_gallery.png");
    // The service and the locale are set up before any widget is made, so the texts are built in
    // the chosen language from the start.
    I18nService i18n;
    I18n::set_locale(argc > 2 ? argv[2] : "zh_CN");

    // The window lives on the stack and owns the widgets placed in it, so nothing on the page is
    // deleted by hand.
    QWidget window;
    UiKit::apply_theme(&window);
    window.setAutoFillBackground(true);
    // Only the window colour is replaced in a copy of the palette; the other roles stay as they
    // were after the theme was applied.
    QPalette bg = window.palette();
    bg.setColor(QPalette::Window, UiKit::CREAM_2);
    window.setPalette(bg);
    auto* page = new QVBoxLayout(&window);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(18);
    QWidget* root = &window;

    QWidget* palette = section(root, "Palette");
    const std::pair<const char*, QColor> colours[] = {
        {"NAVY", UiKit::NAVY},         {"NAVY_2", UiKit::NAVY_2},   {"NAVY_GLASS", UiKit::NAVY_GLASS},
        {"GLASS", UiKit::GLASS},       {"CREAM", UiKit::CREAM},     {"CREAM_2", UiKit::CREAM_2},
        {"CREAM_INPUT", UiKit::CREAM_INPUT}, {"CREAM_BORDER", UiKit::CREAM_BORDER}, {"YELLOW", UiKit::YELLOW},
        {"YELLOW_DARK", UiKit::YELLOW_DARK}, {"INK", UiKit::INK},   {"INK_ON_YELLOW", UiKit::INK_ON_YELLOW},
        {"MUTED", UiKit::MUTED},       {"WHITE", UiKit::WHITE},     {"MINT", UiKit::MINT},
        {"MINT_DARK", UiKit::MINT_DARK}, {"BLUE", UiKit::BLUE},     {"BLUE_SOFT", UiKit::BLUE_SOFT},
        {"TEAL", UiKit::TEAL},         {"CORAL", UiKit::CORAL},     {"LAVENDER", UiKit::LAVENDER},
        {"PLATE", UiKit::PLATE}};
    auto* swatches = new QGridLayout;
    swatches->setHorizontalSpacing(10);
    swatches->setVerticalSpacing(8);
    int index = 0;
    for (const auto& [name, colour] : colours) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        // The border keeps the cream swatches visible against the cream card.
        Panel* chip = UiKit::panel(UiKit::box(colour, 10, UiKit::CREAM_BORDER, 1));
        chip->setFixedSize(88, 34);
        cell->addWidget(chip);
        cell->addWidget(UiKit::raw_label(name, 10, UiKit::MUTED));
        // Eight swatches go in a row: the last of the 22 has index 21 and lands in row 2, column
        // 5, counting from zero.
        swatches->addLayout(cell, index / 8, index % 8);
        ++index;
    }
    // The grid was made without a parent. Adding it to the section's layout hands it over and
    // makes its widgets children of the card's column.
    static_cast<QBoxLayout*>(palette->layout())->addLayout(swatches);

    QWidget* text = section(root, "Text");
    QWidget* line = row(text);
    UiKit::add(line, UiKit::label("创建房间", 22, UiKit::INK, true));
    UiKit::add(line, UiKit::label("附近房间"));
    UiKit::add(line, UiKit::raw_label("小明 😀🎉", 15, UiKit::INK));
    UiKit::add(line, UiKit::label("例如 Weekend Party", 13, UiKit::MUTED));
    UiKit::add(line, UiKit::label("离线", 15, UiKit::CORAL, true));
    finish(line);
    // White and yellow text would hardly show on the cream card, so these samples get a navy band
    // of their own.
    Panel* band = UiKit::panel(UiKit::box(UiKit::NAVY, 14));
    band->layout()->setContentsMargins(16, 8, 16, 8);
    QWidget* on_dark = UiKit::add(band, UiKit::hbox(22));
    UiKit::add(on_dark, UiKit::shadowed(UiKit::label("开始游戏", 20, UiKit::WHITE, true)));
    UiKit::add(on_dark, UiKit::outlined(UiKit::label("扫码加入", 24, UiKit::YELLOW, true), UiKit::NAVY_2, 6));
    UiKit::add(on_dark, UiKit::outlined(UiKit::shadowed(UiKit::label("准备", 30, UiKit::WHITE, true), QColor(0, 0, 0, 140), 3),
                                        QColor("#b0302a"), 5));
    static_cast<QBoxLayout*>(on_dark->layout())->addStretch(1);
    UiKit::add(text, band);

    QWidget* buttons = section(root, "Buttons");
    line = row(buttons);
    UiKit::add(line, UiKit::primary_button("开始游戏", [] {}, 56, "gamepad"));
    Pressable* held = UiKit::primary_button("准备", [] {});
    // setDown does not emit the pressed signal, so sync_press_state is called to bring the look in
    // line with the state. The button then appears held down in a still picture.
    held->setDown(true);
    held->sync_press_state();
    UiKit::add(line, held);
    UiKit::add(line, UiKit::primary_button("邀请", [] {}, 48, "invite", 17));
    Pressable* plain = UiKit::pressable([] {}, UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1),
                                        UiKit::box(UiKit::CREAM_2, 16, UiKit::CREAM_BORDER, 1), {120, 52});
    UiKit::add(UiKit::centered_row(plain, 8), UiKit::label("房间名称", 16, UiKit::INK, true));
    UiKit::add(line, plain);
    finish(line);
    line = row(buttons);
    for (const char* icon : {"back", "close", "plus", "more", "share"}) UiKit::add(line, UiKit::round_icon_button(icon, [] {}));
    UiKit::add(line, UiKit::round_icon_button("send", [] {}, 44, UiKit::BLUE, UiKit::WHITE));
    UiKit::add(line, UiKit::round_icon_button("chat", [] {}, 52, UiKit::TEAL, UiKit::WHITE));
    finish(line);
    Panel* glass_band = UiKit::panel(UiKit::box(UiKit::NAVY_2, 14));
    glass_band->layout()->setContentsMargins(16, 12, 16, 14);
    QWidget* glass_row = UiKit::add(glass_band, UiKit::hbox(14));
    // Both tiles are built the same way, with an icon above a caption; only the icon and the text
    // differ.
    for (const auto& [icon, caption] : {std::pair{"wifi", "附近房间"}, std::pair{"qr", "扫码加入"}}) {
        Pressable* tile = UiKit::glass_button([] {}, 20);
        tile->setMinimumSize(150, 96);
        QWidget* column = UiKit::centered_column(tile, 6);
        UiKit::add(column, JZIcon::make(icon, 30, UiKit::WHITE), 0, Qt::AlignHCenter);
        UiKit::add(column, UiKit::label(caption, 17, UiKit::WHITE, true));
        UiKit::add(glass_row, tile);
    }
    QWidget* status = UiKit::add(glass_row, UiKit::vbox(8));
    UiKit::add(status, UiKit::name_plate("小明"));
    UiKit::add(status, UiKit::name_plate("Alice 🎲"));
    static_cast<QBoxLayout*>(glass_row->layout())->addStretch(1);
    UiKit::add(buttons, glass_band);

    QWidget* controls = section(root, "Controls");
    line = row(controls, 18);
    UiKit::add(line, UiKit::toggle(true, [](bool) {}));
    UiKit::add(line, UiKit::toggle(false, [](bool) {}));
    UiKit::add(line, UiKit::toggle(true, [](bool) {}, false));
    // The first stepper stands inside its range of 1 to 8. The second stands at its upper end of
    // 20, to show how the control looks when it can go no higher.
    UiKit::add(line, UiKit::stepper(4, 1, 8, [](int) {}));
    UiKit::add(line, UiKit::stepper(20, 1, 20, [](int) {}));
    finish(line);
    line = row(controls, 12);
    UiKit::add(line, UiKit::tag("已准备", UiKit::MINT, UiKit::MINT_DARK));
    UiKit::add(line, UiKit::tag("房主", UiKit::BLUE, UiKit::WHITE));
    UiKit::add(line, UiKit::tag("你", UiKit::BLUE_SOFT, UiKit::BLUE));
    UiKit::add(line, UiKit::tag("离线", UiKit::CORAL, UiKit::WHITE));
    // A one-digit and a three-digit number show how the badge deals with short and long counts.
    UiKit::add(line, UiKit::badge(7));
    UiKit::add(line, UiKit::badge(150));
    UiKit::add(line, UiKit::texture_rect(sample_picture(), {120, 60}));
    // The square is filled without distortion: at 60 high the 2:1 picture would be 120 wide, so
    // half of its width is cropped.
    auto* covered = UiKit::texture_rect(sample_picture(), {60, 60}, PictureRect::Stretch::KeepAspectCovered);
    UiKit::add(line, covered);
    finish(line);
    line = row(controls, 12);
    // The three fields show an empty one with its placeholder, a filled one, and one that is given
    // the focus once the window is shown.
    UiKit::add(line, UiKit::line_edit("", "输入昵称", 12), 1);
    UiKit::add(line, UiKit::line_edit("Room 42", "房间名称", 24), 1);
    InputField* focused = UiKit::line_edit("小明的房间", "", 0);
    UiKit::add(line, focused, 1);
    finish(line);

    QWidget* icons_light = section(root, "Icons (INK, 28 px, WHITE cut-outs; an unknown name last)");
    QWidget* icons_dark = section(root, "Icons (WHITE on NAVY, 28 px, NAVY cut-outs)", true);
    // The same icons are drawn on both cards. In the dark section the cut-out colour is the card's
    // own navy, so the cut-outs look like holes.
    for (QWidget* column : {icons_light, icons_dark}) {
        const bool dark = column == icons_dark;
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        // The list is a copy, so the added name does not reach the toolkit. It has no icon of its
        // own and shows what make returns for a name it does not know.
        QStringList names = JZIcon::names();
        names << "unknown";
        for (int i = 0; i < names.size(); ++i) {
            auto* cell = new QVBoxLayout;
            cell->setSpacing(1);
            cell->addWidget(JZIcon::make(names[i], 28, dark ? UiKit::WHITE : UiKit::INK, dark ? UiKit::NAVY : UiKit::WHITE),
                            0, Qt::AlignHCenter);
            cell->addWidget(UiKit::raw_label(names[i], 9, dark ? UiKit::CREAM_BORDER : UiKit::MUTED, false, Qt::AlignHCenter));
            // Sixteen icons fill a row, so i = 16 starts the second one.
            grid->addLayout(cell, i / 16, i % 16);
        }
        static_cast<QBoxLayout*>(column->layout())->addLayout(grid);
    }

    // The height of 10 is only a starting value. The real height is known once the window is shown
    // and its contents are laid out.
    window.resize(980, 10);
    window.show();
    focused->setFocus();
    window.adjustSize();
    // adjustSize may also change the width, so it is set back to 980 and only the height is taken
    // from the size hint. The grab then holds the whole page without scrolling.
    window.resize(980, window.sizeHint().height());
    // Pending layout and resize events are handled before the grab, so the picture shows the final
    // arrangement.
    QApplication::processEvents();
    const bool saved = window.grab().save(out);
    // The exit code is 1 when the picture could not be written, so a script that runs the gallery
    // can tell.
    return saved ? 0 : 1;
}
