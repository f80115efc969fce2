// The setup card over the mahjong table before the first deal: what host and guests see, the whole
// option record every edit sends, the rows the next view brings, refusals, and the card's fit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "I18nService.h"
#include "MahjongVariants.h"
#include "HandTile.h"
#include "MahjongSetupPanel.h"
#include "MahjongTableView.h"
#include "MatchTableLink.h"
#include "ScreenFixture.h"
#include "TableSamples.h"
#include "AvatarView.h"
#include "Caption.h"
#include "Pressable.h"
#include "Toggle.h"

namespace jz {
namespace {

using test::settle;

// Builds a view of the phase before the first deal, with the caller's options passed on unchanged,
// so a test can send a partial record such as a variant alone. Since self is the receiver's own
// seat, the seat chips can be checked from another seat than 0.
json setup_view(json options, int self = 0) {
    return {{"setup", true},       {"selfSeat", self}, {"seats", test::seats_summary()},
            {"options", options}, {"decisionId", 1},  {"version", 3}};
}

// The search goes through all levels below the widget and also takes in hidden captions, so a
// match proves that the text was built, not that it can be seen on the screen.
std::vector<QString> texts_in(const QWidget* widget) {
    std::vector<QString> texts;
    for (const Caption* caption : widget->findChildren<Caption*>()) texts.push_back(caption->text());
    return texts;
}

// The whole caption must be equal to the text; a caption that merely contains it does not count.
bool shows(const QWidget* widget, const QString& text) {
    for (const QString& shown : texts_in(widget))
        if (shown == text) return true;
    return false;
}

// The screen of member "m-2" over a fake link or the host's real match, with the panel it shows.
template <typename Link>
class SetupScreen {
public:
    // The locale is set before the screen is built because the tests compare Chinese captions.
    // After the screen is shown one frame is run, so a test starts from a screen that has already
    // been through a frame.
    explicit SetupScreen(QSize size = {1280, 720}) : frames(clock) {
        I18n::set_locale("zh_CN");
        screen = std::make_unique<MahjongTableView>(link, frames);
        screen->resize(size);
        screen->show();
        frames.frame();
    }
    // The screen was built over link and frames, so it goes first, while both still exist.
    // HandTile::wildcard is static and would carry over into the next test, hence the return to
    // -1.
    ~SetupScreen() {
        screen.reset();
        settle();
        HandTile::wildcard = -1;
    }

    // Asks the screen afresh on every call, because a new view can replace the panel and the deal
    // takes it away. A pointer kept across a press or a sent view may be stale.
    MahjongSetupPanel* panel() const { return screen->setup_panel(); }
    // Finds the panel's descendants by object name and leaves out those hidden themselves. A
    // widget inside a hidden parent still counts, since isHidden looks at the widget's own state.
    // Without a panel the result is empty, so size checks fail plainly instead of crashing.
    template <typename W = QWidget>
    std::vector<W*> all(const char* name) const {
        std::vector<W*> found;
        if (!panel()) return found;
        for (W* w : panel()->template findChildren<W*>(QString::fromLatin1(name)))
            if (!w->isHidden()) found.push_back(w);
        return found;
    }
    // Picks one of several widgets that share an object name by a dynamic property: "SetupChoice"
    // with "value" 30 is the 30 second choice. The first match wins, and null means that no shown
    // widget has that value.
    template <typename W = QWidget>
    W* with(const char* name, const char* property, const QVariant& value) const {
        for (W* w : all<W>(name))
            if (w->property(property) == value) return w;
        return nullptr;
    }
    QWidget* row(const char* key) const { return with("SetupOption", "key", QString::fromLatin1(key)); }
    // The keys keep the order in which the rows are found, so comparing them with a list checks
    // the order of the rows as well as which ones are there.
    std::vector<std::string> row_keys() const {
        std::vector<std::string> keys;
        for (QWidget* w : all("SetupOption")) keys.push_back(w->property("key").toString().toStdString());
        return keys;
    }
    // Null both when the row is absent and when it holds no toggle; press reports either as a
    // failed assertion.
    Toggle* toggle(const char* key) const { return row(key) ? row(key)->template findChild<Toggle*>() : nullptr; }
    // The assertion leaves only this helper, so after a null button the test itself goes on.
    // Settling after the click lets the answer to it arrive before the next check.
    void press(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }

