// The mahjong history file: one record per finished hand, sessions by match id, newest first and
// capped, standings, display texts, and files that are broken, foreign or cannot be written.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "FileIO.h"
#include "JsonRead.h"
#include "FakeDevice.h"
#include "I18n.h"
#include "HistorySamples.h"
#include "MahjongHistory.h"

namespace jz {
namespace {

namespace fs = std::filesystem;
using History = MahjongHistory;
using namespace test::history;

// The clock that the store reads during a test. It is a global because unix_now takes a plain
// function, which cannot carry state of its own.
int64_t g_now = 1000;
int64_t test_now() { return g_now; }

// Gives each test a fake device and a fixed clock. The clock hook is static, so TearDown has to
// clear it, or later tests in the process would keep reading g_now.
class MahjongHistoryTest : public test::FakeDevice {
protected:
    void SetUp() override {
        test::FakeDevice::SetUp();
        History::unix_now = &test_now;
        g_now = 1000;
    }
    void TearDown() override {
        History::unix_now = nullptr;
        test::FakeDevice::TearDown();
    }
    // Asked anew on each call, so a test can change the device's data folder midway and the next
    // call follows it.
    fs::path folder() const { return DeviceContext::current().data_path(); }
    fs::path file() const { return History::file_path(folder()); }
    // The parent folder may not exist before the first record. The stream is a temporary, so the
    // text is flushed and closed before the function returns.
    void write_text(const std::string& text) {
        fs::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }
    // Keeps the order of load_all, which the tests on sorting and dropping rely on.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const json& s : History::load_all(folder())) out.push_back(read_string(s, "key"));
        return out;
    }
    I18n i18n;
};

TEST_F(MahjongHistoryTest, StoresEachFinishedHandOnceWithItsFields) {
    // Two views that must not be stored: a hand still in phase 3, and a finished one with an empty
    // result. Neither may even create the file.
    json running = finished("m-1", 1);
    running["phase"] = 3;
    EXPECT_FALSE(History::record(folder(), running, "Room"));
    EXPECT_FALSE(History::record(folder(), finished("m-1", 1, json::object()), "Room"));
    EXPECT_FALSE(fs::exists(file()));

    EXPECT_TRUE(History::record(folder(), finished("m-1", 1), "Room"));
    EXPECT_FALSE(History::record(folder(), finished("m-1", 1), "Room"));  // the same hand seen again
    const auto sessions = History::load_all(folder());
    ASSERT_EQ(sessions.size(), 1u);
    const json& s = sessions[0];
    EXPECT_EQ(s["key"], "m-1");
    EXPECT_EQ(s["room"], "Room");
    EXPECT_EQ(s["time"], 1000);
    // Local seat 0 becomes "me", and the seat kind is reduced to the flag "ai".
    EXPECT_EQ(s["players"], json::parse(R"([{"name":"Maya","me":true,"ai":false},{"name":"AI 1","me":false,"ai":true},
                                            {"name":"Leo","me":false,"ai":false},{"name":"AI 2","me":false,"ai":true}])"));
    ASSERT_EQ(s["rounds"].size(), 1u);
    // The whole record is compared, so an added or renamed field fails here too. The variant
    // "dongbei" is stored both as id and as display name, and of the wildcard only its tile id 102
    // is kept.
    const json expected = json::parse(R"({"deal":1,"time":1000,"variant":"东北麻将","variantId":"dongbei","roundWind":1,
        "roundNumber":3,"round":"南风圈 第 3 局","dealer":2,"draw":false,"drawReason":"","winner":1,"loser":0,
        "selfDraw":false,"robGang":false,"fan":3,"fanNames":["碰碰胡","杠×2"],"hand":[101,101,310,310],
        "melds":[{"type":"peng","tiles":[5,5,5]}],"winTile":310,"wildcard":102,"changes":[-4000,4000,0,0]})");
    EXPECT_EQ(s["rounds"][0], expected);
}

TEST_F(MahjongHistoryTest, WallExhaustedDrawKeepsOnlyTheDrawFields) {
    json view = finished("m-1", 4, draw_result());
    // With the wildcard and the winner's fields absent, the record must still hold every key: -1
    // for tiles and seats, empty arrays for lists.
    view.erase("wildcard");
    ASSERT_TRUE(History::record(folder(), view, ""));
    // Takes a copy, so the value does not depend on how long the loaded list lives.
    const json round = History::load_all(folder()).at(0)["rounds"][0];
    EXPECT_EQ(round["draw"], true);
    EXPECT_EQ(round["drawReason"], "wall_exhausted");
    EXPECT_EQ(round["winner"], -1);
    EXPECT_EQ(round["loser"], -1);
    EXPECT_EQ(round["fan"], 0);
    EXPECT_EQ(round["hand"], json::array());
    EXPECT_EQ(round["melds"], json::array());
    EXPECT_EQ(round["fanNames"], json::array());
    EXPECT_EQ(round["winTile"], -1);
    EXPECT_EQ(round["wildcard"], -1);
}

