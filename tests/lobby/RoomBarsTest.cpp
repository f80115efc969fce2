// The portrait room page's bars over a fake app controller: the main button by role and room
// state, the game-card carousel, the chat badge, the more sheet and the leave confirmation, and
// the top bar's counts.
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "LobbyToast.h"
#include "RoomPageFixture.h"
#include "UiKit.h"
#include "ActionSheet.h"

namespace jz::test {
namespace {

// Drives the room page by setting fields of the fake app (role, running match, seat, local id) and
// then opening or updating a room. Results are read from visible widgets and from the calls the
// fake recorded. Widgets are looked up afresh by name for each check, since an update may replace
// them.
class RoomBarsTest : public RoomPageTest {
protected:
    Pressable* main_button() const { return visible<Pressable>("MainButton"); }
    template <typename T = QWidget>
    T* visible(const QString& name) const {
        // Skips hidden widgets of the same name, so null means either absent or not shown. Checks
        // that something has disappeared rely on this.
        for (T* widget : lobby()->findChildren<T*>(name))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    static QStringList texts_in(QWidget* widget) {
        QStringList texts;
        for (Caption* caption : widget->findChildren<Caption*>())
            if (!caption->text().isEmpty()) texts << caption->text();
        return texts;
    }
    QString toast_text() const {
        LobbyToast* toast = lobby()->current_toast();
        return toast ? toast->caption()->text() : QString();
    }
    JZModal* top_panel() const {
        // The last entry of the open panels is taken as the top one, so a confirmation opened over
        // a sheet is found before the sheet.
        const QList<JZModal*> open = lobby()->open_panels();
        return open.isEmpty() ? nullptr : open.last();
    }
    // The carousel's card ids, left to right.
    QStringList card_order() const {
        QList<Pressable*> cards;
        for (Pressable* card : lobby()->findChildren<Pressable*>())
            if (card->objectName().startsWith("GameCard_") && card->isVisible()) cards << card;
        // findChildren gives object-tree order, not screen order, hence the sort by position. x()
        // is relative to the parent, so the comparison holds for cards sharing one.
        std::sort(cards.begin(), cards.end(), [](Pressable* a, Pressable* b) { return a->x() < b->x(); });
        QStringList ids;
        // "GameCard_" is 9 characters long, so "GameCard_mahjong" gives "mahjong".
        for (Pressable* card : cards) ids << card->objectName().mid(9);
        return ids;
    }
};

TEST_F(RoomBarsTest, MainButtonFollowsRoleAndRoomState) {
    struct Case {
        const char* what;
        bool host;
        bool active;
        bool seated;
        const char* game;
        int members;
        const char* text;
    };
    // Five members are too many for mahjong, so the host is offered the game picker; four can
    // start, and so can six in "monopoly". A seat in a running match gives a way back whatever the
    // role. The last row's state is kept for the press after the loop, so its position matters.
    const Case cases[] = {
        {"host, mahjong, five members", true, false, false, "mahjong", 5, "选择游戏"},
        {"host, mahjong, four members", true, false, false, "mahjong", 4, "开始游戏"},
        {"host, island, six members", true, false, false, "monopoly", 6, "开始游戏"},
        {"seated in island", false, true, true, "monopoly", 3, "回到对局"},
        {"seated in aeroplane", true, true, true, "aeroplane", 3, "回到对局"},
        {"seated in mahjong", false, true, true, "mahjong", 3, "回到牌桌"},
        {"not seated while a match runs", false, true, false, "mahjong", 3, "牌局进行中…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.host = c.host;
        // `app.game` is the flag for a running match; the game's id travels in the room record
        // through `c.game`.
        app.game = c.active;
        app.seated = c.seated;
        app.local = c.host ? "m-000000000001" : "m-000000000002";
        // The first row opens the page and the later ones only update it, so the button must also
        // follow changes on a living page.
        if (!screens) open_room(room(c.game, 8, c.members));
        else update_room(room(c.game, 8, c.members));
        ASSERT_NE(main_button(), nullptr);
        EXPECT_TRUE(texts_in(main_button()).contains(c.text));
        EXPECT_EQ(main_button()->height(), 56);
    }

    // While a match runs and no seat is held, a press only explains.
    click(main_button());
    EXPECT_EQ(toast_text(), "牌局进行中，结束后可加入下一局");

    // The host's start goes through the screen's start request.
    app.host = true;
    app.game = app.seated = false;
    app.local = "m-000000000001";
    update_room(room("mahjong", 8, 4));
    click(main_button());
    EXPECT_TRUE(app.called("start_game"));
    // Too many members for mahjong: the game picker.
    update_room(room("mahjong", 8, 5));
    click(main_button());
    ASSERT_NE(top_panel(), nullptr);
    lobby()->close_all_modals();
    settle();
}

TEST_F(RoomBarsTest, GuestMarksReadyAndCancels) {
    app.host = false;
    // The sample marks index i ready when i % 3 == 1. This id is index 2, and 2 % 3 is 2, so the
    // member starts out not ready.
    app.local = "m-000000000003";  // not ready in the sample room
    open_room(room("mahjong", 8, 3));
    EXPECT_TRUE(texts_in(main_button()).contains("准备"));
    click(main_button());
    json ready = room("mahjong", 8, 3);
    // Index 2 is the local member "m-000000000003". The test supplies the changed record itself,
    // as the host's answer would, and the next press then has to send the opposite value.
    ready["members"][2]["ready"] = true;
    update_room(ready);
    EXPECT_TRUE(texts_in(main_button()).contains("已准备 · 点击取消"));
    click(main_button());
    EXPECT_EQ(app.readies, (std::vector<bool>{true, false}));
}

TEST_F(RoomBarsTest, CarouselPutsTheRoomsGameFirstAndTapsFollowTheRole) {
    open_room(room("monopoly", 8, 2));
    const QStringList order = card_order();
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order.first(), "monopoly");
    EXPECT_TRUE(visible<Pressable>("GameCard_monopoly")->property("current").toBool());
    EXPECT_FALSE(visible<Pressable>("GameCard_mahjong")->property("current").toBool());

    // The host on another card changes the room's game.
    click(visible<Pressable>("GameCard_mahjong"));
    // Stops the test here if nothing was recorded, since the next line indexes the first entry.
    ASSERT_EQ(app.configured.size(), 1u);
    EXPECT_EQ(app.configured[0], (json{{"game", "mahjong"}}));
    // A refusal is toasted and the carousel stays.
    app.configure_result = {{"ok", false}, {"error", "game_in_progress"}};
    // The earlier request brought no room update, so "monopoly" is still current and this tap asks
    // for a change again.
    click(visible<Pressable>("GameCard_mahjong"));
    EXPECT_EQ(toast_text(), app.error_text("game_in_progress"));
    EXPECT_EQ(card_order().first(), "monopoly");
    // An accepted change comes back as an update and moves the game to the front.
    update_room(room("mahjong", 8, 2));
    EXPECT_EQ(card_order().first(), "mahjong");

    // The host's own current card and any card of a guest open the picker without a change.
    click(visible<Pressable>("GameCard_mahjong"));
    // The two entries are the first request and the refused one; tapping the current card added
    // none.
    EXPECT_EQ(app.configured.size(), 2u);
    EXPECT_NE(top_panel(), nullptr);
    // Clicks go through the window's hit test, so the picker is closed before the next card is
    // tapped.
    lobby()->close_all_modals();
    settle();
    app.host = false;
    update_room(room("mahjong", 8, 2));
    click(visible<Pressable>("GameCard_monopoly"));
    EXPECT_EQ(app.configured.size(), 2u);
}

TEST_F(RoomBarsTest, ChatBadgeFollowsUnreadAndRebuildsOnlyTheNavigation) {
    app.unread_count = 150;
    open_room(room("mahjong", 8, 3));
    QWidget* nav = visible("Nav");
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(texts_in(nav).contains("99"));
    EXPECT_TRUE(texts_in(nav).contains("成员 (3)"));
    // A QPointer becomes null when its widget is destroyed, which lets the test tell a rebuilt
    // navigation from one updated in place and see that the main button survived.
    QPointer<QWidget> main = main_button();
    QPointer<QWidget> old_nav = nav;

    app.unread_count = 0;
    emit app.unread_changed(0);
    settle();
    EXPECT_FALSE(old_nav);
    EXPECT_TRUE(main);  // the rest of the page stays
    ASSERT_NE(visible("Nav"), nullptr);
    EXPECT_FALSE(texts_in(visible("Nav")).contains("0"));
    // This search includes hidden widgets, so a count of one also shows that no old navigation was
    // left behind.
    EXPECT_EQ(lobby()->findChildren<QWidget*>("Nav").size(), 1);
}

TEST_F(RoomBarsTest, MoreSheetByRoleAndTheHostsCloseConfirmation) {
    open_room(room("mahjong", 8, 3));
    RoomPage* p = page();
    p->_open_more();
    settle();
    auto* sheet = qobject_cast<ActionSheet*>(top_panel());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->args.items.size(), 6u);
    EXPECT_EQ(sheet->args.items.back().text, "关闭房间");
    EXPECT_TRUE(sheet->args.items.back().danger);
    // Runs the entry's callback directly instead of clicking it; the top panel is then the
    // confirmation, not this sheet.
    sheet->args.items.back().action();
    settle();
    auto* confirm = qobject_cast<ActionSheet*>(top_panel());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->args.title, "关闭房间");
    EXPECT_EQ(confirm->args.message, "关闭后所有成员都会回到首页。");
    EXPECT_EQ(confirm->args.confirm, "关闭");
    EXPECT_TRUE(confirm->args.danger);
    confirm->args.on_confirm();
    EXPECT_TRUE(app.called("leave_room"));
    lobby()->close_all_modals();
    settle();