    I18nService i18n;
    ManualClock clock;
    // Built from clock, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    FrameClock frames;
    Link link;
    std::unique_ptr<MahjongTableView> screen;
};

using FakeScreen = SetupScreen<test::FakeTableLink>;

class MatchScreen : public SetupScreen<test::MatchTableLink> {
public:
    // The base constructor has already built the screen, so the match's first view can be passed
    // on here and the tests find a panel at once.
    MatchScreen() {
        link.pass_view();
        settle();
    }
};

TEST(SetupPanel, AGuestSeesEveryControlDisabledAndTheWaitingLine) {
    FakeScreen s;
    s.link.host = false;
    s.link.send(setup_view({{"variant", "standard"}, {"timer", true}}));
    settle();
    ASSERT_NE(s.panel(), nullptr);
    EXPECT_FALSE(s.panel()->editable());
    EXPECT_EQ(s.all<Pressable>("SetupVariant").size(), 2u);
    for (const char* name : {"SetupVariant", "SetupChoice", "SetupToggle"})
        for (QWidget* control : s.all(name)) {
            EXPECT_FALSE(control->isEnabled()) << name;
            EXPECT_NE(control->cursor().shape(), Qt::PointingHandCursor) << name;
        }
    // The time limit row is made of choices, not of a toggle, so the timer and the seven pairs
    // rule give the two toggles.
    EXPECT_EQ(s.all("SetupToggle").size(), 2u);  // "出牌倒计时" and "七对胡牌"
    EXPECT_EQ(s.all("SetupChoice").size(), 3u);
    EXPECT_TRUE(s.all("SetupBegin").empty());
    ASSERT_EQ(s.all("SetupWaiting").size(), 1u);
    EXPECT_TRUE(shows(s.all("SetupWaiting")[0], "等待房主开始发牌…"));
    EXPECT_TRUE(shows(s.panel(), "房主正在设置玩法，开始后自动发牌"));
    // Pictures are saved only when JZ_SHOTS is set; the relative name puts them in the working
    // directory.
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) s.screen->grab().save(QStringLiteral("mahjong_setup_guest.png"));
    // A click on a disabled button does nothing in Qt, so the empty command list below shows that
    // a guest's card sends nothing.
    s.with<Pressable>("SetupVariant", "variant", "dongbei")->click();
    s.toggle("timer")->click();
    settle();
    EXPECT_TRUE(s.link.commands.empty());
}

TEST(SetupPanel, TheHostsEditsSendTheWholeRecordAndTheNextViewShowsTheirRows) {
    MatchScreen s;
    ASSERT_NE(s.panel(), nullptr);
    EXPECT_TRUE(shows(s.panel(), "房主选择玩法和规则，确认后开始发牌"));
    EXPECT_EQ(s.row_keys(), (std::vector<std::string>{"timer", "turnSeconds", "sevenPairs"}));
    EXPECT_TRUE(shows(s.all("SetupRules").at(0), "标准麻将 规则"));

    s.press(s.with<Pressable>("SetupVariant", "variant", "dongbei"));
    ASSERT_EQ(s.link.configs.size(), 1u);
    const json sent = s.link.configs.back();
    // Only the variant was changed, yet all five options go out, even sevenPairs, which has no row
    // under the new variant.
    EXPECT_EQ(sent.size(), 5u);
    for (const char* key : {"variant", "timer", "turnSeconds", "sevenPairs", "hun"}) EXPECT_TRUE(sent.contains(key)) << key;
    EXPECT_EQ(sent["variant"], "dongbei");
    ASSERT_NE(s.panel(), nullptr);  // built anew from the driver's next view
    EXPECT_EQ(s.row_keys(), (std::vector<std::string>{"timer", "turnSeconds", "hun"}));
    EXPECT_TRUE(s.with("SetupVariant", "variant", "dongbei")->property("selected").toBool());
    QWidget* rules = s.all("SetupRules").at(0);
    EXPECT_TRUE(shows(rules, "东北麻将 规则"));
    EXPECT_TRUE(shows(rules, "·  三色全：万、筒、条都要有"));

    // The time limit goes with the timer and comes back with the value last chosen.
    s.press(s.with<Pressable>("SetupChoice", "value", 30));
    EXPECT_TRUE(s.with("SetupChoice", "value", 30)->property("selected").toBool());
    s.press(s.toggle("timer"));
    EXPECT_EQ(s.link.configs.back()["timer"], false);
    EXPECT_EQ(s.row_keys(), (std::vector<std::string>{"timer", "hun"}));
    EXPECT_FALSE(s.toggle("timer")->is_on());
    s.press(s.toggle("timer"));
    EXPECT_EQ(s.row_keys(), (std::vector<std::string>{"timer", "turnSeconds", "hun"}));
    EXPECT_TRUE(s.with("SetupChoice", "value", 30)->property("selected").toBool());

    // The card already chosen sends the same options again.
    const json before = s.link.match.options();
    s.press(s.with<Pressable>("SetupVariant", "variant", "dongbei"));
    EXPECT_EQ(s.link.configs.back(), before);
    EXPECT_TRUE(s.screen->toast_text().isEmpty());
}

TEST(SetupPanel, AChangeAfterTheFirstDealIsRefusedOnTheTableScreensToast) {
    MatchScreen s;
    // The match is started directly, past the link, so the screen still shows the setup card while
    // the match is already under way. The press below therefore sends an edit that comes too late.
    ASSERT_TRUE(read_bool(s.link.match.begin(0, 2), "ok"));  // the deal's view is still on its way
    s.press(s.with<Pressable>("SetupVariant", "variant", "dongbei"));
    EXPECT_EQ(s.screen->toast_text(), "error:game_in_progress");
}

TEST(SetupPanel, TheOverlayCoversTheTableUnderTheInfoLineAndDealsOnBegin) {
    MatchScreen s;
    QWidget* dim = s.screen->setup_dimmer();
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(s.panel(), nullptr);
    EXPECT_EQ(dim->geometry(), s.screen->rect());
    EXPECT_EQ(s.panel()->face().width(), MahjongSetupPanel::MAX_WIDTH);
    EXPECT_EQ(s.panel()->face().center(), s.screen->rect().center());
    // Bottom to top: the dimmer, the panel, the info line and the menu button.
    const QObjectList& order = s.screen->children();
    EXPECT_LT(order.indexOf(dim), order.indexOf(s.panel()));
    EXPECT_LT(order.indexOf(s.panel()), order.indexOf(s.screen->info_line()));
    EXPECT_LT(order.indexOf(s.panel()), order.indexOf(s.screen->menu_button()));
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) s.screen->grab().save(QStringLiteral("mahjong_setup_overlay.png"));