TEST_F(MahjongHistoryTest, ANewHandMovesItsSessionToTheFront) {
    ASSERT_TRUE(History::record(folder(), finished("m-a", 1), "A"));
    g_now = 2000;
    ASSERT_TRUE(History::record(folder(), finished("m-b", 1), "B"));
    EXPECT_EQ(keys(), (std::vector<std::string>{"m-b", "m-a"}));

    // The second hand of m-a arrives after m-b and with changed details. It moves the session to
    // the front and updates the player's name, while the start time, the room name and the "ai"
    // flags stay those of the first hand.
    g_now = 3000;
    ASSERT_TRUE(History::record(folder(), finished("m-a", 2, win_result(), seats("Maya2", "human")), "renamed"));
    EXPECT_EQ(keys(), (std::vector<std::string>{"m-a", "m-b"}));
    const json a = History::load_all(folder())[0];
    EXPECT_EQ(a["updated"], 3000);
    EXPECT_EQ(a["time"], 1000);
    EXPECT_EQ(a["room"], "A");
    EXPECT_EQ(a["players"][0]["name"], "Maya2");
    EXPECT_EQ(a["players"][1]["ai"], true);  // as when the session began
    EXPECT_EQ(a["rounds"].size(), 2u);
}

TEST_F(MahjongHistoryTest, AHundredAndFirstSessionDropsTheLeastRecentlyUpdated) {
    // The update times fall from 900 for s0 to 801 for s99. The new hand is stamped 1000 and goes
    // first, so s99 is the one dropped and s98 becomes the last.
    json stored = json::array();
    for (int i = 0; i < 100; ++i)
        stored.push_back({{"key", "s" + std::to_string(i)}, {"rounds", json::array()}, {"updated", 900 - i}});
    write_text(stored.dump());
    ASSERT_TRUE(History::record(folder(), finished("m-new", 1), ""));
    const auto now = keys();
    ASSERT_EQ(now.size(), History::MAX_SESSIONS);
    EXPECT_EQ(now.front(), "m-new");
    EXPECT_EQ(now[1], "s0");
    EXPECT_EQ(now.back(), "s98");
}

TEST_F(MahjongHistoryTest, BrokenFilesReadAsEmptyAndAreKeptAside) {
    struct Case {
        const char* text;
        size_t sessions;
    };
    // Text that is no JSON, an object in place of the array, and an unfinished array all read as
    // no sessions. In the last case only the entry with a key and a list of rounds survives, and
    // of its rounds the bare 7 is removed.
    for (const Case& c : {Case{"not json", 0}, Case{"{\"rounds\": []}", 0}, Case{"[[[[", 0},
                          Case{R"([1, "x", {"rounds": 3}, {"key": "k", "rounds": [7, {"deal": 1}]}, null])", 1}}) {
        // Adds the file text to the message of any failure in this pass of the loop.
        SCOPED_TRACE(c.text);
        write_text(c.text);
        const auto sessions = History::load_all(folder());
        ASSERT_EQ(sessions.size(), c.sessions);
        if (c.sessions) EXPECT_EQ(sessions[0]["rounds"], json::parse(R"([{"deal": 1}])"));
    }

    // Recording over an unreadable file must succeed without losing the old content: it is moved
    // or copied to a name that starts with the prefix below, byte for byte.
    write_text("garbage that is no history");
    ASSERT_TRUE(History::record(folder(), finished("m-1", 1), ""));
    EXPECT_EQ(keys(), std::vector<std::string>{"m-1"});
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(file().parent_path()))
        if (entry.path().filename().string().find("mahjong_history.json.unreadable-") == 0) {
            ++kept;
            EXPECT_EQ(read_file(entry.path()), "garbage that is no history");
        }
    EXPECT_EQ(kept, 1);

    // Entries of the wrong shape go with the next write; strange values inside a good one stay harmless.
    write_text(R"([7, {"key": "m-2", "rounds": [{"deal": "1", "changes": "x"}], "players": 5}])");
    // The stored deal is the text "1" and not the number, so it does not count as the same hand
    // and the new one is added as a second round. The broken player list is replaced by the four
    // seats.
    ASSERT_TRUE(History::record(folder(), finished("m-2", 1), ""));
    const auto sessions = History::load_all(folder());
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]["rounds"].size(), 2u);
    EXPECT_EQ(sessions[0]["players"].size(), 4u);
    // The first round still has "x" as its changes; adding up the totals has to cope with that.
    EXPECT_EQ(History::standings(sessions[0]).size(), 4u);
}

