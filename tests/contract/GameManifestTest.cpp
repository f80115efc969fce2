/*
 * Checks the game list: which games can be played, how unknown ids are answered, and that entries
 * are handed out as translated copies. The fixture owns the I18n object, while the locale is set
 * through static calls, so it is put back to zh_CN around each test.
 */
#include "GameManifest.h"

#include <gtest/gtest.h>

#include "I18n.h"

namespace {

using jz::GameManifest;
using jz::I18n;

class GameManifestTest : public ::testing::Test {
protected:
    void SetUp() override { I18n::set_locale("zh_CN"); }
    void TearDown() override { I18n::set_locale("zh_CN"); }
    I18n i18n;  // the packaged catalogues
};

TEST_F(GameManifestTest, RowsAndAvailability) {
    auto games = GameManifest::available_games();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].id, "mahjong");
    EXPECT_EQ(games[1].id, "monopoly");
    EXPECT_EQ(games[2].id, "aeroplane");
    for (const auto& game : games) {
        EXPECT_TRUE(game.available);
        EXPECT_FALSE(game.scene.empty()) << game.id;
    }
    EXPECT_EQ(games[0].players, "2–4 人");  // en dash
    EXPECT_EQ(games[1].minSeats, 2);
    EXPECT_EQ(games[1].seats, 6);

    // An unknown id falls back to the mahjong entry, so has() is the way to tell the two apart.
    EXPECT_EQ(GameManifest::get_game("chess").id, "mahjong");
    EXPECT_FALSE(GameManifest::has("chess"));
    EXPECT_TRUE(GameManifest::has("werewolf"));
    // Listed but not playable: has() and is_available() answer different questions.
    EXPECT_FALSE(GameManifest::is_available("werewolf"));
    EXPECT_FALSE(GameManifest::is_available("chess"));
    EXPECT_TRUE(GameManifest::is_available("aeroplane"));
    auto undercover = GameManifest::get_game("undercover");
    EXPECT_EQ(undercover.fallbackIcon, "hat");
    EXPECT_FALSE(undercover.ai);
    EXPECT_TRUE(undercover.scene.empty());
}

TEST_F(GameManifestTest, CopiesAreTranslatedAtCallTimeAndIndependent) {
    auto mahjong = GameManifest::get_game("mahjong");
    EXPECT_EQ(mahjong.name, "麻将");
    // Edits to a returned entry must not reach the next caller.
    mahjong.name = "changed";
    mahjong.seats = 99;
    EXPECT_EQ(GameManifest::get_game("mahjong").name, "麻将");
    EXPECT_EQ(GameManifest::get_game("mahjong").seats, 4);

    I18n::set_locale("en");
    auto island = GameManifest::get_game("monopoly");
    // The Chinese name is the lookup key for the translation.
    EXPECT_EQ(island.name, I18n::text("大富翁"));
    EXPECT_NE(island.name, "大富翁");
    EXPECT_EQ(island.players, "2–6 players");
    EXPECT_NE(island.summary, "酷噜海岛 · 支持 AI");
    EXPECT_EQ(GameManifest::available_games()[2].name, I18n::text("飞行棋"));
}

}  // namespace