    s.press(s.all<Pressable>("SetupBegin").at(0));
    EXPECT_EQ(s.link.commands.back(), "mj_begin");
    // The answer to the begin command has replaced the setup view, and the card and its dimmer
    // must both be gone while the deal runs.
    EXPECT_FALSE(read_bool(s.screen->view(), "setup"));
    EXPECT_TRUE(s.screen->dealing());
    EXPECT_EQ(s.screen->setup_panel(), nullptr);
    EXPECT_EQ(s.screen->setup_dimmer(), nullptr);
}

TEST(SetupPanel, TheChipsReadYouFirstAndShowAIsByTheirPicture) {
    FakeScreen s;
    s.link.send(setup_view({{"variant", "standard"}}, 2));  // wire seat 2 is "Leo"
    settle();
    const auto chips = s.all("SetupChip");
    ASSERT_EQ(chips.size(), 4u);
    // The receiver's chip comes first and reads "你" in place of the name Leo.
    const std::vector<QString> names{"你", "AI 2", "Maya", "AI 1"};
    const std::vector<bool> ai{false, true, false, true};
    for (size_t i = 0; i < chips.size(); ++i) {
        EXPECT_TRUE(shows(chips[i], names[i])) << i;
        AvatarView* avatar = chips[i]->findChild<AvatarView*>();
        // A member's chip holds an AvatarView and an AI's chip has none, so its absence must agree
        // with the table above.
        EXPECT_EQ(avatar == nullptr, ai[i]) << i;
        if (avatar)  // the room's current avatar of the member, not the seat's own
            EXPECT_EQ(avatar->picture().toImage(), AvatarView::texture_for("C05").toImage()) << i;
    }
    const QImage ai_chip = chips[1]->grab().toImage();
    // Samples one pixel in the middle of the chip's width, two pixels below its top edge, where an
    // AI's chip must show this light blue.
    EXPECT_EQ(ai_chip.pixelColor(ai_chip.width() / 2, 2), QColor(0xcf, 0xe6, 0xff));
}