TEST_F(MahjongHistoryTest, AFailedWriteIsNoSuccess) {
    // The data folder is a plain file, so nothing can be written under it.
    const QString blocker = folders.filePath("blocker");
    std::ofstream(blocker.toStdString()) << "x";
    // From here folder() leads to a path below which no directory can be made. Recording and
    // clearing must report failure, and loading must give an empty list.
    device().data_folder = blocker;
    EXPECT_FALSE(History::record(folder(), finished("m-1", 1), ""));
    EXPECT_FALSE(History::clear(folder()));
    EXPECT_TRUE(History::load_all(folder()).empty());
    device().data_folder.clear();
    EXPECT_FALSE(History::record(folder(), finished("m-1", 1), ""));
}

TEST_F(MahjongHistoryTest, ClearLeavesAnEmptyArray) {
    ASSERT_TRUE(History::record(folder(), finished("m-1", 1), ""));
    ASSERT_TRUE(History::clear(folder()));
    // Clearing keeps the file and writes an empty list into it, so the next load finds valid JSON.
    EXPECT_EQ(read_file(file()), "[]");
    EXPECT_TRUE(History::load_all(folder()).empty());
}

json session_with(json players, json rounds) { return {{"players", std::move(players)}, {"rounds", std::move(rounds)}}; }

// Only the first player has a "me" key; the others leave it out, so the code that looks for the
// local player also meets entries without it.
json players4() {
    return json::array({{{"name", "Maya"}, {"me", true}}, {{"name", "B"}}, {{"name", "C"}}, {{"name", "D"}}});
}

TEST_F(MahjongHistoryTest, StandingsOrderByTotalThenSeat) {
    // Totals by seat are 0, 2000, 0 and -2000: the fraction of -2000.7 is cut off, and the third
    // round lists only three changes. Seats 0 and 2 tie at 0, so the lower seat comes first, which
    // puts Maya in second place.
    const json rounds = json::array({{{"winner", 1}, {"changes", {-2000, 2000, 0, 0}}},
                                     {{"winner", 0}, {"changes", {2000, 0, 0.0, -2000.7}}},
                                     {{"draw", true}, {"winner", 1}, {"changes", {0, 0, 0}}}});
    const json session = session_with(players4(), rounds);
    std::vector<int> seats;
    for (const json& row : History::standings(session)) seats.push_back(row["seat"]);
    EXPECT_EQ(seats, (std::vector<int>{1, 0, 2, 3}));
    const auto rows = History::standings(session);
    EXPECT_EQ(rows[0]["total"], 2000);
    EXPECT_EQ(rows[0]["wins"], 1);  // the draw's stray winner does not count
    EXPECT_EQ(rows[3]["total"], -2000);
    EXPECT_EQ(History::my_rank(session), 2);
    EXPECT_EQ(History::my_total(session), 0);

    // With no local player the rank is 0, which cannot be confused with a real place because those
    // start at 1.
    json strangers = players4();
    strangers[0]["me"] = false;
    EXPECT_EQ(History::my_rank(session_with(strangers, rounds)), 0);
    EXPECT_EQ(History::my_total(session_with(strangers, rounds)), 0);
}

