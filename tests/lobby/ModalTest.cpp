/*
 * Opens panels over a live lobby and checks their geometry, faces, captions and callbacks by
 * measuring widgets and clicking in the window. For a framed panel, a test first fills the shared
 * options in FramedPanel::next, then opens the panel, whose build() reads them. Action sheets and
 * confirm dialogs are opened by name with a ModalArgs, and their callbacks run once the panel has
 * closed. The helpers find frames, captions and buttons in the widget tree by type or by shown
 * text. The last tests build single controls without opening a lobby.
 */
#include <QLayout>

#include "GameManifest.h"
#include "JZSound.h"
#include "LobbyFixture.h"
#include "UiKit.h"
#include "ActionSheet.h"
#include "GameTile.h"
#include "ModalDimmer.h"
#include "ModalFrame.h"
#include "ModalScripts.h"
#include "SegmentedControl.h"

namespace jz::test {
namespace {

// A panel with the standard frame, built with the options a test sets.
class FramedPanel : public JZModal {
public:
    // Static because the panel is made by a factory function that takes no options from the test.
    // Tests reset it to {} before setting a field, so nothing carries over from an earlier one.
    static inline SheetOptions next;
    QWidget* column = nullptr;

protected:
    // Runs while the panel is being opened, so changing `next` afterwards has no effect on it.
    void build() override {
        column = make_sheet("房间设置", next);
        UiKit::add(column, UiKit::label("确认"));
    }
};

using Modal = LobbyFixture;

// Searches the whole tree below the panel; null if there is no frame.
ModalFrame* frame_of(JZModal* panel) { return panel->findChild<ModalFrame*>(); }

// Captions without text are left out, so that lists of texts hold just what can be read.
QList<Caption*> captions(QWidget* widget) {
    QList<Caption*> found;
    for (Caption* caption : widget->findChildren<Caption*>())
        if (!caption->text().isEmpty()) found.append(caption);
    return found;
}

// Keeps the order of the widget tree, which lets a test compare the order of buttons as well as
// their texts.
QStringList caption_texts(QWidget* widget) {
    QStringList texts;
    for (Caption* caption : captions(widget)) texts << caption->text();
    return texts;
}

// Whether some pixel of the widget's picture is close to `color`.
bool shows_colour(QWidget* widget, const QColor& color) {
    // The differences of the three channels are added up and must stay below 30: 10 + 10 + 9 = 29
    // still counts as close, which allows for blended edges of letters.
    const QImage picture = widget->grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) < 30)
                return true;
        }
    return false;
}

// The text must match exactly and in the language shown. Without a match the result is null, so
// tests that use it directly rely on the button being there.
Pressable* button_with(QWidget* widget, const QString& text) {
    for (Pressable* button : widget->findChildren<Pressable*>())
        for (Caption* caption : button->findChildren<Caption*>())
            if (caption->text() == text) return button;
    return nullptr;
}

TEST_F(Modal, PartialPortraitSheetHangsFromTheTopAndClosesFromItsDimmer) {
    LobbyScreen* screen = open({400, 800});
    FramedPanel::next = {};
    FramedPanel::next.height_ratio = 0.62;
    JZModal* panel = screen->open_modal(&ModalScripts::make<FramedPanel>);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), screen->rect());
    EXPECT_EQ(panel->lobby, screen);
    // The face takes 0.62 of the height, 800 × 0.62 = 496, so 300 lies on it and 700 on the dimmed
    // part in the clicks below.
    EXPECT_EQ(frame_of(panel)->face_rect(), QRect(0, 0, 400, 496));
    const auto dimmers = panel->findChildren<ModalDimmer*>();
    ASSERT_EQ(dimmers.size(), 1);
    // The tolerance covers rounding of the alpha to 8 bits: 64 / 255 is about 0.251.
    EXPECT_NEAR(dimmers[0]->color().alphaF(), 0.25, 0.002);
    // The bar of 58 is made higher by the top inset of 12, so the sheet's colour reaches the
    // window's edge while the title stays clear of it.
    EXPECT_EQ(panel->header->height(), 58 + 12);
    // The title is the first child, so whatever is added to the header later lies above it and can
    // be pressed.
    EXPECT_EQ(panel->header->children().first(), captions(panel->header).first());
    save("modal_sheet_partial");
    click_at({200, 300});  // on the frame: stays
    EXPECT_EQ(screen->open_panels().size(), 1);
    click_at({200, 700});  // on the dimmed part below
    EXPECT_TRUE(screen->open_panels().isEmpty());
}

