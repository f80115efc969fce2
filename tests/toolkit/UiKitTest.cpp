// The widget toolkit: self-translating texts, limits, composites, faces and press sounds, icons
// and mouse drag-to-scroll, all offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "Utf8Text.h"
#include "Caption.h"
#include "I18nService.h"
#include "FakeSound.h"
#include "JZSound.h"
#include "DragScroll.h"
#include "PaintModulation.h"
#include "ThemeStyle.h"
#include "UiKit.h"

namespace {

using namespace jz;
using jz::test::FakeSound;

// A live localisation service in Chinese, back in Chinese afterwards.
class Localised : public ::testing::Test {
protected:
    // The service member is built before this body runs and destroyed after the destructor's body,
    // so both locale switches happen while it is alive.
    Localised() { I18n::set_locale("zh_CN"); }
    ~Localised() override { I18n::set_locale("zh_CN"); }
    I18nService service;
};

// QString::size() counts UTF-16 units, where an emoji takes two; here it counts as one, the way
// the field limit counts.
size_t code_points(const QString& text) { return cp_length(text.toStdString()); }

// Types `text` one character at a time, as a keyboard with an input method would.
void type(QWidget* widget, const QString& text) {
    // Going by UTF-32 points sends an emoji as one event holding both halves of its surrogate
    // pair, so the field never sees half a character.
    for (char32_t point : text.toStdU32String()) {
        const QString one = QString::fromUcs4(&point, 1);
        // Key code 0 without modifiers leaves the event's text as the only thing the field can act
        // on.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QApplication::sendEvent(widget, &press);
    }
}

TEST_F(Localised, LabelsFollowTheLanguageUntilTheirOwnerSetsATextOfItsOwn) {
    // Four captions made in Chinese behave in two ways: `title` is translated again on each
    // switch, while `count`, given a text by its owner, and the raw labels keep what they show.
    std::unique_ptr<Caption> title(UiKit::label("创建房间"));
    std::unique_ptr<Caption> count(UiKit::label("创建房间"));
    std::unique_ptr<Caption> name(UiKit::raw_label("创建房间"));
    std::unique_ptr<Caption> markup(UiKit::raw_label("<b>m</b>"));
    count->setText("3 / 8");
    {
        // Freed before the switch: the switch must not reach it (ASan would see a dangling call).
        std::unique_ptr<Caption> gone(UiKit::label("创建房间"));
    }
    EXPECT_EQ(title->text(), "创建房间");
    EXPECT_EQ(title->source(), "创建房间");

    I18n::set_locale("en");
    EXPECT_EQ(title->text(), "Create room");
    EXPECT_EQ(count->text(), "3 / 8");
    EXPECT_EQ(name->text(), "创建房间");
    // It is made from the Chinese source while English is active, so switching back must show a
    // text that this caption has never displayed before.
    std::unique_ptr<Caption> made_in_english(UiKit::label("创建房间"));
    EXPECT_EQ(made_in_english->text(), "Create room");

    I18n::set_locale("zh_CN");
    EXPECT_EQ(title->text(), "创建房间");
    EXPECT_EQ(made_in_english->text(), "创建房间");
    EXPECT_EQ(count->text(), "3 / 8");
    EXPECT_EQ(name->text(), "创建房间");
    // Names from other devices are shown as text, never as markup.
    EXPECT_EQ(markup->textFormat(), Qt::PlainText);
    // A caption lying on a button must let the mouse through, or it would take the press meant for
    // the button.
    EXPECT_TRUE(title->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A faded caption draws its text once and blends that picture at the fade: it shows the fade
// once, not twice, and every later change of text, colour, font, size or alignment shows too.
TEST(Captions, AFadedCaptionShowsEachChangeAtItsFade) {
    // The image starts transparent and gets no background, so the alpha of a pixel is purely what
    // the caption painted there.
    const auto shot = [](Caption& c) {
        QImage image(c.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        c.render(&image, {}, {}, QWidget::DrawChildren);  // no window background
        return image;
    };
    const auto faded = [](Caption& c, QColor color) {
        color.setAlphaF(0.5f);
        c.set_color(color);
    };
    std::unique_ptr<Caption> half(UiKit::raw_label("冠军抵达", 24, UiKit::WHITE, true, Qt::AlignCenter));
    half->resize(200, 44);
    faded(*half, UiKit::WHITE);
    // A pixel fully covered by a glyph shows the fade itself: 255 × 0.5 is about 128. Fading both
    // the text and its picture would leave about 64.
    int strongest = 0;
    const QImage first = shot(*half);
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) strongest = std::max(strongest, qAlpha(first.pixel(x, y)));
    EXPECT_NEAR(strongest, 128, 2);

    struct Change {
        const char* name;
        std::function<void(Caption&)> apply;
    };
    // The colour entry keeps the alpha at one half and changes only the hue, so a stored picture
    // that is compared by its fade alone would be caught.
    const Change changes[] = {
        {"text", [](Caption& c) { c.setText("旅途圆满"); }},
        {"colour", [&](Caption& c) { faded(c, QColor(255, 230, 156)); }},
        {"font",
         [](Caption& c) {
             QFont smaller = c.font();
             smaller.setPixelSize(18);
             c.setFont(smaller);
         }},
        {"size", [](Caption& c) { c.resize(150, 60); }},
        {"alignment", [](Caption& c) { c.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }},
    };
    // `seen` is painted before the change and may hold a stored picture; `fresh` gets the same
    // change before its first painting. Equal shots afterwards mean that nothing stale was left in
    // `seen`.
    for (const Change& change : changes) {
        std::unique_ptr<Caption> seen(UiKit::raw_label("冠军抵达", 24, UiKit::WHITE, true, Qt::AlignCenter));
        std::unique_ptr<Caption> fresh(UiKit::raw_label("冠军抵达", 24, UiKit::WHITE, true, Qt::AlignCenter));
        for (Caption* c : {seen.get(), fresh.get()}) {
            c->resize(200, 44);
            faded(*c, UiKit::WHITE);
        }
        // This shot has to come before the change: it is what makes `seen` paint once, and it is
        // the picture the change must differ from.
        const QImage before = shot(*seen);
        change.apply(*seen);
        change.apply(*fresh);
        EXPECT_NE(shot(*seen), before) << change.name;
        EXPECT_EQ(shot(*seen), shot(*fresh)) << change.name;
    }
}

TEST_F(Localised, FieldPlaceholdersFollowTheLanguageTypedTextDoesNot) {
    std::unique_ptr<InputField> field(UiKit::line_edit("", "输入昵称", 24));
    field->show();
    // The typed words are also a key with an English translation, so the test would notice if the
    // switch translated the content along with the placeholder.
    type(field.get(), "创建房间");
    EXPECT_EQ(field->placeholderText(), "输入昵称");
    I18n::set_locale("en");
    EXPECT_EQ(field->placeholderText(), "Enter a nickname");
    EXPECT_EQ(field->text(), "创建房间");
    EXPECT_GE(field->minimumHeight(), 48);
}

TEST(InputField, LimitCountsCodePointsAndKeepsWhatFits) {
    std::unique_ptr<InputField> field(UiKit::line_edit("", "", 24));
    field->show();
    // Holds the last text that listeners were told. If the field cut its text without a signal,
    // this would still be the longer one.
    QString seen;
    QObject::connect(field.get(), &QLineEdit::textChanged, [&seen](const QString& t) { seen = t; });

    // 22 letters and 4 emoji typed: 24 code points fit, in 26 UTF-16 units.
    type(field.get(), QString(22, 'a') + "😀😀😀😀");
    // The last two emoji are dropped whole. QLineEdit's own maxLength counts UTF-16 units and
    // would have stopped after the first emoji, at 22 + 2 = 24.
    EXPECT_EQ(code_points(field->text()), 24u);
    EXPECT_EQ(field->text(), QString(22, 'a') + "😀😀");
    EXPECT_EQ(seen, field->text());

    // Pasting into the middle keeps the text around it and as much of the paste as fits.
    field->setText(QString(10, 'x') + QString(12, 'y'));
    field->setCursorPosition(10);
    // The 22 letters leave room for two code points, so the third emoji is dropped instead of the
    // y's behind the cursor. Cursor positions are UTF-16 units: 10 + 2 × 2 = 14.
    field->insert("😀😀😀");
    EXPECT_EQ(field->text(), QString(10, 'x') + "😀😀" + QString(12, 'y'));
    EXPECT_EQ(field->cursorPosition(), 14);
    EXPECT_TRUE(valid_utf8(field->text().toStdString()));
    EXPECT_EQ(seen, field->text());

    // A text set by code is cut too; a limit of 0 means none.
    field->setText(QString(30, 'z'));
    EXPECT_EQ(field->text(), QString(24, 'z'));
    std::unique_ptr<InputField> free_field(UiKit::line_edit(QString(500, 'q'), "", 0));
    EXPECT_EQ(free_field->text().size(), 500);
}

TEST(Composites, BadgeStepperAndToggle) {
    std::unique_ptr<Panel> many(UiKit::badge(150));
    std::unique_ptr<Panel> few(UiKit::badge(7));
    // Counts above 99 are capped, so 150 reads "99"; smaller ones are shown as they are.
    EXPECT_EQ(many->findChild<Caption*>()->text(), "99");
    EXPECT_EQ(few->findChild<Caption*>()->text(), "7");

    std::vector<int> changes;
    // The stepper starts at the top of its range 1 to 20, so plus is faded to 0.4, and a click on
    // it changes nothing and calls nobody.
    std::unique_ptr<Stepper> stepper(UiKit::stepper(20, 1, 20, [&changes](int v) { changes.push_back(v); }));
    stepper->show();
    EXPECT_DOUBLE_EQ(stepper->plus_button()->opacity(), 0.4);
    EXPECT_DOUBLE_EQ(stepper->minus_button()->opacity(), 1.0);
    QTest::mouseClick(stepper->plus_button(), Qt::LeftButton);
    EXPECT_EQ(stepper->value(), 20);
    EXPECT_TRUE(changes.empty());
    QTest::mouseClick(stepper->minus_button(), Qt::LeftButton);
    // One step down reports 19 exactly once, updates the label, and brings plus back to full
    // opacity because there is room above again.
    EXPECT_EQ(changes, std::vector<int>{19});
    EXPECT_EQ(stepper->value_label()->text(), "19");
    EXPECT_DOUBLE_EQ(stepper->plus_button()->opacity(), 1.0);

    std::vector<bool> flips;
    // The last argument switches the toggle off for input: it is drawn at 0.6, and a click neither
    // flips it nor reaches the callback.
    std::unique_ptr<Toggle> off(UiKit::toggle(false, [&flips](bool on) { flips.push_back(on); }, false));
    off->show();
    EXPECT_DOUBLE_EQ(off->opacity(), 0.6);
    QTest::mouseClick(off.get(), Qt::LeftButton);
    EXPECT_FALSE(off->is_on());
    // Both toggles write to the same list, so it has to be empty here for the single `true` below
    // to be the live toggle's.
    EXPECT_TRUE(flips.empty());

    std::unique_ptr<Toggle> live(UiKit::toggle(false, [&flips](bool on) { flips.push_back(on); }));
    live->show();
    EXPECT_DOUBLE_EQ(live->opacity(), 1.0);
    // Taken before the click, as the start of the knob's 22 pixel travel. The second reading
    // follows the click directly, so knob_rect() must give the new place without waiting.
    const QRectF knob_off = live->knob_rect();
    QTest::mouseClick(live.get(), Qt::LeftButton);
    EXPECT_EQ(flips, std::vector<bool>{true});
    EXPECT_TRUE(live->is_on());
    EXPECT_DOUBLE_EQ(live->knob_rect().left() - knob_off.left(), 22.0);
}

TEST(Pictures, CoverRectFillsTheAreaAroundTheFocus) {
    // The larger of the two scales wins, so no gap stays: max(400/1000, 400/500) = 0.8 gives 800 ×
    // 400. The 400 spare pixels in width are split evenly by the default focus, hence x = -200.
    EXPECT_EQ(UiKit::cover_rect({1000, 500}, {400, 400}), QRectF(-200, 0, 800, 400));
    // Here the scale is max(0.4, 0.3) = 0.4, giving 400 × 800. Of the 200 spare pixels in height,
    // the focus at 0.3 puts 60 above the area.
    EXPECT_EQ(UiKit::cover_rect({1000, 2000}, {400, 600}, {0.5, 0.3}), QRectF(0, -60, 400, 800));
    // A missing picture gives a null result that callers can test for.
    EXPECT_TRUE(UiKit::tex("assets/none/missing.png").isNull());
}

TEST(Buttons, FacesSoundTagsAndPressFeedback) {
    const BoxStyle up = UiKit::yellow_box();
    EXPECT_EQ(up.color, UiKit::YELLOW);
    EXPECT_EQ(up.radius, 18);
    EXPECT_EQ(up.border, QMarginsF(0, 0, 0, 5));
    EXPECT_EQ(up.border_color, UiKit::YELLOW_DARK);
    EXPECT_EQ(up.shadow, 8);
    EXPECT_EQ(up.shadow_offset(), QPointF(0, 3.2));
    EXPECT_EQ(up.shadow_color, QColor::fromRgbF(0.55f, 0.32f, 0, 0.35f));
    // The pressed face looks pushed in: each colour channel times 0.94, the bottom edge down from
    // 5 to 2, and no shadow. QColor compares exactly, so the expected colour is computed in floats
    // the same way.
    const BoxStyle down = UiKit::yellow_box(18, true);
    EXPECT_EQ(down.color, QColor::fromRgbF(UiKit::YELLOW.redF() * 0.94f, UiKit::YELLOW.greenF() * 0.94f,
                                           UiKit::YELLOW.blueF() * 0.94f));
    EXPECT_EQ(down.border, QMarginsF(0, 0, 0, 2));
    EXPECT_EQ(down.shadow, 0);

    std::unique_ptr<Pressable> close(UiKit::round_icon_button("close", [] {}));
    std::unique_ptr<Pressable> plus(UiKit::round_icon_button("plus", [] {}));
    std::unique_ptr<Toggle> toggle(UiKit::toggle(true, [](bool) {}));
    std::unique_ptr<Pressable> plain(UiKit::pressable());
    // The sound is chosen when the button is built: "close" gets the back sound, other buttons the
    // click, and toggles the select sound.
    EXPECT_EQ(JZSound::press_sound(close.get()), "sfx_ui_back");
    EXPECT_EQ(JZSound::press_sound(plus.get()), "sfx_ui_click");
    EXPECT_EQ(JZSound::press_sound(toggle.get()), "sfx_ui_select");
    EXPECT_EQ(JZSound::press_sound(plain.get()), "sfx_ui_click");
    // tag() hands back the widget it was given, so it can wrap a button inside a larger
    // expression. The new tag replaces the default one.
    EXPECT_EQ(JZSound::press_sound(JZSound::tag(plain.get(), "none")), "none");
    // Without a focus face the button stays out of keyboard focus, and even an empty one keeps a
    // width of at least 44 to hit.
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(plain->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_GE(plain->minimumSizeHint().width(), 44);

    int presses = 0;
    std::unique_ptr<Pressable> primary(UiKit::primary_button("开始游戏", [&presses] { ++presses; }, 56, "gamepad"));
    // No layout sizes this button, so it gets its size by hand before its centre is used for the
    // mouse events.
    primary->resize(primary->sizeHint());
    primary->show();
    auto* caption = primary->findChild<Caption*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "开始游戏");
    EXPECT_EQ(primary->current_face(), up);
    const QPoint centre = primary->rect().center();
    // Press and release are sent separately, so that the held state can be looked at in between;
    // the callback runs once, by the time of the release.
    QTest::mousePress(primary.get(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(primary->press_scale(), Pressable::PRESSED_SCALE);
    EXPECT_EQ(primary->current_face(), down);
    // The caption inside shrinks with the button, about the button's centre.
    const Modulation held = modulation_of(caption);
    // The modulation works in the caption's coordinates, so the button's centre is moved into
    // them. Scaling about a point leaves that point in place, which the next line checks. QRectF
    // gives the exact centre: for a height of 56 it is 28, where QRect::center() gives 27.
    const QPointF button_centre = QRectF(primary->rect()).center() - QPointF(caption->mapTo(primary.get(), QPoint()));
    EXPECT_EQ(held.transform.map(button_centre), button_centre);
    // m11 is the horizontal scale: what is 100 pixels wide at rest is drawn 97 wide while held.
    EXPECT_NEAR(held.transform.m11(), 0.97, 1e-9);
    QTest::mouseRelease(primary.get(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(primary->press_scale(), 1.0);
    EXPECT_TRUE(modulation_of(caption).identity());
}

// Toolkit buttons sound through the sound service like every button of the app.
TEST_F(FakeSound, ToolkitButtonsPlayTheirPressSounds) {
    std::unique_ptr<Pressable> close(UiKit::round_icon_button("close", [] {}));
    std::unique_ptr<Toggle> toggle(UiKit::toggle(false, [](bool) {}));
    close->show();
    toggle->show();
    QTest::mouseClick(close.get(), Qt::LeftButton);
    frame();
    EXPECT_EQ(effects(), QStringList{"/audio/sfx/ui/sfx_ui_back.wav"});
    // Marks the first voice as finished before the second button is clicked.
    voice(0).is_playing = false;
    QTest::mouseClick(toggle.get(), Qt::LeftButton);
    frame(100);
    // Only the presence of the select sound is asked for, which leaves open whether the earlier
    // back sound is still listed.
    EXPECT_TRUE(effects().contains("/audio/sfx/ui/sfx_ui_select.wav"));
}

// With a focus face a button is reached by Tab and pressed by keys: Space holds it down until
// released, Enter presses at once; without one it stays out of the focus chain.
TEST(Buttons, AFocusFaceLetsKeysPressTheButton) {
    int presses = 0;
    std::unique_ptr<Pressable> button(UiKit::pressable([&presses] { ++presses; }, UiKit::box(UiKit::WHITE, 13)));
    const BoxStyle ring = UiKit::box(UiKit::WHITE, 13, Qt::yellow, 2);
    button->set_focus_face(ring);
    // Setting the face is what makes the button reachable by Tab; clearing it at the end of the
    // test must take that away again.
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    button->show();
    button->activateWindow();
    // Focus takes effect only in an active window. Without this wait the focus face and the key
    // presses below could fail for reasons outside the button.
    ASSERT_TRUE(QTest::qWaitForWindowActive(button.get()));
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(button->current_face(), ring);
    QTest::keyPress(button.get(), Qt::Key_Space);
    EXPECT_EQ(button->press_scale(), Pressable::PRESSED_SCALE);
    // Holding Space shows the pressed state but does not count yet; the press is counted on
    // release, as with the mouse.
    EXPECT_EQ(presses, 0);
    QTest::keyRelease(button.get(), Qt::Key_Space);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->press_scale(), 1.0);
    // A key click is a press and a release together, so a count of exactly 2 also shows that the
    // release adds no second press.
    QTest::keyClick(button.get(), Qt::Key_Enter);
    EXPECT_EQ(presses, 2);
    button->set_focus_face(std::nullopt);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST(Buttons, ACallbackMayFreeItsOwnButton) {
    // A raw pointer, because the callback itself frees the button; an owning pointer would delete
    // it a second time.
    auto* button = UiKit::pressable();
    // QPointer turns null when its object is destroyed, so the outcome can be checked without
    // touching freed memory.
    QPointer<Pressable> alive(button);
    // The callback is set afterwards because it needs the finished pointer. Once it returns, the
    // click handling must not use any member of the button.
    button->set_on_press([button] { delete button; });
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(alive.isNull());
}

// Renders an icon widget onto transparency.
QImage render(QWidget& widget) {
    // As with the captions, no background is drawn, so alpha 0 marks the pixels that the icon left
    // alone.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

TEST(Icons, DrawInsideTheCentredSquare) {
    QStringList names = JZIcon::names();
    EXPECT_EQ(names.size(), 30);
    // An unknown name goes through the same checks, so its fallback must also stay inside the
    // square and paint something.
    names << "no-such-icon";
    for (const QString& name : names) {
        std::unique_ptr<JZIcon> icon(JZIcon::make(name, 24, Qt::red));
        // In a widget of 40 × 24 the 24 pixel square starts at (40 - 24) / 2 = 8, which allows x
        // from 8 to 31.
        icon->resize(40, 24);
        const QImage image = render(*icon);
        int inside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0) continue;
                // ASSERT ends the test at the first stray pixel, where EXPECT would report every
                // one of them.
                ASSERT_TRUE(x >= 8 && x < 32) << name.toStdString() << " at " << x << "," << y;
                ++inside;
            }
        EXPECT_GT(inside, 20) << name.toStdString();
    }
}

TEST(Icons, StrokeWidthAndFallbackDisc) {
    // The width does not shrink in proportion to the icon: at 40 it is a tenth of the size, at 10
    // it is more than a tenth, so small icons stay readable.
    EXPECT_DOUBLE_EQ(JZIcon::stroke_width(10), 1.6);
    EXPECT_DOUBLE_EQ(JZIcon::stroke_width(40), 4.0);
    // "minus" is one stroke of 1.2 w: about 4.8 pixels thick at 40 px.
    std::unique_ptr<JZIcon> minus(JZIcon::make("minus", 40, Qt::black));
    const QImage line = render(*minus);
    int thick = 0;
    // Counts the pixels down the middle column that are more than half covered. Antialiased edges
    // make the count depend on where the stroke falls, hence a range around 4.8.
    for (int y = 0; y < 40; ++y) thick += qAlpha(line.pixel(20, y)) > 127;
    EXPECT_GE(thick, 4);
    EXPECT_LE(thick, 6);

    std::unique_ptr<JZIcon> unknown(JZIcon::make("nothing", 40, Qt::black));
    const QImage disc = render(*unknown);
    EXPECT_EQ(qAlpha(disc.pixel(20, 20)), 255);
    EXPECT_EQ(qAlpha(disc.pixel(20 + 10, 20)), 255);  // radius 0.3 × 40 = 12
    EXPECT_EQ(qAlpha(disc.pixel(20 + 13, 20)), 0);
    EXPECT_EQ(qAlpha(disc.pixel(20, 20 - 13)), 0);
}

TEST(Icons, CutOutsAndPackagedPictures) {
    // "help": the "?" is in the icon's own dark detail colour unless a cut-out is given.
    auto pixels_of = [](const QColor& cutout, QRgb colour) {
        // Only exact matches count. Antialiased edge pixels are mixtures and drop out, so the
        // thresholds below are about the solid inside of the "?".
        std::unique_ptr<JZIcon> icon(JZIcon::make("help", 60, Qt::red, cutout));
        const QImage image = render(*icon);
        int count = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) count += image.pixel(x, y) == colour;
        return count;
    };
    const QRgb own = QColor::fromRgbF(0.15f, 0.15f, 0.25f).rgb();
    // A transparent cut-out stands for none given, so the detail colour is used. With white, no
    // pixel of the detail colour may remain and white ones take its place.
    EXPECT_GT(pixels_of(Qt::transparent, own), 30);
    EXPECT_EQ(pixels_of(Qt::white, own), 0);
    EXPECT_GT(pixels_of(Qt::white, qRgb(255, 255, 255)), 30);

    // A packaged picture replaces the drawing, in its own colours.
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "jz_icon_picture_test";
    // The data directory must have the layout that icons are looked up in: assets/icons/, then the
    // icon's name with .png.
    fs::create_directories(root / "assets/icons");
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QString::fromStdString((root / "assets/icons/gear.png").string())));
    // The variable is set only around make(), and the files are deleted before anything is drawn,
    // so the icon must have loaded its picture while being made.
    setenv("JZ_DATA_DIR", root.c_str(), 1);
    std::unique_ptr<JZIcon> gear(JZIcon::make("gear", 32, Qt::white));
    unsetenv("JZ_DATA_DIR");
    fs::remove_all(root);
    EXPECT_TRUE(gear->has_picture());
    const QImage drawn = render(*gear);
    // The 8 × 8 picture is stretched over the 32 pixel square, so a point near the corner is
    // covered as well. It stays green although the icon was asked for in white.
    EXPECT_EQ(drawn.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(drawn.pixel(16, 16), qRgb(0, 255, 0));
    // The same name without the data directory gives the drawing again; a picture remembered by
    // name alone would turn up here.
    std::unique_ptr<JZIcon> plain_gear(JZIcon::make("gear", 32, Qt::white));
    EXPECT_FALSE(plain_gear->has_picture());
}

TEST(Theme, FontsAndThemeAreBuiltOnce) {
    // Comparing addresses shows that both calls return the same object, not two equal ones.
    EXPECT_EQ(&UiKit::theme(), &UiKit::theme());
    const QFont regular = UiKit::font();
    const QFont bold = UiKit::font(true);
    EXPECT_EQ(regular.families().value(0), "Noto Sans CJK SC");
    // Emoji in chat texts come from the colour-emoji font when the system has one.
    if (QFontDatabase::families().contains("Noto Color Emoji"))
        EXPECT_EQ(regular.families().value(1), "Noto Color Emoji");
    EXPECT_EQ(regular.pixelSize(), 15);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(bold.families(), regular.families());
    EXPECT_EQ(UiKit::theme().palette.color(QPalette::PlaceholderText), QColor(0xb3, 0xaa, 0xb3));

    QWidget root;
    // One widget is passed in, yet the style is checked on the application, so later widgets and
    // other windows get it too.
    UiKit::apply_theme(&root);
    EXPECT_EQ(QApplication::style(), UiKit::theme().style);
    // The area is made after the theme is applied and sets no look of its own, so the frame, bar
    // width and background checked below come from the theme.
    auto* area = new QScrollArea(&root);
    area->setWidget(new QWidget);
    area->widget()->setMinimumSize(500, 2000);
    root.resize(200, 200);
    area->resize(200, 200);
    root.show();
    QApplication::processEvents();
    EXPECT_EQ(area->verticalScrollBar()->width(), ThemeStyle::SCROLL_BAR_WIDTH);
    // The content is 500 wide in an area of 200, so a horizontal bar would normally appear; the
    // theme has to keep it away.
    EXPECT_TRUE(area->horizontalScrollBar()->height() == 0 || !area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(area->viewport()->autoFillBackground());
}

// A scroll area of 200 × 200 over a column of buttons 1000 high, with a line edit on top.
struct ScrollFixture {
    // The window comes first because `area` is built as its child. It owns the area, which in turn
    // owns the content and its buttons, so the raw pointers below need no delete.
    QWidget window;
    QScrollArea* area = new QScrollArea(&window);
    QWidget* content = new QWidget;
    InputField* field = UiKit::line_edit("", "");
    Pressable* button = nullptr;
    int clicks = 0;

    ScrollFixture() {
        auto* column = new QVBoxLayout(content);
        column->addWidget(field);
        // The callback keeps `this`, so a fixture has to stay where it was built; the tests never
        // copy or move one.
        button = UiKit::pressable([this] { ++clicks; }, UiKit::box(UiKit::WHITE), std::nullopt, {180, 80});
        column->addWidget(button);
        // Ten more buttons that do nothing make the column much taller than the area, which gives
        // it a range to scroll.
        for (int i = 0; i < 10; ++i) column->addWidget(UiKit::pressable({}, std::nullopt, std::nullopt, {180, 80}));
        area->setWidget(content);
        // The area sizes the content from its layout, so a widget inserted later is given room as
        // well.
        area->setWidgetResizable(true);
        area->setGeometry(0, 0, 200, 200);
        window.resize(200, 200);
    }
    void show() {
        window.show();
        // Layouts and the scroll range settle only when events are processed; dragging before that
        // could find nothing to scroll.
        QApplication::processEvents();
    }
    int scroll() const { return area->verticalScrollBar()->value(); }
    // Presses on the middle of `target`, moves the pointer up by `pixels` a pixel at a time and
    // releases. Like the platform, it keeps sending to the pressed widget, at the pointer's place
    // relative to where that widget is now (the content moves under the pointer).
    void drag(QWidget* target, int pixels) {
        // Kept in global coordinates and taken once, because the target itself moves as soon as
        // the content scrolls.
        const QPoint start = target->mapToGlobal(target->rect().center());
        auto send = [target](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            // In Qt a move event names no button of its own; the held ones are given in `buttons`.
            // That is also why the release below passes none as still held.
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, target->mapFromGlobal(QPointF(global)), QPointF(global), button, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int moved = 1; moved <= pixels; ++moved)
            send(QEvent::MouseMove, start - QPoint(0, moved), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start - QPoint(0, pixels), Qt::NoButton);
    }
};

TEST(DragScroll, EightPixelsClickNinePixelsScroll) {
    ScrollFixture f;
    UiKit::drag_scroll(f.area);
    f.show();
    f.drag(f.button, 8);
    EXPECT_EQ(f.scroll(), 0);
    EXPECT_EQ(f.clicks, 1);

    // The ninth pixel starts the drag; from then on the content follows the pointer.
    f.drag(f.button, 9);
    EXPECT_EQ(f.clicks, 1);
    // The first eight pixels are used up by the threshold: 9 - 8 = 1.
    EXPECT_EQ(f.scroll(), 1);
    // When scrolling takes over, the button must let go; otherwise it would stay drawn as pressed
    // after a drag that was no click.
    EXPECT_EQ(f.button->press_scale(), 1.0);
    f.drag(f.button, 30);
    EXPECT_EQ(f.clicks, 1);
    // The second drag adds 30 - 8 = 22 to the 1 already scrolled.
    EXPECT_EQ(f.scroll(), 1 + 22);

    // A drag that starts on a text field stays the field's.
    const int before = f.scroll();
    f.drag(f.field, 30);
    EXPECT_EQ(f.scroll(), before);
}

TEST(DragScroll, WidgetsAddedLaterAreWatchedToo) {
    ScrollFixture f;
    UiKit::drag_scroll(f.area);
    f.show();
    int late_clicks = 0;
    Pressable* late = UiKit::pressable([&late_clicks] { ++late_clicks; }, std::nullopt, std::nullopt, {180, 80});
    // layout() returns a plain QLayout, which has no insertWidget(). The cast holds because the
    // fixture builds the content with a QVBoxLayout.
    static_cast<QVBoxLayout*>(f.content->layout())->insertWidget(0, late);
    // Gives the new button its place before its centre is used as the start of the drag.
    QApplication::processEvents();
    f.drag(late, 20);
    EXPECT_EQ(late_clicks, 0);
    // The drag counts although it starts on a widget that was not there at attach time: 20 - 8 =
    // 12.
    EXPECT_EQ(f.scroll(), 12);
}

TEST(DragScroll, NothingIsAddedWithATouchScreen) {
    ScrollFixture f;
    // The second argument says that a touch screen is present; in that case no helper object is
    // created, and the mouse drag below leaves the area where it was.
    DragScroll::attach(f.area, true);
    EXPECT_EQ(f.area->findChild<DragScroll*>(), nullptr);
    f.show();
    f.drag(f.button, 30);
    EXPECT_EQ(f.scroll(), 0);

    EXPECT_FALSE(DragScroll::touch_screen_present());
    // Creating the device is enough for it to be detected. The owning pointer keeps it from
    // outliving this test, since the other drag tests need a system without one.
    std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    EXPECT_TRUE(DragScroll::touch_screen_present());
    ScrollFixture g;
    UiKit::drag_scroll(g.area);
    EXPECT_EQ(g.area->findChild<DragScroll*>(), nullptr);
}

TEST(ScrollToBottom, ScrollsAfterLayoutAndToleratesAGoneArea) {
    ScrollFixture f;
    f.show();
    UiKit::scroll_to_bottom(f.area);
    EXPECT_EQ(f.scroll(), 0);  // not before the next turn of the event loop
    QApplication::processEvents();
    // Checked first, because with an empty range the comparison with the maximum would hold
    // without any scrolling.
    EXPECT_GT(f.scroll(), 0);
    EXPECT_EQ(f.scroll(), f.area->verticalScrollBar()->maximum());

    // Lives on the heap so that it can be deleted between the request and the event loop turn that
    // would carry it out; the pending call must then do nothing.
    auto* gone = new ScrollFixture;
    gone->show();
    UiKit::scroll_to_bottom(gone->area);
    delete gone;
    QApplication::processEvents();

    ScrollFixture hidden;
    // Visibility is judged at the time of the request, so showing the window afterwards does not
    // bring the scroll back.
    UiKit::scroll_to_bottom(hidden.area);  // not on screen: nothing
    hidden.show();
    QApplication::processEvents();
    EXPECT_EQ(hidden.scroll(), 0);
}

TEST(Containers, FullRectFillsAndSizesItsParent) {
    QWidget parent;
    auto* label = UiKit::label("创建房间", 30);
    label->setParent(&parent);
    UiKit::full_rect(label);
    // The resize comes after full_rect(), so the label has to follow its parent's later sizes, not
    // just take over the current one.
    parent.resize(300, 120);
    parent.show();
    QApplication::processEvents();
    EXPECT_EQ(label->geometry(), parent.rect());
    // It works the other way as well: the parent cannot be made smaller than the label needs.
    EXPECT_GE(parent.minimumSizeHint().width(), label->minimumSizeHint().width());

    std::unique_ptr<QWidget> margin(UiKit::margin(UiKit::spacer(false, 10), 5, 6, 7, 8));
    // The margins are left, top, right and bottom around a spacer of 10: 5 + 10 + 7 = 22 wide and
    // 6 + 10 + 8 = 24 high.
    EXPECT_EQ(margin->minimumSizeHint(), QSize(22, 24));
    // A null child is allowed; getting past this line is the whole check.
    std::unique_ptr<QWidget> empty(UiKit::margin(nullptr, 1, 1, 1, 1));
    EXPECT_TRUE(UiKit::spacer()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