    app.host = false;
    update_room(room("mahjong", 8, 3));
    // Fetches the page again instead of reusing `p`, which may no longer be the current page after
    // the update.
    page()->_open_more();
    settle();
    sheet = qobject_cast<ActionSheet*>(top_panel());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->args.items.size(), 5u);
    EXPECT_EQ(sheet->args.items.back().text, "离开房间");
    // The sheet adds its own cancel entry.
    EXPECT_TRUE(texts_in(sheet).contains("取消"));
}

TEST_F(RoomBarsTest, TopBarCountsAndTheAiPill) {
    // The list {2, 3} becomes the AI seats, and its length gives an aiCount of 2. These seats stay
    // out of the human count, which is 2 of 8.
    open_room(room("mahjong", 8, 2, {2, 3}));
    ASSERT_NE(visible<Caption>("Humans"), nullptr);
    EXPECT_EQ(visible<Caption>("Humans")->text(), "2 / 8 真人");
    ASSERT_NE(visible<Caption>("AiCount"), nullptr);
    EXPECT_EQ(visible<Caption>("AiCount")->text(), "2 AI（麻将）");
    EXPECT_EQ(visible<Caption>("RoomCode")->text(), "ID: ABCD");
    save("room_bars_mahjong");
    I18n::set_locale("en");
    settle();
    // Only the game's name is translated; the count and the full-width brackets stay. The locale
    // is then set back because the toast text checked below is Chinese.
    EXPECT_EQ(visible<Caption>("AiCount")->text(), "2 AI（Mahjong）");
    I18n::set_locale("zh_CN");
    update_room(room("mahjong", 8, 2));
    // Without AI seats the count is 0, and both the pill's text and its crown have to go, not show
    // a zero.
    EXPECT_EQ(visible<Caption>("AiCount"), nullptr);
    EXPECT_EQ(visible("AiCrown"), nullptr);

    click(visible<Pressable>("CopyCode"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ABCD");
    EXPECT_EQ(toast_text(), "房间码已复制");
}

}  // namespace
}  // namespace jz::test
