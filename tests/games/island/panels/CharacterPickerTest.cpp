// The character picker: locked and free choices, owner lines, offline presses, the layout at a
// desktop and a narrow size, and that the figures render only while the picker shows.
#include <QSignalSpy>

#include "JZSound.h"
#include "CharacterPreviews.h"
#include "IslandCharacterPicker.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_player;
using test::island_view;

// Feeds three-seat views to an IslandCharacterPicker and checks which of its six buttons are open,
// what the buttons and owner lines say, and how often figures are drawn. The previews here add to
// a counter owned by the fixture, held by reference, and return a real drawn portrait. picking()
// writes the seats' choices into a view, consume_view applies it together with the online flag,
// and frame() advances the clock that drives drawing.
class CountingPreviews : public CharacterPreviews {
public:
    explicit CountingPreviews(int& renders) : renders_(renders) {}
    QImage render(int index, qint64 now_ms) override {
        ++renders_;
        return DrawnCharacterPreviews::portrait(index, double(now_ms % 3));
    }

private:
    int& renders_;
};

class CharacterPickerTest : public test::PanelScreen {
protected:
    CharacterPickerTest() : picker(frames, std::make_unique<CountingPreviews>(renders), &screen) {
        picker.setGeometry(screen.rect());
    }
    // Seat 0 is "Ann"; `characters` are the three seats' choices.
    json picking(std::array<int, 3> characters, int self = 0) {
        // A choice of -1 means the seat has not picked yet, and a `self` of -1 makes the viewer a
        // watcher.
        json view = island_view("characters", self);
        for (size_t seat = 0; seat < 3; ++seat) view["players"][seat]["character"] = characters[seat];
        return view;
    }
    // Declared before the picker, because the previews inside the picker hold a reference to it:
    // it is set to 0 first and destroyed last.
    int renders = 0;
    IslandCharacterPicker picker;
};

TEST_F(CharacterPickerTest, WatcherWithoutSeatSeesEveryButtonDisabled) {
    picker.consume_view(picking({-1, -1, -1}, -1), true);
    EXPECT_TRUE(picker.locked());
    EXPECT_EQ(picker.status_line()->text(), "已确认角色，等待伙伴选择。AI 自动分配剩余角色。");
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(picker.button(i)->isEnabled()) << i;
}

TEST_F(CharacterPickerTest, FreeChoiceEmitsEveryPressWithItsSound) {
    QSignalSpy selected(&picker, &IslandCharacterPicker::character_selected);
    picker.consume_view(picking({-1, 4, -1}), true);
    EXPECT_EQ(picker.status_line()->text(), "选择一个角色；进入游戏后仍显示你的用户名。");
    EXPECT_FALSE(picker.button(4)->isEnabled());
    EXPECT_EQ(text_of(picker.button(4)), "已被选择");
    EXPECT_EQ(picker.owner_text(4), "Bo 已选择");
    EXPECT_EQ(picker.owner_text(0), "可选择");
    EXPECT_EQ(JZSound::press_sound(picker.button(2)), "sfx_room_ready");
    EXPECT_EQ(picker.button(2)->objectName(), "ChooseCharacter2");
    press(picker.button(2));
    // The second press is sent too: the picker does not lock itself on a press but waits for a
    // view that carries the choice.
    press(picker.button(2));
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected[1][0].toInt(), 2);
    frame();
    shot("picker");
}

TEST_F(CharacterPickerTest, OwnChoiceLocksEveryCardAndNamesAreCut) {
    json view = picking({1, 3, -1});
    view["players"][1]["name"] = "ABCDEFGHIJKLMNOPQRST";
    picker.consume_view(view, true);
    EXPECT_TRUE(picker.locked());
    EXPECT_EQ(text_of(picker.button(1)), "你已选择");
    EXPECT_EQ(text_of(picker.button(3)), "已被选择");
    EXPECT_EQ(picker.owner_text(3), "ABCDEFGHIJKL 已选择");
    // Character 0 is still free and keeps its normal label, yet it is disabled because the local
    // seat has already chosen.
    EXPECT_EQ(text_of(picker.button(0)), "选这个");
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(picker.button(i)->isEnabled()) << i;
}

TEST_F(CharacterPickerTest, OfflineNothingCanBePressed) {
    QSignalSpy selected(&picker, &IslandCharacterPicker::character_selected);
    picker.consume_view(picking({-1, -1, -1}), false);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(picker.button(i)->isEnabled());
        // Pressing goes through the disabled buttons as well, to show that no signal leaves them.
        press(picker.button(i));
    }
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(CharacterPickerTest, LayoutAtDesktopAndNarrowWidths) {
    picker.consume_view(picking({-1, -1, -1}), true);
    EXPECT_EQ(picker.box_rect(), QRect(364, 88, 740, 610));
    EXPECT_EQ(picker.columns(), 3);
    EXPECT_FALSE(picker.takes_all_input());
    // The mask equals the box, so mouse input outside it goes to whatever lies beneath.
    EXPECT_EQ(picker.mask().boundingRect(), QRect(364, 88, 740, 610));
    resize(&picker, {600, 800});
    // On a narrow screen the box takes the width less 12 on either side: 600 − 24 = 576.
    EXPECT_EQ(picker.box_rect(), QRect(12, 88, 576, 610));
    EXPECT_EQ(picker.columns(), 2);
    resize(&picker, {844, 390});
    EXPECT_EQ(picker.box_rect().size(), QSize(624, 282));
    frame();
    shot("picker_phone");
    I18n::set_locale("en");
    picker.consume_view(picking({-1, 4, -1}), true);
    frame();
    shot("picker_phone_en");
    resize(&picker, {1280, 720});
    shot("picker_en");
}

TEST_F(CharacterPickerTest, FiguresRenderEveryFrameOnlyWhileShown) {
    frame();
    EXPECT_EQ(renders, 0);
    picker.consume_view(picking({-1, -1, -1}), true);
    frame();
    frame();
    // Six figures over two frames give 12. The frame before the first view added none, and after
    // the roll view hides the picker the count stays at 12.
    EXPECT_EQ(renders, 12);
    picker.consume_view(island_view("roll"), true);
    EXPECT_TRUE(picker.isHidden());
    frame();
    EXPECT_EQ(renders, 12);
}

TEST_F(CharacterPickerTest, UntrustedCharactersAreIgnored) {
    json view = picking({-1, -1, -1});
    // A number out of range, a digit sent as text and a player that is not an object must each be
    // skipped. If "2" were converted, button 2 would be disabled.
    view["players"][1]["character"] = 99;
    view["players"][2]["character"] = "2";
    view["players"].push_back(42);
    picker.consume_view(view, true);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(picker.button(i)->isEnabled()) << i;
}

}  // namespace
}  // namespace jz
