/*
 * Checks the translation service against a small catalogue whose keys are the Chinese source
 * texts. The fixture holds a service object, and the static calls under test find it as the
 * current instance. The locale belongs to the static state, so it is reset around every fixture
 * test. Messages are JSON values with a source and arguments, which render() checks, translates
 * and fills, going down into nested messages up to a fixed depth. Plain lookups fall back to the
 * source text, while a message that cannot be rendered becomes an empty string.
 */
#include "I18n.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using jz::I18n;
using jz::json;

// Several entries are there for their defects: one translation has lost a placeholder, one is
// empty, and the last takes thirteen arguments, more than a message may have. "%s %d" translates
// to itself, so that a place name and its number can be rendered as a message.
const char* const TEST_CATALOGUE = R"({
  "你好": "Hello",
  "你好 %s": "Hello %s",
  "%s %d": "%s %d",
  "第 %d 名": "No. %d",
  "%d%% 完成": "%d%% done",
  "得分 %05.1f": "Score %05.1f",
  "%s 给 %s": "%s gives %s",
  "错位 %s %d": "broken %d",
  "空": "",
  "满分 100%%": "Full marks 100%%",
  "码头": "Pier",
  "海岛伙伴 %d": "Island Buddy %d",
  "杠×%d": "Kong ×%d",
  "自摸": "Self-drawn",
  "十三个 %s%s%s%s%s%s%s%s%s%s%s%s%s": "thirteen"
})";

class I18nTest : public ::testing::Test {
protected:
    void SetUp() override { I18n::set_locale("zh_CN"); }
    void TearDown() override { I18n::set_locale("zh_CN"); }
    // Being a member, the service exists before SetUp() and until after TearDown(), so both run
    // with an instance in place.
    I18n i18n{{{"en", "test", TEST_CATALOGUE}}};
};

// Only the part before the first separator decides, in any letter case, and it must be exactly
// "zh". So "zh_Hant_TW" gives "zh_CN", while "zhx" and "_zh", whose first part is empty, give
// "en".
TEST(I18nLocale, SystemLocaleReadsTheLanguageBeforeTheRegion) {
    for (const char* zh : {"zh", "ZH-tw", "zh_Hant_TW", "zh-CN", "Zh"}) EXPECT_EQ(I18n::system_locale(zh), "zh_CN") << zh;
    for (const char* en : {"en_US", "ja_JP", "", "zhx", "z", "_zh"}) EXPECT_EQ(I18n::system_locale(en), "en") << en;
}