// The "--notch" argument gives insets of 47 at the top and 30 at the bottom, which the sums below
// contain.
TEST_F(Modal, FullHeightPortraitSheetHasNoDimmerAndKeepsTheInsetsClear) {
    LobbyScreen* screen = open({400, 800}, {"--notch"});
    FramedPanel::next = {};
    FramedPanel::next.back = true;
    auto* panel = static_cast<FramedPanel*>(screen->open_modal(&ModalScripts::make<FramedPanel>));
    // A sheet of full height leaves nothing visible to dim.
    EXPECT_TRUE(panel->findChildren<ModalDimmer*>().isEmpty());
    EXPECT_EQ(frame_of(panel)->face_rect(), QRect(0, 0, 400, 800));
    EXPECT_EQ(panel->header->height(), 58 + 47);
    QWidget* body = panel->findChild<QWidget*>("Body");
    ASSERT_NE(body, nullptr);
    // The bottom inset is added to the body's own margin of 14, which makes 44.
    EXPECT_EQ(body->layout()->contentsMargins(), QMargins(18, 18, 18, 14 + 30));
    Pressable* back = panel->header->findChild<Pressable*>("Back");
    Pressable* close = panel->header->findChild<Pressable*>("Close");
    ASSERT_TRUE(back && close);
    // A button of 44 is centred in the bar of 58, (58 − 44) / 2 = 7, and pushed below the inset:
    // 47 + 7 = 54.
    EXPECT_EQ(back->geometry(), QRect(8, 47 + 7, 44, 44));
    // Mirrors the back button: 44 wide and 8 from the right edge, so it starts at 400 − 52 = 348.
    EXPECT_EQ(close->geometry(), QRect(400 - 52, 47 + 7, 44, 44));
    EXPECT_EQ(JZSound::press_sound(close), "sfx_ui_back");
    save("modal_sheet_full");
    // Nothing beneath a full sheet can be pressed.
    click_at({200, 400});
    EXPECT_EQ(screen->open_panels().size(), 1);
    // The button's centre is converted to window coordinates, since click_at takes a point of the
    // window.
    click_at(close->mapTo(screens.get(), close->rect().center()));
    EXPECT_TRUE(screen->open_panels().isEmpty());
}

// Without a requested height the dialog is 672 high, 48 less than its host. A request of 400 is
// kept, while 900 is cut to 376, 24 less than the host of 400. The width of 560 shrinks to 540 in
// the host of 580.
TEST_F(Modal, LandscapeDialogSizes) {
    struct Case {
        QSize host;
        std::optional<int> dialog_height;
        QSize face;
    };
    const Case cases[] = {
        {{1280, 720}, std::nullopt, {560, 672}},
        {{1280, 720}, 400, {560, 400}},
        {{580, 400}, 900, {540, 376}},
    };
    for (const Case& c : cases) {
        LobbyScreen* screen = open(c.host);
        ASSERT_TRUE(screen->is_landscape());
        FramedPanel::next = {};
        FramedPanel::next.dialog_height = c.dialog_height;
        JZModal* panel = screen->open_modal(&ModalScripts::make<FramedPanel>);
        const QRect face = frame_of(panel)->face_rect();
        EXPECT_EQ(face.size(), c.face);
        EXPECT_EQ(face.center(), screen->rect().center());
        const auto dimmers = panel->findChildren<ModalDimmer*>();
        ASSERT_EQ(dimmers.size(), 1);
        EXPECT_NEAR(dimmers[0]->color().alphaF(), 0.5, 0.002);
        // The dialog floats clear of the window's upper edge, so no inset is added to its bar.
        EXPECT_EQ(panel->header->height(), 58);
    }
    save("modal_dialog_landscape");
}