TEST(SetupPanel, ASetupFormOfTheWrongShapeShowsTheDefaultsOrIsDropped) {
    FakeScreen s;
    json odd_seats = test::seats_summary();
    // The seats go wrong in different ways: fields of the wrong type, a name of 5000 characters,
    // and a record with no fields at all.
    odd_seats[0] = {{"kind", 5}, {"name", json::array()}, {"memberId", 9}, {"avatarData", "////"}};
    odd_seats[1]["name"] = std::string(5000, 'x');
    odd_seats[2] = json::object();
    // The first form has options that are no record; the second has a record whose fields are of
    // the wrong type or, like 1e300, far beyond the range of an integer.
    const json forms[] = {
        {{"setup", true}, {"selfSeat", 0}, {"options", "standard"}},
        {{"setup", true}, {"selfSeat", 1}, {"seats", odd_seats},
         {"options", {{"variant", 7}, {"timer", "yes"}, {"turnSeconds", 1e300}, {"hun", nullptr}}}},
    };
    for (const json& form : forms) {
        s.link.send(form);
        settle();
        ASSERT_NE(s.panel(), nullptr);
        // One bad field does not leave a half-filled record: the options come out equal to the
        // defaults as a whole.
        EXPECT_EQ(s.panel()->options(), MahjongVariants::defaults());
        EXPECT_EQ(s.row_keys(), (std::vector<std::string>{"timer", "turnSeconds", "sevenPairs"}));
    }
    EXPECT_EQ(s.all("SetupChip").size(), 4u);
    s.link.send({{"setup", true}, {"selfSeat", 0}, {"seats", {1, 2, 3, 4}}});  // dropped: seats that are no records
    settle();
    // The card of the form before stays up, so its four chips are still there.
    EXPECT_EQ(s.all("SetupChip").size(), 4u);
}

TEST(SetupPanel, TheCardFitsSmallAndWideScreens) {
    struct Case {
        QSize screen;
        int width;
        bool scrolls;
    };
    // On the 640 pixel screen the card gives way to 592, which leaves 48 pixels or 24 on each
    // side; the two wider screens both give 860. Only the low screen needs to scroll.
    for (const Case& c : {Case{{640, 300}, 592, true}, Case{{1024, 600}, 860, false}, Case{{1920, 1080}, 860, false}}) {
        FakeScreen s(c.screen);
        s.link.send(setup_view({{"variant", "dongbei"}}));
        settle();
        if (qEnvironmentVariableIsSet("JZ_SHOTS"))
            s.screen->grab().save(QStringLiteral("mahjong_setup_%1.png").arg(c.screen.width()));
        ASSERT_NE(s.panel(), nullptr);
        const QRect face = s.panel()->face();
        EXPECT_EQ(face.width(), c.width) << c.screen.width();
        EXPECT_GE(s.panel()->body()->height(), MahjongSetupPanel::MIN_BODY) << c.screen.width();
        EXPECT_EQ(s.panel()->body()->verticalScrollBar()->maximum() > 0, c.scrolls) << c.screen.width();
        // QRect::center rounds down for even widths: a 592 pixel face starting at 24 ends at 615,
        // so its centre is 319 against 320. One pixel of difference is therefore allowed.
        EXPECT_LE(std::abs(face.center().x() - c.screen.width() / 2), 1);
        // A card that does not scroll must leave 40 pixels of the height free, so at most 560 on
        // the 600 pixel screen.
        if (!c.scrolls) EXPECT_LE(face.height(), c.screen.height() - 40);
    }
}

}  // namespace
}  // namespace jz