TEST_F(I18nTest, SetLocaleSwitchesOnlyBetweenTheTwoLocalesAndTellsListenersOnce) {
    int calls = 0;
    int owner = 0;
    auto count = [&calls] { ++calls; };
    I18n::connect_changed(&owner, count);
    // The same owner is connected twice, yet one change is counted once, so an owner has a single
    // listener.
    I18n::connect_changed(&owner, count);
    // Choosing the current locale succeeds without telling anyone; an unknown one is refused and
    // leaves the locale as it was.
    EXPECT_TRUE(I18n::set_locale("zh_CN"));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(I18n::set_locale("fr"));
    EXPECT_EQ(I18n::locale(), "zh_CN");
    EXPECT_TRUE(I18n::set_locale("en"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(I18n::set_locale("zh_CN"));
    EXPECT_EQ(calls, 2);
    // Needed before the counter goes out of scope: TearDown() switches from "en" back to "zh_CN",
    // which would otherwise call a listener that refers to it.
    I18n::disconnect_changed(&owner);
    I18n::set_locale("en");
    EXPECT_EQ(calls, 2);
}

// The saved language comes first, then the system's. An empty or unsupported saved value is passed
// over, so "fr" with "de_DE" ends at "en".
TEST_F(I18nTest, InitializePrefersTheSavedLanguage) {
    I18n::initialize("en", "zh_CN");
    EXPECT_EQ(I18n::locale(), "en");
    I18n::initialize("", "zh_TW");
    EXPECT_EQ(I18n::locale(), "zh_CN");
    I18n::initialize("fr", "de_DE");
    EXPECT_EQ(I18n::locale(), "en");
}

TEST_F(I18nTest, TextFollowsTheLocaleAndFallsBackToTheSource) {
    EXPECT_EQ(I18n::text("你好"), "你好");
    I18n::set_locale("en");
    EXPECT_EQ(I18n::text("你好"), "Hello");
    EXPECT_EQ(I18n::text("没有的"), "没有的");
    EXPECT_EQ(I18n::text("空"), "空");  // an empty entry is no translation
    EXPECT_FALSE(I18n::has_source("空"));
    // An element that is not a string becomes an empty text, so the results keep their positions.
    EXPECT_EQ(I18n::texts(json::array({"你好", 3, "码头"})), (std::vector<std::string>{"Hello", "", "Pier"}));
}

// Uses no fixture on purpose, because a service object must not exist here. The locale can still
// be switched, but no listener is told.
TEST(I18nAbsent, WithoutTheServiceTextsAreSourcesAndMessagesRenderEmpty) {
    ASSERT_EQ(I18n::instance(), nullptr);
    I18n::set_locale("en");
    EXPECT_EQ(I18n::text("你好"), "你好");
    EXPECT_EQ(I18n::render(I18n::message("你好")), "");
    EXPECT_EQ(I18n::player_name({{"kind", "ai"}, {"name", "海岛伙伴 2"}}), "海岛伙伴 2");
    int calls = 0;
    I18n::connect_changed(&calls, [&calls] { ++calls; });
    I18n::set_locale("zh_CN");
    EXPECT_EQ(calls, 0);
}

TEST_F(I18nTest, RenderFillsPlaceholdersOfTheSource) {
    I18n::set_locale("en");
    const double inf = std::numeric_limits<double>::infinity();
    json nested = I18n::message("码头");
    json deep = I18n::message("码头");
    // Nine wrappers put the innermost message at depth 9, one past the deepest level rendered. The
    // result is therefore nine times "Hello " with nothing after the last.
    for (int i = 0; i < 9; ++i) deep = I18n::message("你好 %s", {deep});
    json::array_t thirteen;
    for (int i = 0; i < 13; ++i) thirteen.push_back("x");
    // %d takes finite numbers only and cuts toward zero (3.9 gives 3, -3.9 gives -3); strings,
    // booleans, null and lists make the whole message empty. %s is more lenient: an object merely
    // leaves its place blank. The argument count must match exactly. In "%05.1f" the width of 5
    // includes sign and point, hence "003.1" and "-02.0".
    struct Case {
        json value;
        std::string expected;
    } cases[] = {
        {I18n::message("你好"), "Hello"},
        {I18n::message("你好 %s", {"Ann"}), "Hello Ann"},
        {I18n::message("%s %d", {nested, 3}), "Pier 3"},
        {I18n::message("%s %d", {nested, "3"}), ""},
        {I18n::message("%s %d", {nested, 3.9}), "Pier 3"},
        {I18n::message("%s %d", {nested, -3.9}), "Pier -3"},
        {I18n::message("%s %d", {"a", 1e20}), "a 100000000000000000000"},
        {I18n::message("%s %d", {"a", true}), ""},
        {I18n::message("%s %d", {"a", nullptr}), ""},
        {I18n::message("%s %d", {"a", json::array()}), ""},
        {I18n::message("%s %d", {"a", inf}), ""},
        {I18n::message("%s %d", {"a"}), ""},
        {I18n::message("%s %d", {"a", 1, 2}), ""},
        {I18n::message("你好 %s", {1.5}), "Hello 1.5"},
        {I18n::message("你好 %s", {json::object()}), "Hello "},
        {I18n::message("%d%% 完成", {40}), "40% done"},
        {I18n::message("%d%% 完成", {40, 1}), ""},
        {I18n::message("得分 %05.1f", {3.14159}), "Score 003.1"},
        {I18n::message("得分 %05.1f", {-2}), "Score -02.0"},
        {I18n::message("%s 给 %s", {I18n::message("码头"), I18n::message("你好 %s", {"B"})}), "Pier gives Hello B"},
        {I18n::message("错位 %s %d", {"a", 1}), "错位 a 1"},  // a translation that lost a placeholder is not used
        {I18n::message("没有的"), ""},
        {I18n::message("空"), ""},
        {I18n::message("十三个 %s%s%s%s%s%s%s%s%s%s%s%s%s", thirteen), ""},
        {deep, "Hello Hello Hello Hello Hello Hello Hello Hello Hello "},
        {json{{"source", "你好"}}, ""},
        {json{{"source", 3}, {"args", json::array()}}, ""},
        {json{{"source", "你好"}, {"args", json::object()}}, ""},
        {json::array({"你好"}), ""},
        {json("你好"), ""},
        {json(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(I18n::render(c.value), c.expected) << c.value.dump();
}

TEST_F(I18nTest, RenderUntranslatedFillsTheSourceAndDepthIsCounted) {
    I18n::set_locale("en");
    json message = I18n::message("%s %d", {I18n::message("码头"), 7});
    // Turning translation off applies to the nested message as well, not just to the outer
    // pattern.
    EXPECT_EQ(I18n::render(message, 0, false), "码头 7");
    // Filling keeps the source in any locale, and an argument's own placeholders stay as typed.
    EXPECT_EQ(I18n::fill("你好 %s", {"%d"}), "你好 %d");
    // Filling is a single pass, so a "%s" brought in by an argument is not taken for a
    // placeholder.
    EXPECT_EQ(I18n::fill("%s %d", {"%s", 4}), "%s 4");
    EXPECT_EQ(I18n::render(message, 8), " 7");  // the nested message is one level too deep
    EXPECT_EQ(I18n::render(message, 9), "");
    // Without arguments even the doubled percent stays doubled, whereas "%d%%" filled with 40
    // gives "40%".
    EXPECT_EQ(I18n::render(I18n::message("满分 100%%")), "Full marks 100%%");  // no arguments: the pattern alone
}

TEST_F(I18nTest, PlaceholderKindsSkipLiteralPercents) {
    EXPECT_EQ(I18n::placeholder_kinds("%d%% 完成 %-5s %.2f"), "dsf");
    EXPECT_EQ(I18n::placeholder_kinds("100%"), "");
    // Neither a percent at the very end nor one followed by an unknown letter counts. In "%%%s"
    // the first two signs pair up as a literal, which leaves "%s".
    EXPECT_EQ(I18n::placeholder_kinds("% x"), "");
    EXPECT_EQ(I18n::placeholder_kinds("%%%s"), "s");
}

TEST_F(I18nTest, PlacesPlayerNamesAndFans) {
    I18n::set_locale("en");
    // A place is split into name and number only from 1 to 40; outside that range the text is
    // looked up as a whole and, not being in the catalogue, stays as it is.
    EXPECT_EQ(I18n::place("码头 7"), "Pier 7");
    EXPECT_EQ(I18n::place("码头 40"), "Pier 40");
    EXPECT_EQ(I18n::place("码头 41"), "码头 41");
    EXPECT_EQ(I18n::place("码头 0"), "码头 0");
    EXPECT_EQ(I18n::place("码头"), "Pier");
    EXPECT_EQ(I18n::place_message("码头 7"), I18n::message("%s %d", {I18n::message("码头"), 7}));
    EXPECT_EQ(I18n::place_message("码头 x"), I18n::message("码头 x"));
    EXPECT_EQ(I18n::render(I18n::place_message("码头 7")), "Pier 7");

    // Only players marked as AI are translated. Number 7 is out of range for a buddy and stays as
    // typed, as do the names of humans and of players without a kind.
    EXPECT_EQ(I18n::player_name({{"kind", "ai"}, {"name", "海岛伙伴 3"}}), "Island Buddy 3");
    EXPECT_EQ(I18n::player_name({{"kind", "ai"}, {"name", "海岛伙伴 7"}}), "海岛伙伴 7");
    EXPECT_EQ(I18n::player_name({{"kind", "ai"}, {"name", "码头"}}), "Pier");
    EXPECT_EQ(I18n::player_name({{"kind", "human"}, {"name", "码头"}}), "码头");
    EXPECT_EQ(I18n::player_name({{"name", "海岛伙伴 3"}}), "海岛伙伴 3");
    EXPECT_EQ(I18n::player_name(json::array()), "");

    // The multiplier has a range too: 2 is translated and 5 is not. The number 4 is no text and
    // leaves an empty entry in its place.
    EXPECT_EQ(I18n::fans(json::array({"杠×2", "杠×5", "自摸", 4})),
              (std::vector<std::string>{"Kong ×2", "杠×5", "Self-drawn", ""}));
    I18n::set_locale("zh_CN");
    EXPECT_EQ(I18n::fans(json::array({"杠×2"})), (std::vector<std::string>{"杠×2"}));
}

}  // namespace