TEST_F(Modal, ActionSheetListsItemsThenCancel) {
    LobbyScreen* screen = open({400, 800});
    int invited = 0;
    ModalArgs args;
    // Of the three flags of an item, the first gives the red look and the third the yellow one, as
    // the checks of the faces show.
    args.items = {{"邀请", "qr", false, false, true, [&] { ++invited; }},
                  {"房间设置", "gear", false, false, false, {}},
                  {"离开房间", "exit", true, false, false, [&] {
                       ModalArgs confirm;
                       confirm.title = "关闭房间";
                       confirm.danger = true;
                       screen->open_modal(ModalScripts::by_name("confirm"), confirm);
                   }}};
    auto* sheet = static_cast<ActionSheet*>(screen->open_modal(ModalScripts::by_name("sheet"), args));
    // The cancel button is added by the sheet itself, after the given items.
    EXPECT_EQ(caption_texts(sheet->card()), (QStringList{"邀请", "房间设置", "离开房间", "取消"}));
    // At the bottom, 12 + the bottom inset above the screen's edge, 400 − 24 wide.
    const QRect face = sheet->card()->geometry() - sheet->card()->contentsMargins();
    EXPECT_EQ(face.width(), 376);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: the edge lies at 800 −
    // 12 − 6 = 782.
    EXPECT_EQ(face.bottom() + 1, 800 - 12 - 6);
    EXPECT_EQ(button_with(sheet, "邀请")->current_face(), UiKit::yellow_box(16));
    EXPECT_EQ(button_with(sheet, "离开房间")->current_face()->color, QColor("#fff1f0"));
    EXPECT_EQ(button_with(sheet, "取消")->findChild<Caption*>()->color(), UiKit::MUTED);
    EXPECT_GE(button_with(sheet, "房间设置")->height(), ActionSheet::BUTTON_HEIGHT);
    save("action_sheet_portrait");
    // The item's action runs after the sheet closed, so it may open the next panel.
    click_at(button_with(sheet, "离开房间")->mapTo(screens.get(), QPoint(20, 20)));
    const QList<JZModal*> open_now = screen->open_panels();
    ASSERT_EQ(open_now.size(), 1);
    EXPECT_NE(open_now[0], sheet);
    EXPECT_TRUE(caption_texts(open_now[0]).contains("关闭房间"));
    screen->close_modal();
    // Frees the closed panels before the sheet is opened again with the same items.
    settle();
    auto* again = static_cast<ActionSheet*>(screen->open_modal(ModalScripts::by_name("sheet"), args));
    click_at(button_with(again, "取消")->mapTo(screens.get(), QPoint(20, 20)));
    EXPECT_TRUE(screen->open_panels().isEmpty());
    // Neither leaving nor cancelling may run the action of another item.
    EXPECT_EQ(invited, 0);
}

// In landscape the sheet has its greatest width and sits in the middle, not at the bottom. The
// tolerance of 1 covers the rounding of QRect::center().
TEST_F(Modal, ActionSheetIsCentredOnALandscapeHost) {
    LobbyScreen* screen = open({1280, 720});
    ModalArgs args;
    args.items = {{"邀请", {}, false, false, false, {}}, {"房间设置", {}, false, false, false, {}},
                  {"成员", {}, false, false, false, {}}};
    auto* sheet = static_cast<ActionSheet*>(screen->open_modal(ModalScripts::by_name("sheet"), args));
    const QRect face = sheet->card()->geometry() - sheet->card()->contentsMargins();
    EXPECT_EQ(face.width(), ActionSheet::MAX_WIDTH);
    EXPECT_NEAR(face.center().y(), 360, 1);
    EXPECT_NEAR(face.center().x(), 640, 1);
}

TEST_F(Modal, ConfirmDialogFacesAndCallbacks) {
    for (const bool danger : {false, true}) {
        LobbyScreen* screen = open({400, 800});
        int confirmed = 0;
        ModalArgs args;
        args.message = "关闭后所有成员都会回到首页。";
        args.confirm = "关闭";
        args.danger = danger;
        // Adds 1 if the panel is already closed when this runs and 100 if not, so a final count of
        // 1 proves both a single call and the right order.
        args.on_confirm = [&] { confirmed += screen->open_panels().isEmpty() ? 1 : 100; };
        auto* dialog = static_cast<ActionSheet*>(screen->open_modal(ModalScripts::by_name("confirm"), args));
        // No title was given, so the default is shown. Cancel comes before the confirming button,
        // which bears the text from the arguments.
        EXPECT_EQ(caption_texts(dialog->card()),
                  (QStringList{"确认", "关闭后所有成员都会回到首页。", "取消", "关闭"}));
        Pressable* yes = button_with(dialog, "关闭");
        if (danger) {
            EXPECT_EQ(yes->current_face()->color, QColor("#fff1f0"));
            EXPECT_EQ(yes->current_face()->border_color, UiKit::CORAL);
            // The caption is drawn coral too, not in the button-text colour.
            EXPECT_TRUE(shows_colour(yes->findChild<Caption*>(), UiKit::CORAL));
            save("confirm_danger");
        } else {
            EXPECT_EQ(yes->current_face(), UiKit::yellow_box(16));
        }
        // The two buttons share the row equally, whatever the length of their texts.
        EXPECT_EQ(button_with(dialog, "取消")->width(), yes->width());
        click_at(button_with(dialog, "取消")->mapTo(screens.get(), QPoint(10, 10)));
        EXPECT_EQ(confirmed, 0);
        EXPECT_TRUE(screen->open_panels().isEmpty());
        dialog = static_cast<ActionSheet*>(screen->open_modal(ModalScripts::by_name("confirm"), args));
        click_at(button_with(dialog, "关闭")->mapTo(screens.get(), QPoint(10, 10)));
        EXPECT_EQ(confirmed, 1);  // ran after the dialog had closed
    }
}

