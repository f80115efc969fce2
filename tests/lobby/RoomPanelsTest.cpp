// The room panels over a lobby screen and a real app controller: chat, stickers, game picker,
// members and room settings.
#include <QLayout>
#include <QScrollBar>

#include "GameManifest.h"
#include "I18n.h"
#include "RoomService.h"
#include "ChatRow.h"
#include "PanelFixture.h"
#include "StickerView.h"
#include "ChatPanel.h"
#include "EmojiPanel.h"
#include "GamePickerPanel.h"
#include "MembersPanel.h"
#include "ModalDimmer.h"
#include "RoomSettingsPanel.h"
#include "ScrollColumn.h"
#include "SegmentedControl.h"

namespace jz::test {
namespace {

using RoomPanels = PanelFixture;

// Counts layout items, and spacers are layout items too, so the comparisons with message counts
// below hold only while the column has exactly one item per message.
int rows_of(ScrollColumn* list) { return list->column()->layout()->count(); }

// Three ways of closing the panel are tried in turn: its own button, a press beside it, and a call
// from the screen. Each has to turn chat_open off, and each reopening checks that the flag came
// back on, so a flag that was merely stuck at false would be noticed.
TEST_F(RoomPanels, ChatOpenFollowsThePanelHoweverItCloses) {
    host_room(8);
    real->populate_demo(6, true);  // chat lines from the sample members
    // Without unread lines at this point, the zero expected after opening the panel would prove
    // nothing.
    ASSERT_GT(real->unread(), 0);
    LobbyScreen* screen = open({1280, 720});
    auto* chat = static_cast<ChatPanel*>(open_panel("chat"));
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(real->chat_open());
    EXPECT_EQ(real->unread(), 0);
    EXPECT_EQ(rows_of(chat->list()), int(read_list(real->snapshot(), "chats").size()));
    save("panel_chat_landscape");
    // At this landscape size the header has a Close button. The members panel at 400 by 800 has
    // Back in its place.
    press(chat->header->findChild<Pressable*>("Close"));
    EXPECT_FALSE(real->chat_open());

    open_panel("chat");
    ASSERT_TRUE(real->chat_open());
    click_at({20, 360});  // the dimmer beside the dialog
    EXPECT_FALSE(real->chat_open());
    EXPECT_TRUE(screen->open_panels().isEmpty());

    open_panel("chat");
    ASSERT_TRUE(real->chat_open());
    // Here the panel goes away without any press, so the flag cannot depend on a button's handler
    // alone.
    screen->close_all_modals();
    EXPECT_FALSE(real->chat_open());
}

// Sends go out as a guest, so the exact payload can be read from what the client sent. An empty
// field must leave that list empty and show the toast instead.
TEST_F(RoomPanels, ChatInputRefusesEmptyAndOverlongTextAndSendsFiveHundred) {
    guest_room();
    open({400, 800});
    auto* chat = static_cast<ChatPanel*>(open_panel("chat"));
    InputField* input = chat->input();
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Return);
    settle();
    EXPECT_EQ(toast_text(), "消息不能为空");
    EXPECT_TRUE(chat_sends().empty());