TEST_F(MahjongHistoryTest, DisplayTexts) {
    struct Case {
        json round;
        const char* zh;
        const char* en;
    };
    // A valid wind and number decide the text. Without them, or with a wind such as 9, the stored
    // Chinese text is taken apart and translated. Text that does not fit the pattern, such as one
    // with an unknown wind or "x" as its number, is shown unchanged in both languages.
    const Case rounds[] = {
        {{{"roundWind", 2}, {"roundNumber", 4}}, "西风圈 第 4 局", "W round · hand 4"},
        {{{"round", "南风圈 第 3 局"}}, "南风圈 第 3 局", "S round · hand 3"},
        {{{"roundWind", 9}, {"round", "北风圈 第 12 局"}}, "北风圈 第 12 局", "N round · hand 12"},
        {{{"round", "东风"}}, "东风", "东风"},
        {{{"round", "中风圈 第 3 局"}}, "中风圈 第 3 局", "中风圈 第 3 局"},
        {{{"round", "东风圈 第 x 局"}}, "东风圈 第 x 局", "东风圈 第 x 局"},
    };
    for (const char* locale : {"zh_CN", "en"}) {
        I18n::set_locale(locale);
        for (const Case& c : rounds)
            EXPECT_EQ(History::round_text(c.round), std::string(locale) == "en" ? c.en : c.zh) << c.round.dump();
    }
    I18n::set_locale("en");
    // An unknown id falls back to the standard name, a record without an id is recognised by its
    // stored Chinese name, and a record with neither gives an empty text.
    EXPECT_EQ(History::variant_text({{"variantId", "mystery"}}), "Standard");
    EXPECT_EQ(History::variant_text({{"variant", "东北麻将"}}), "Northeastern");
    EXPECT_EQ(History::variant_text(json::object()), "");
    I18n::set_locale("zh_CN");
    // Three rounds with three ids give two names: the unknown "x" adds no third one.
    EXPECT_EQ(History::variants_text({{"rounds", {{{"variantId", "standard"}}, {{"variantId", "dongbei"}}, {{"variantId", "x"}}}}}),
              "标准麻将 / 东北麻将");

    const json session = session_with(players4(), json::array());
    struct Summary {
        json round;
        const char* text;
    };
    // A draw needs no other field, and a winner seat of 4 is outside the table, so only the end of
    // the hand is stated. The local player appears as "你" and a loser seat without a player as
    // "?". A self-drawn win names no loser.
    const Summary summaries[] = {
        {{{"draw", true}}, "流局"},
        {{{"winner", 4}}, "结束"},
        {{{"winner", 2}, {"selfDraw", true}, {"fan", 2}}, "C 自摸 · 2 番"},
        {{{"winner", 1}, {"loser", 0}, {"fan", 1}}, "B 胡牌（你 点炮）· 1 番"},
        {{{"winner", 0}, {"loser", 3}, {"robGang", true}, {"fan", 5}}, "你 胡牌（D 点炮，抢杠）· 5 番"},
        {{{"winner", 3}, {"loser", 7}, {"fan", 1}}, "D 胡牌（? 点炮）· 1 番"},
    };
    for (const Summary& c : summaries) EXPECT_EQ(History::round_summary(session, c.round), c.text) << c.round.dump();
    EXPECT_EQ(History::who({{"name", "X"}}), "X");
    EXPECT_EQ(History::who(json::object()), "?");
}

// Sets the process's time zone for one test and puts the old one back.
class TimeZone {
public:
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // tzset makes the C library take up the new zone.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        // An empty _old stands for a variable that was not set, so it is removed and not set to an
        // empty text.
        if (_old.empty()) unsetenv("TZ");
        else setenv("TZ", _old.c_str(), 1);
        tzset();
    }

private:
    std::string _old;
};

TEST_F(MahjongHistoryTest, TimeTextIsLocalWithTheInstantsOwnOffset) {
    struct Case {
        const char* zone;
        int64_t instant;
        const char* short_text;
        const char* long_text;
    };
    // The first instant is midnight UTC: 08:00 in Shanghai, but still 19:00 of the previous day in
    // New York. The last two lie 3600 seconds apart, yet Berlin's clock jumps from 01:00 to 03:00,
    // because each instant must use the offset valid at that moment.
    const Case cases[] = {
        {"Asia/Shanghai", 1767139200, "12/31 08:00", "2025-12-31 08:00"},
        {"America/New_York", 1767139200, "12/30 19:00", "2025-12-30 19:00"},
        // Summer time although the other instants lie in winter.
        {"Europe/Berlin", 1751360700, "07/01 11:05", "2025-07-01 11:05"},
        // One real hour across the spring change is two hours on the clock.
        {"Europe/Berlin", 1774742400, "03/29 01:00", "2026-03-29 01:00"},
        {"Europe/Berlin", 1774746000, "03/29 03:00", "2026-03-29 03:00"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the previous zone is back before the next case sets
        // its own.
        TimeZone zone(c.zone);
        EXPECT_EQ(History::time_text(c.instant), c.short_text) << c.zone;
        EXPECT_EQ(History::time_text(c.instant, true), c.long_text) << c.zone;
    }
}

}  // namespace
}  // namespace jz