// An unknown or empty name gives a null factory, which open_modal accepts: it opens nothing and
// leaves the layer hidden.
TEST_F(Modal, RegistryAndClosing) {
    LobbyScreen* screen = open({400, 800});
    EXPECT_EQ(ModalScripts::by_name("nope"), nullptr);
    EXPECT_EQ(ModalScripts::by_name(""), nullptr);
    EXPECT_EQ(screen->open_modal(ModalScripts::by_name("nope")), nullptr);
    EXPECT_FALSE(screen->modal_layer()->isVisible());
    screen->close_modal();  // nothing open: nothing happens
    JZModal* first = screen->open_modal(ModalScripts::by_name("confirm"));
    JZModal* second = screen->open_modal(ModalScripts::by_name("confirm"));
    EXPECT_EQ(screen->open_panels(), (QList<JZModal*>{first, second}));
    // The last child is drawn on top, so the newest panel covers the older one.
    EXPECT_EQ(screen->modal_layer()->children().last(), second);
    // Without an argument the newest panel is closed.
    screen->close_modal();
    EXPECT_EQ(screen->open_panels(), QList<JZModal*>{first});
    QPointer<JZModal> alive(first);
    // The panel leaves the list at once but is deleted later, so the pointer is still valid for
    // the second call.
    screen->close_modal(first);
    screen->close_modal(first);  // closing twice is harmless
    EXPECT_TRUE(alive);          // freed at the end of the frame
    settle();
    EXPECT_FALSE(alive);
    // With no panel left the layer is hidden, so it can't take presses meant for the page.
    EXPECT_FALSE(screen->modal_layer()->isVisible());
}

// Item 1 is selected from the start, and pressing it is reported all the same, so a callback must
// cope with an unchanged choice.
TEST_F(Modal, SegmentedControlReportsEveryPress) {
    std::vector<int> picks;
    SegmentedControl* control = JZModal::segmented({"扫码", "房间码", "地址"}, 1, [&](int i) { picks.push_back(i); });
    control->resize(300, 60);
    control->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(control->caption(1)->color(), UiKit::INK);
    EXPECT_EQ(control->caption(0)->color(), UiKit::MUTED);
    // The segments have equal widths although their texts differ in length.
    EXPECT_EQ(control->item(0)->width(), control->item(2)->width());
    QTest::mouseClick(control->item(1), Qt::LeftButton);
    QTest::mouseClick(control->item(2), Qt::LeftButton);
    EXPECT_EQ(picks, (std::vector<int>{1, 2}));
    EXPECT_EQ(control->selected(), 2);
    EXPECT_EQ(control->caption(2)->color(), UiKit::INK);
    EXPECT_EQ(control->caption(1)->color(), UiKit::MUTED);
    EXPECT_EQ(control->item(2)->current_face()->color, UiKit::WHITE);
    // The control has no parent that would free it.
    delete control;
}

TEST_F(Modal, GameTilesFallBackToTheirIcon) {
    // A copy of the entry, so the changes below don't reach the manifest.
    GameEntry game = GameManifest::get_game("mahjong");
    GameTile packaged(game, 64, 14);
    EXPECT_TRUE(packaged.has_picture());
    EXPECT_TRUE(packaged.findChildren<JZIcon*>().isEmpty());
    // The picture can't be found, and as no other icon is named, the tile shows "gamepad".
    game.icon = "assets/games/missing.png";
    GameTile plain(game, 64, 14);
    ASSERT_EQ(plain.findChildren<JZIcon*>().size(), 1);
    EXPECT_EQ(plain.findChild<JZIcon*>()->icon(), "gamepad");
    // The icon takes about two thirds of the tile: 42 of 64.
    EXPECT_EQ(plain.findChild<JZIcon*>()->minimumWidth(), 42);
    // An icon named by the entry goes before the general one.
    game.fallbackIcon = "hat";
    GameTile hat(game, 56, 12);
    EXPECT_EQ(hat.findChild<JZIcon*>()->icon(), "hat");
    EXPECT_EQ(hat.color(), QColor("#3fae63"));
    EXPECT_EQ(hat.size(), QSize(56, 56));
}

TEST_F(Modal, RowCardAndFieldLabel) {
    // The second argument is the least height; the content may make the card higher.
    Pressable* card = JZModal::row_card({}, 78);
    EXPECT_GE(card->minimumSizeHint().height(), 78);
    EXPECT_EQ(card->current_face()->color, UiKit::WHITE);
    EXPECT_EQ(card->current_face()->border_color, UiKit::CREAM_BORDER);
    Caption* caption = JZModal::field_label("房间名称");
    EXPECT_EQ(caption->font().pixelSize(), 15);
    EXPECT_TRUE(caption->font().bold());
    // Neither widget was given a parent, so the test frees both.
    delete card;
    delete caption;
}

}  // namespace
}  // namespace jz::test