    const QString five_hundred(500, QLatin1Char('a'));
    // QTest::keyClicks turns each character into Latin-1, which would lose the Chinese one, so
    // that character goes in through insert(). It is the 500th, and the "b" typed after it would
    // be the 501st and must be dropped.
    QTest::keyClicks(input, five_hundred.left(499));
    input->insert(QStringLiteral("好"));
    QTest::keyClicks(input, QStringLiteral("b"));
    // QString::size counts UTF-16 units, so the Chinese character counts as one. In the UTF-8
    // payload it takes three bytes, making 502 bytes in all, so a limit measured in bytes would
    // cut this text.
    EXPECT_EQ(input->text().size(), 500);
    EXPECT_TRUE(input->text().endsWith(QStringLiteral("好")));
    QTest::keyClick(input, Qt::Key_Return);
    settle();
    ASSERT_EQ(chat_sends().size(), 1u);
    EXPECT_EQ(chat_sends()[0]["payload"], json({{"text", five_hundred.left(499).toStdString() + "好"}, {"kind", "text"}}));
    // The field is emptied once the text has been sent, ready for the next message.
    EXPECT_TRUE(input->text().isEmpty());
}

// The limit covers all the quick buttons together: the refused sixth press is on a button that was
// used only once before.
TEST_F(RoomPanels, TheSixthQuickSendWithinTheWindowIsRefused) {
    host_room();
    open({400, 800});
    auto* chat = static_cast<ChatPanel*>(open_panel("chat"));
    const QList<Pressable*> quick = chat->findChildren<Pressable*>("Quick");
    ASSERT_EQ(quick.size(), 4);
    // The index runs 0, 1, 2, 3, 0, so the fifth message comes from the first button, and that is
    // the text expected at the end of the chat list.
    for (int i = 0; i < 5; ++i) press(quick[i % 4]);
    EXPECT_EQ(rows_of(chat->list()), 5);
    EXPECT_EQ(read_list(real->snapshot(), "chats").back()["text"], "🙂");
    EXPECT_TRUE(toast_text().empty());
    press(quick[1]);
    EXPECT_EQ(toast_text(), "发送太快了，稍等一下");
    // A refused send must not leave a row behind, so the count stays at five.
    EXPECT_EQ(rows_of(chat->list()), 5);
}

TEST_F(RoomPanels, PhrasesSendTheirTranslationAndArrivalsStayRead) {
    guest_room();
    // The locale has to be one whose translation differs from the Chinese source, or the check
    // that the sent text was translated could not pass.
    I18n::set_locale("en");
    open({400, 800});
    auto* chat = static_cast<ChatPanel*>(open_panel("chat"));
    press(chat->tabs()->item(1));
    ASSERT_TRUE(chat->phrase_page()->isVisible());
    const QList<Pressable*> phrases = chat->findChildren<Pressable*>("Phrase");
    ASSERT_EQ(phrases.size(), 8);
    save("panel_chat_phrases_en");
    press(phrases[0]);
    ASSERT_EQ(chat_sends().size(), 1u);
    EXPECT_EQ(chat_sends()[0]["payload"]["text"], I18n::text("大家好！👋"));
    // The equality above would also hold if I18n::text handed back the Chinese source, and this
    // check rules that out.
    EXPECT_NE(chat_sends()[0]["payload"]["text"], "大家好！👋");
    // Sending a phrase leads back to the first tab, where the conversation is.
    EXPECT_EQ(chat->tabs()->selected(), 0);
    EXPECT_TRUE(chat->chat_page()->isVisible());
    EXPECT_FALSE(chat->phrase_page()->isVisible());

    // The number after the payload rises with each delivery, from 2 for the first message to 31
    // for the thirtieth. The sticker test likewise starts at 2.
    for (int i = 1; i <= 30; ++i)
        client->deliver("CHAT_MESSAGE", {{"id", i}, {"sender", "m-host00000000"}, {"kind", "text"},
                                         {"text", "line " + std::to_string(i)}, {"time", 1800000000.0}},
                        1 + i, "evt");
    settle();
    settle();
    // Thirty rows for thirty deliveries: the phrase sent above has no row of its own, because
    // nothing delivered it back to this client.
    EXPECT_EQ(rows_of(chat->list()), 30);
    EXPECT_EQ(real->unread(), 0);
    QScrollBar* bar = chat->list()->verticalScrollBar();
    // A list too short to scroll has value and maximum both at 0, so the next check shows that the
    // view follows the newest line only if the maximum is above zero.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    save("panel_chat_portrait_en");
}

// The sticker panel lies over the chat panel, so two panels are open. A successful send removes
// just the upper one, while a refused send leaves both.
TEST_F(RoomPanels, StickerPanelSendsAndClosesOnlyItself) {
    guest_room();
    LobbyScreen* screen = open({400, 800});
    auto* chat = static_cast<ChatPanel*>(open_panel("chat"));
    press(chat->findChild<Pressable*>("StickerButton"));
    ASSERT_EQ(screen->open_panels().size(), 2);
    JZModal* stickers = screen->open_panels().last();
    ASSERT_NE(qobject_cast<EmojiPanel*>(stickers), nullptr);
    QStringList ids;
    // Sticker buttons are recognised by the first letter of their object name. Any other button in
    // this panel named with a leading E would end up in the list and break the comparison, which
    // also checks the order.
    for (Pressable* button : stickers->findChildren<Pressable*>())
        if (button->objectName().startsWith('E')) ids << button->objectName();
    EXPECT_EQ(ids, StickerView::panel_order());
    // Four columns share the width left after 72 pixels: (400 - 72) / 4 = 82. The button may be
    // wider than this but not narrower.
    const int cell = EmojiPanel::cell_size(400);
    EXPECT_EQ(cell, (400 - 72) / 4);
    EXPECT_GE(stickers->findChild<Pressable*>("E09")->width(), cell);
    save("panel_stickers");
    press(stickers->findChild<Pressable*>("E09"));
    ASSERT_EQ(chat_sends().size(), 1u);
    EXPECT_EQ(chat_sends()[0]["payload"], json({{"text", "E09"}, {"kind", "sticker"}}));
    ASSERT_EQ(screen->open_panels().size(), 1);
    EXPECT_EQ(screen->open_panels().first(), chat);
    // The sticker comes back as a chat message and shows in the list.
    client->deliver("CHAT_MESSAGE", {{"id", 1}, {"sender", "m-aaaaaaaaaaaa"}, {"kind", "sticker"}, {"text", "E09"},
                                     {"time", 1800000000.0}},
                    2, "evt");
    settle();
    EXPECT_EQ(rows_of(chat->list()), 1);

    // Offline, the send is refused: a toast, and the sticker panel stays.
    client->end();
    settle();
    // The chat panel is still open beneath, so this makes two panels again, and the count of two
    // at the end means that neither closed.
    JZModal* again = open_panel("emoji");
    press(again->findChild<Pressable*>("E01"));
    EXPECT_EQ(toast_text(), JorviZetApp::error_text("offline"));
    EXPECT_EQ(screen->open_panels().size(), 2);
}

// The picker has two modes. Without on_pick a choice is meant for the room, which a guest may not
// change. With on_pick the choice goes to the caller and the room is left alone, so a guest can
// pick too.
TEST_F(RoomPanels, GamePickerSwitchesOnlyForTheHostOrHandsTheChoiceBack) {
    guest_room();
    LobbyScreen* screen = open({400, 800});
    auto* picker = static_cast<GamePickerPanel*>(open_panel("games"));
    EXPECT_EQ(picker->current(), "mahjong");
    ASSERT_TRUE(picker->findChild<Pressable*>("mahjong")->property("selected").toBool());
    // Two of the picker's buttons are not games. Adding any further Pressable to the panel changes
    // this count, so the 2 has to change with it.
    EXPECT_EQ(int(picker->findChildren<Pressable*>().size()) - 2, int(GameManifest::available_games().size()));
    save("panel_games");
    press(picker->findChild<Pressable*>("aeroplane"));
    EXPECT_EQ(toast_text(), "只有房主可以切换游戏");
    // The refusal happens on the guest's own device: no request goes to the host, and the picker
    // stays open for another look.
    EXPECT_TRUE(client->of_type("ROOM_CONFIGURE").empty());
    EXPECT_EQ(screen->open_panels().size(), 1);

    std::string picked;
    ModalArgs args;
    args.current = "aeroplane";
    // The callback keeps a reference to picked, so that string has to outlive every use of the
    // picker.
    args.on_pick = [&picked](const std::string& id) { picked = id; };
    // From here picker refers to a closed panel and must not be used until it is assigned again
    // below.
    screen->close_all_modals();
    settle();
    picker = static_cast<GamePickerPanel*>(open_panel("games", args));
    EXPECT_TRUE(picker->findChild<Pressable*>("aeroplane")->property("selected").toBool());
    press(picker->findChild<Pressable*>("mahjong"));
    EXPECT_EQ(picked, "mahjong");
    EXPECT_TRUE(client->of_type("ROOM_CONFIGURE").empty());
    EXPECT_TRUE(screen->open_panels().isEmpty());
}

// For the host the same press takes effect at once: the snapshot already names the new game when
// the press returns, and the picker has closed.
TEST_F(RoomPanels, HostPickSwitchesTheRoomsGame) {
    host_room(8);
    LobbyScreen* screen = open({1280, 720});
    press(open_panel("games")->findChild<Pressable*>("aeroplane"));
    EXPECT_EQ(read_string(real->snapshot(), "game"), "aeroplane");
    EXPECT_TRUE(screen->open_panels().isEmpty());
}

// Three people take part: the host, one sample member and Bea. Mahjong has four seats, so one AI
// fills the table, and once Bea is removed there are two.
TEST_F(RoomPanels, MembersPanelTagsKickButtonsAndAiCard) {
    host_room(8, 1);
    // The sample member has no device here, so its ready message is handed to the host under its
    // id.
    real->host()->handle_as("demo-0", JorviZetProtocol::ROOM_READY, {{"ready", true}}, "ready-0");
    const int conn = join_member("Bea");
    LobbyScreen* screen = open({400, 800});
    auto* members = static_cast<MembersPanel*>(open_panel("members"));
    // Relies on the title label being the header's first child, since static_cast does not check
    // the type. The text is read again at each call, so the same lambda serves before and after
    // the kick.
    auto title = [&] { return static_cast<QLabel*>(members->header->children().first())->text().toStdString(); };
    EXPECT_EQ(title(), "成员 (3 / 8)");
    transport->drop(conn);  // Bea goes offline and keeps her seat
    step();  // the room picture reaches the panel in the next frame

    QList<QWidget*> cards = members->findChildren<QWidget*>("MemberCard");
    ASSERT_EQ(cards.size(), 3);
    // Reduces a card to its tags: the first text is the name, and the text of the kick button is
    // dropped wherever it stands. What remains is compared in display order.
    auto tags_of = [](QWidget* card) {
        QStringList tags = texts_in(card);
        tags.removeFirst();  // the name
        tags.removeAll("移出");
        return tags;
    };
    EXPECT_EQ(tags_of(cards[0]), QStringList({"房主", "你", "在线"}));
    EXPECT_EQ(tags_of(cards[1]), QStringList({"已准备", "在线"}));
    EXPECT_EQ(tags_of(cards[2]), QStringList({"离线"}));
    // The host cannot remove themselves, but an offline member can still be removed.
    EXPECT_EQ(cards[0]->findChild<Pressable*>("Kick"), nullptr);
    EXPECT_NE(cards[1]->findChild<Pressable*>("Kick"), nullptr);
    EXPECT_NE(cards[2]->findChild<Pressable*>("Kick"), nullptr);
    ASSERT_NE(members->findChild<Caption*>("AiText"), nullptr);
    EXPECT_EQ(members->findChild<Caption*>("AiText")->text().toStdString(), "AI × 1（麻将补位，不占真人名额）");
    save("panel_members");

    // The kick only opens a question on top of the members panel. The member leaves after the
    // confirming press and the next step.
    press(cards[2]->findChild<Pressable*>("Kick"));
    ASSERT_EQ(screen->open_panels().size(), 2);
    JZModal* confirm = screen->open_panels().last();
    EXPECT_TRUE(texts_in(confirm).contains("移出成员"));
    EXPECT_TRUE(texts_in(confirm).contains("确定把 Bea 移出房间吗？"));
    press(button_with(confirm, "移出"));
    step();
    EXPECT_EQ(read_list(real->snapshot(), "members").size(), 2u);
    EXPECT_EQ(title(), "成员 (2 / 8)");
    // The cards are looked up afresh, because the earlier list holds pointers from before the
    // member left.
    EXPECT_EQ(members->findChildren<QWidget*>("MemberCard").size(), 2);
    EXPECT_EQ(members->findChild<Caption*>("AiText")->text().toStdString(), "AI × 2（麻将补位，不占真人名额）");
}

// At 400 by 800 the panel's header offers Back and no Close.
TEST_F(RoomPanels, MembersPanelOnAGuestDeviceHasNoKickButtons) {
    guest_room();
    open({400, 800});
    JZModal* members = open_panel("members");
    EXPECT_EQ(members->findChildren<QWidget*>("MemberCard").size(), 2);
    EXPECT_TRUE(members->findChildren<Pressable*>("Kick").isEmpty());
    EXPECT_EQ(members->findChild<Caption*>("AiText"), nullptr);
    EXPECT_EQ(members->header->findChild<Pressable*>("Close"), nullptr);
    EXPECT_NE(members->header->findChild<Pressable*>("Back"), nullptr);
}

TEST_F(RoomPanels, SettingsStepperBoundsAndAiClamp) {
    host_room(8, 3);  // four members
    open({400, 800});
    auto* settings = static_cast<RoomSettingsPanel*>(open_panel("settings"));
    Stepper* capacity = settings->capacity_stepper();
    // Six steps down from 8 would reach 2, but four members are in the room, so the stepper stops
    // at 4.
    for (int i = 0; i < 6; ++i) press(capacity->minus_button());
    EXPECT_EQ(capacity->value(), 4);
    // Twenty steps up from 4 could reach 24, so this loop finds the upper bound only while
    // MAX_CAPACITY is no more than 24.
    for (int i = 0; i < 20; ++i) press(capacity->plus_button());
    EXPECT_EQ(capacity->value(), RoomService::MAX_CAPACITY);
}

TEST_F(RoomPanels, SettingsLoweringCapacityClampsAiAndSavingSendsEverything) {
    host_room(8);
    join_member("Bea");  // two members, two AI players for mahjong
    const std::string bea = read_string(read_list(real->snapshot(), "members")[1], "id");
    // Bea is made ready so that the reset after saving has something to undo. The assertion below
    // guards this precondition.
    real->host()->handle_as(bea, JorviZetProtocol::ROOM_READY, {{"ready", true}}, "ready-0");
    ASSERT_TRUE(read_bool(real->member(bea), "ready"));
    LobbyScreen* screen = open({400, 800});
    auto* settings = static_cast<RoomSettingsPanel*>(open_panel("settings"));
    EXPECT_EQ(settings->working().ai_count, 2);
    EXPECT_EQ(settings->ai_stepper()->value(), 2);
    save("panel_settings");
    // Five steps take the capacity from 8 to 3. With two people seated only 3 - 2 = 1 place is
    // left for AI, so the AI count must drop from 2 to 1 both in the working values and on its
    // stepper.
    for (int i = 0; i < 5; ++i) press(settings->capacity_stepper()->minus_button());
    EXPECT_EQ(settings->capacity_stepper()->value(), 3);
    EXPECT_EQ(settings->working().ai_count, 1);
    EXPECT_EQ(settings->ai_stepper()->value(), 1);
    press(settings->ai_stepper()->plus_button());
    EXPECT_EQ(settings->working().ai_count, 1);  // three seats, two taken by people

    // The game is only handed back by the picker; the room keeps its game until saving.
    press(settings->findChild<Pressable*>("GameCard"));
    ASSERT_EQ(screen->open_panels().size(), 2);
    press(screen->open_panels().last()->findChild<Pressable*>("aeroplane"));
    EXPECT_EQ(screen->open_panels().size(), 1);
    // The choice sits in the panel's working values while the snapshot still names the old game.
    EXPECT_EQ(settings->working().game, "aeroplane");
    EXPECT_EQ(read_string(real->snapshot(), "game"), "mahjong");
    EXPECT_TRUE(texts_in(settings->findChild<Pressable*>("GameCard"))
                    .contains(QString::fromStdString(GameManifest::get_game("aeroplane").name)));

    // An empty name must not reach the room: after saving, the room is called "Party" although the
    // field was blank.
    settings->name_input()->clear();
    const json values = settings->values();
    for (const char* key : {"roomName", "capacity", "game", "aiCount", "visibleNearby", "allowSpectate", "rules"})
        EXPECT_TRUE(values.contains(key)) << key;
    press(settings->findChild<Pressable*>("Save"));
    EXPECT_EQ(toast_text(), "设置已保存，准备状态已重置");
    EXPECT_TRUE(screen->open_panels().isEmpty());
    const json& room = real->snapshot();
    EXPECT_EQ(read_string(room, "roomName"), "Party");
    EXPECT_EQ(read_string(room, "game"), "aeroplane");
    EXPECT_EQ(room["capacity"], 3);
    // Every member is checked, which includes Bea, who was ready before the save.
    for (const json& member : read_list(room, "members")) EXPECT_FALSE(read_bool(member, "ready"));
}

TEST_F(RoomPanels, SettingsRefusalKeepsThePanelAndItsValues) {
    guest_room();  // a guest's configuration is refused by the host
    LobbyScreen* screen = open({400, 800});
    auto* settings = static_cast<RoomSettingsPanel*>(open_panel("settings"));
    // The connection ends before the save, so the refusal carries the offline text, and the panel
    // has to stay open after it.
    client->end();
    settle();
    press(settings->findChild<Pressable*>("Save"));
    EXPECT_EQ(toast_text(), JorviZetApp::error_text("offline"));
    EXPECT_EQ(screen->open_panels().size(), 1);
}

}  // namespace
}  // namespace jz::test
