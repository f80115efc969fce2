// The backpack: when it opens and closes, the item cards, the remote dice's step buttons, plot
// targets chosen in the list or on the board, the two-step discard, offline and waiting, and
// rebuilding only when what it shows changed.
#include <QSignalSpy>

#include "FakeItemPictures.h"
#include "IslandInventoryPanel.h"
#include "PanelScreen.h"
#include "Toggle.h"

namespace jz {
namespace {

using test::island_view;

// Opens an IslandInventoryPanel on hand-made backpacks and follows an item from its card through
// choosing a target to the submitted signal. item() builds one entry, dice_targets() and
// plot_targets() fill its target list, and backpack() wraps the items into a view. Pressing Use
// selects an item and lists its targets. A target button or choose_property() then submits, and a
// successful submission closes the panel. Views passed to consume_view may drop the selection,
// disable buttons or close the panel. Signal spies show what would be sent: the action, the item
// id, the kind of target and its value.
json item(const std::string& id, const std::string& type, bool available = true, json targets = json::array()) {
    return {{"id", id}, {"type", type}, {"available", available}, {"reason", available ? "" : "本回合已使用道具"},
            {"discardAvailable", true}, {"targets", targets}};
}

// The three targets describe their landing in different ways: a format with arguments, a finished
// text and a bare rent. For this item the id is the number of steps.
json dice_targets() {
    return json::array({{{"id", 2}, {"name", "珊瑚湾"}, {"landingMessage", {{"source", "预计租金 %d"}, {"args", {30}}}}},
                        {{"id", 3}, {"name", "珊瑚湾"}, {"landingSummary", "无主地产"}},
                        {{"id", 4}, {"name", "珊瑚湾"}, {"rent", 45}}});
}

json plot_targets() {
    // Only the second plot is shielded, so its label gets the extra note and the first one shows
    // the plain form.
    return json::array({{{"id", 5}, {"name", "珊瑚湾"}}, {{"id", 8}, {"name", "椰林"}, {"shielded", true}}});
}

json backpack(json items, json extra = json::object()) {
    json view = island_view("roll", 0, {{"selfInventory", items}});
    // Extra keys replace those of the basic view, so a test can also change the seat, the turn or
    // the match.
    for (auto& [key, value] : extra.items()) view[key] = value;
    return view;
}

class InventoryPanelTest : public test::PanelScreen {
protected:
    InventoryPanelTest()
        : pictures(std::make_shared<test::FakeItemPictures>()), panel(true, pictures, &screen) {
        panel.setGeometry(screen.rect());
    }
    // Hidden matches are passed over and null means that nothing is showing, which lets tests
    // check that a card or button is absent. Look buttons up again after a press or a view,
    // because the rows may have been rebuilt.
    template <typename W = Pressable>
    W* find(const QString& name) const {
        QCoreApplication::processEvents();  // new rows show on the next turn of the event loop
        for (W* w : panel.findChildren<W*>(name))
            if (!w->isHidden()) return w;
        return nullptr;
    }
    std::shared_ptr<test::FakeItemPictures> pictures;
    IslandInventoryPanel panel;
};

TEST_F(InventoryPanelTest, OpensOnlyWithASeatOutsideTheOpeningPhases) {
    for (const char* phase : {"setup", "characters"}) {
        panel.open_for(island_view(phase));
        EXPECT_TRUE(panel.isHidden()) << phase;
    }
    panel.open_for(island_view("roll", -1));
    EXPECT_TRUE(panel.isHidden());
    panel.open_for(island_view("finished"));
    EXPECT_TRUE(panel.isHidden());

    // The panel is opened anew for each closing view: the match has ended, another match has
    // begun, or the viewer no longer has a seat.
    for (json closing : {island_view("finished"), island_view("roll", 0, {{"matchId", "m2"}}), island_view("roll", -1)}) {
        panel.open_for(island_view("roll"));
        ASSERT_TRUE(panel.isVisible());
        panel.consume_view(closing);
        EXPECT_TRUE(panel.isHidden());
    }
}

TEST_F(InventoryPanelTest, CardsListKnownItemsWithTheirTexts) {
    // The fifth type is unknown to the panel. It still counts in the title, hence 5 / 4, but gets
    // no card and no picture, so four pictures are asked for.
    json items = json::array({item("item-1", "remote_dice"), item("item-2", "rent_waiver", false),
                              item("item-3", "shield"), item("item-4", "build_coupon"), item("item-5", "jetpack")});
    panel.open_for(backpack(items));
    EXPECT_EQ(panel.title()->text(), "背包 5 / 4");
    EXPECT_TRUE(find<QWidget>("Inventory_item-1"));
    EXPECT_FALSE(find<QWidget>("Inventory_item-5"));
    QWidget* card = find<QWidget>("Inventory_item-2");
    ASSERT_TRUE(card);
    QStringList lines;
    for (Caption* c : card->findChildren<Caption*>()) lines << c->text();
    // Only the first three captions are compared: the name with its uses, the description and the
    // host's reason why the item cannot be used.
    EXPECT_EQ(lines.mid(0, 3), QStringList({"免租券 · 1 次", "激活后免除下一次正数租金；不抵事件费用。", "本回合已使用道具"}));
    EXPECT_FALSE(find("Use_rent_waiver")->isEnabled());
    EXPECT_DOUBLE_EQ(find("Use_rent_waiver")->opacity(), 0.42);
    EXPECT_EQ(pictures->asked.size(), 4u);
    shot("inventory");

    // Removing the unknown item brings the count down to 4 / 4.
    items.erase(items.begin() + 4);
    panel.consume_view(backpack(items));
    EXPECT_EQ(panel.title()->text(), "背包 4 / 4");
}

TEST_F(InventoryPanelTest, EmptyBackpackShowsTheLineTheDeliveryAndTheSwitch) {
    QSignalSpy delivery(&panel, &IslandInventoryPanel::delivery_requested);
    QSignalSpy auto_end(&panel, &IslandInventoryPanel::auto_end_changed);
    // With an empty supply object the delivery line falls back to turn 4. A later view that names
    // turn 8 replaces it.
    panel.open_for(backpack(json::array(), {{"selfSupply", json::object()}}));
    EXPECT_EQ(panel.title()->text(), "背包 0 / 4");
    bool empty_line = false;
    for (Caption* c : panel.body()->findChildren<Caption*>())
        empty_line |= c->text() == "背包空空，可在商店或配送采购，也可落在礼物格获得道具。";
    EXPECT_TRUE(empty_line);
    EXPECT_EQ(test::PanelScreen::text_of(panel.delivery_button()), "下一次配送：第 4 个个人回合");
    EXPECT_FALSE(panel.delivery_button()->isEnabled());
    EXPECT_TRUE(panel.auto_end_switch()->is_on());
    // The switch starts on, so one press reports false.
    press(panel.auto_end_switch());
    ASSERT_EQ(auto_end.count(), 1);
    EXPECT_FALSE(auto_end[0][0].toBool());

    // An open delivery takes precedence: the button offers shopping although a next turn is given
    // as well.
    panel.consume_view(backpack(json::array(), {{"selfSupply", {{"deliveryAvailable", true}, {"nextDeliveryTurn", 8}}}}));
    EXPECT_EQ(test::PanelScreen::text_of(panel.delivery_button()), "配送开放 · 掷骰前选购");
    press(panel.delivery_button());
    EXPECT_EQ(delivery.count(), 1);
    panel.consume_view(backpack(json::array(), {{"selfSupply", {{"deliveryAvailable", false}, {"nextDeliveryTurn", 8}}}}));
    EXPECT_EQ(test::PanelScreen::text_of(panel.delivery_button()), "下一次配送：第 8 个个人回合");
}

TEST_F(InventoryPanelTest, RemoteDiceOffersOneTallButtonPerStepCount) {
    QSignalSpy submitted(&panel, &IslandInventoryPanel::submitted);
    panel.open_for(backpack(json::array({item("item-1", "remote_dice", true, dice_targets())})));
    press(find("Use_remote_dice"));
    EXPECT_EQ(panel.selected(), "item-1");
    EXPECT_EQ(panel.status_line()->text(), "遥控骰子 · 请选择目标；提交前可取消");
    // Targets 2 and 4 end in the same kind of line, one filled from the format and its argument
    // 30, the other made from the rent of 45. Target 3 shows its text as it came.
    const std::vector<std::pair<QString, QString>> expected = {
        {"Target_2", "使用并前进 · 2 步 → 珊瑚湾\n预计租金 30"},
        {"Target_3", "使用并前进 · 3 步 → 珊瑚湾\n无主地产"},
        {"Target_4", "使用并前进 · 4 步 → 珊瑚湾\n预计租金 45"}};
    for (const auto& [name, text] : expected) {
        Pressable* button = find(name);
        ASSERT_TRUE(button) << name.toStdString();
        EXPECT_EQ(text_of(button), text);
        EXPECT_EQ(button->height(), 90);
    }
    shot("inventory_dice");
    // Choosing a target submits at once, without another confirmation, and closes the panel.
    press(find("Target_3"));
    ASSERT_EQ(submitted.count(), 1);
    EXPECT_EQ(submitted[0], QVariantList({"use_item", "item-1", "steps", 3}));
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(InventoryPanelTest, SelfItemsConfirmAndSubmitTheLocalSeat) {
    QSignalSpy submitted(&panel, &IslandInventoryPanel::submitted);
    panel.open_for(backpack(json::array({item("item-7", "shield", true, json::array({{{"id", 0}, {"name", "自己"}}}))})));
    press(find("Use_shield"));
    // An item used on oneself still takes a second press, but the button names the item, not the
    // target "自己".
    EXPECT_EQ(text_of(find("Target_0")), "确认激活 · 酷噜护盾");
    press(find("Target_0"));
    ASSERT_EQ(submitted.count(), 1);
    EXPECT_EQ(submitted[0], QVariantList({"use_item", "item-7", "self", 0}));
}

TEST_F(InventoryPanelTest, PlotTargetsRingTheBoardAndMoveThePanelAside) {
    QSignalSpy targets(&panel, &IslandInventoryPanel::targets_changed);
    QSignalSpy submitted(&panel, &IslandInventoryPanel::submitted);
    json view = backpack(json::array({item("item-3", "roadblock", true, plot_targets())}));
    panel.open_for(view);
    // Before an item is selected the panel is modal and centred: (1280 − 620) / 2 = 330 and (720 −
    // 660) / 2 = 30.
    EXPECT_TRUE(panel.takes_all_input());
    EXPECT_EQ(panel.box_rect(), QRect(330, 30, 620, 660));
    EXPECT_FALSE(panel.selecting_property());
    press(find("Use_roadblock"));
    EXPECT_TRUE(panel.selecting_property());
    // The ids of the listed plots go out in list order, so that the board can ring those cells.
    EXPECT_EQ(targets.last()[0].value<QList<int>>(), QList<int>({5, 8}));
    EXPECT_EQ(text_of(find("Target_5")), "珊瑚湾 · 第 5 格");
    EXPECT_EQ(text_of(find("Target_8")), "椰林 · 第 8 格 · 护盾保护");
    // While a plot is being chosen the board has to stay usable. The panel therefore lets input
    // through, dims the screen only slightly and moves to the right edge in a narrower box.
    EXPECT_FALSE(panel.takes_all_input());
    EXPECT_NEAR(panel.shade().alphaF(), 0.10, 0.01);
    EXPECT_EQ(panel.box_rect(), QRect(1280 - 12 - 450, 30, 450, 660));
    shot("inventory_targets");

    // Cell 6 is not among the targets 5 and 8, so the choice is refused, nothing is sent and the
    // panel stays open.
    EXPECT_FALSE(panel.choose_property(6));
    EXPECT_EQ(submitted.count(), 0);
    // A choice on the board submits the same data as the button in the list would.
    EXPECT_TRUE(panel.choose_property(8));
    ASSERT_EQ(submitted.count(), 1);
    EXPECT_EQ(submitted[0], QVariantList({"use_item", "item-3", "property", 8}));
    EXPECT_TRUE(panel.isHidden());
    // An empty list tells the board to remove its rings. With the panel closed, even the valid
    // plot 5 is refused.
    EXPECT_TRUE(targets.last()[0].value<QList<int>>().isEmpty());
    EXPECT_FALSE(panel.choose_property(5));
}

TEST_F(InventoryPanelTest, NewTurnOrPhaseOrCancelDropsTheSelection) {
    QSignalSpy targets(&panel, &IslandInventoryPanel::targets_changed);
    json view = backpack(json::array({item("item-3", "roadblock", true, plot_targets())}));
    panel.open_for(view);
    press(find("Use_roadblock"));
    json next = view;
    // The items stay the same, so the new turn alone drops the selection, clears the rings and
    // brings the cards back.
    next["turnId"] = 2;
    panel.consume_view(next);
    EXPECT_EQ(panel.selected(), "");
    EXPECT_TRUE(targets.last()[0].value<QList<int>>().isEmpty());
    EXPECT_TRUE(find("Use_roadblock"));
    EXPECT_TRUE(panel.takes_all_input());

    press(find("Use_roadblock"));
    // This view keeps turn 2, which the panel has already seen, so only the phase differs.
    next["phase"] = "end";
    panel.consume_view(next);
    EXPECT_EQ(panel.selected(), "");

    press(find("Use_roadblock"));
    press(find("CancelItemTarget"));
    EXPECT_EQ(panel.selected(), "");
    EXPECT_TRUE(targets.last()[0].value<QList<int>>().isEmpty());
}

TEST_F(InventoryPanelTest, DiscardAsksOnceMoreAndSubmitsTheSelfSeat) {
    QSignalSpy submitted(&panel, &IslandInventoryPanel::submitted);
    // Seat 1 is used because the submitted value must be the local seat. With seat 0 a fixed zero
    // would pass unnoticed.
    json view = backpack(json::array({item("item-2", "roadblock")}), {{"selfSeat", 1}, {"currentSeat", 1}});
    panel.open_for(view);
    press(find("Discard_item-2"));
    EXPECT_EQ(panel.confirm_discard(), "item-2");
    EXPECT_EQ(text_of(find("ConfirmDiscard")), "确认丢弃 · 无返款");
    // Cancelling returns to the normal state without sending anything, so the next discard has to
    // be confirmed from the start.
    press(find("CancelDiscard"));
    EXPECT_EQ(panel.confirm_discard(), "");
    EXPECT_EQ(submitted.count(), 0);
    press(find("Discard_item-2"));
    press(find("ConfirmDiscard"));
    ASSERT_EQ(submitted.count(), 1);
    EXPECT_EQ(submitted[0], QVariantList({"discard_item", "item-2", "self", 1}));
}

TEST_F(InventoryPanelTest, OfflineNothingSubmitsAndTargetListsKeepTheirPrompt) {
    QSignalSpy submitted(&panel, &IslandInventoryPanel::submitted);
    json view = backpack(json::array({item("item-3", "roadblock", true, plot_targets())}));
    panel.open_for(view, false);
    EXPECT_EQ(panel.status_line()->text(), "连接已断开，重连后才能操作");
    EXPECT_FALSE(find("Use_roadblock")->isEnabled());
    EXPECT_FALSE(find("Discard_item-3")->isEnabled());
    panel.consume_view(view, true);
    press(find("Use_roadblock"));
    // The connection is lost after the item was selected. The selection and its prompt remain, but
    // the target buttons are disabled and a choice on the board is refused too.
    panel.consume_view(view, false);
    EXPECT_EQ(panel.status_line()->text(), "路障 · 请选择目标；提交前可取消");
    EXPECT_FALSE(find("Target_5")->isEnabled());
    EXPECT_DOUBLE_EQ(find("Target_5")->opacity(), 0.45);
    EXPECT_FALSE(panel.choose_property(5));
    EXPECT_EQ(submitted.count(), 0);
}

TEST_F(InventoryPanelTest, RebuildsOnlyWhenWhatItShowsChanged) {
    json view = backpack(json::array({item("item-1", "remote_dice", true, dice_targets())}));
    panel.open_for(view);
    const int built = panel.rebuild_count();
    json same = view;
    // Version, remaining time and logs change often and are not shown here, so they must not cause
    // a rebuild.
    same["version"] = 9;
    same["remainingMs"] = 1234;
    same["logs"] = {"x"};
    panel.consume_view(same);
    EXPECT_EQ(panel.rebuild_count(), built);
    // Each round changes one key the panel depends on and expects exactly one rebuild. The return
    // to `same` at the end of the round may rebuild too, which is why `before` is read inside the
    // loop.
    for (const char* key : {"selfInventory", "selfSupply", "turnId", "phase"}) {
        json changed = same;
        changed[key] = key == std::string("phase") ? json("end")
                       : key == std::string("turnId") ? json(7)
                       : key == std::string("selfSupply") ? json{{"deliveryAvailable", true}}
                                                           : json::array();
        const int before = panel.rebuild_count();
        panel.consume_view(changed);
        EXPECT_EQ(panel.rebuild_count(), before + 1) << key;
        panel.consume_view(same);
    }
    const int before = panel.rebuild_count();
    // The online flag is not part of the view, yet it changes what can be pressed and therefore
    // counts as a change.
    panel.consume_view(same, false);
    EXPECT_EQ(panel.rebuild_count(), before + 1);
}

TEST_F(InventoryPanelTest, UntrustedInventoryNeverBreaksThePanel) {
    // A bare number, an empty object and an item with a numeric id are dropped and not counted,
    // which leaves 1 / 4. Among the targets, 7, the text id "x" and the fraction 3.5 are dropped,
    // so Target_9 is the only button.
    json items = json::array({42, json::object(), {{"id", 5}, {"type", "shield"}},
                              item("item-1", "roadblock", true, json::array({7, {{"id", "x"}}, {{"id", 3.5}}, {{"id", 9}}}))});
    panel.open_for(backpack(items, {{"selfSupply", {{"nextDeliveryTurn", "soon"}}}}));
    EXPECT_EQ(panel.title()->text(), "背包 1 / 4");
    press(find("Use_roadblock"));
    EXPECT_TRUE(find("Target_9"));
    EXPECT_EQ(panel.findChildren<Pressable*>(QRegularExpression("^Target_")).size(), 1);
}

TEST_F(InventoryPanelTest, LanguageAndPhoneShots) {
    json items = json::array({item("item-1", "remote_dice"), item("item-2", "demolition", false)});
    panel.open_for(backpack(items));
    resize(&panel, {844, 390});
    // The width stays 620 and is centred, (844 − 620) / 2 = 112, and the height becomes 390 − 2 ×
    // 16 = 358.
    EXPECT_EQ(panel.box_rect(), QRect(112, 16, 620, 358));
    shot("inventory_phone");
    I18n::set_locale("en");
    // Rebuilds the rows directly, so that the shot shows them in the new language without another
    // view.
    panel.render();
    shot("inventory_phone_en");
    resize(&panel, {1280, 720});
    shot("inventory_en");
}

}  // namespace
}  // namespace jz
