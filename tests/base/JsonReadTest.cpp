#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "JsonRead.h"

using jz::json;

TEST(JsonRead, TypedGettersFallBackOnWrongTypes) {
    json rec = {{"s", "x"}, {"b", true}, {"o", {{"k", 1}}}, {"l", {1, 2}}, {"n", 5}};
    EXPECT_EQ(jz::read_string(rec, "s"), "x");
    EXPECT_EQ(jz::read_string(rec, "n", "d"), "d");
    EXPECT_TRUE(jz::read_bool(rec, "b"));
    EXPECT_FALSE(jz::read_bool(rec, "s"));
    EXPECT_EQ(jz::read_record(rec, "o")["k"], 1);
    EXPECT_TRUE(jz::read_record(rec, "l").empty());
    EXPECT_EQ(jz::read_list(rec, "l").size(), 2u);
    EXPECT_TRUE(jz::read_list(rec, "o").empty());
    // A record that is not an object at all.
    EXPECT_EQ(jz::read_string(json::array(), "s", "d"), "d");
    EXPECT_EQ(jz::field(json(5), "s"), nullptr);
}

TEST(JsonRead, IntegerAcceptsWholeNumbersOnlyWithinRange) {
    struct Case { json value; bool ok; };
    const Case cases[] = {
        {json(3), true},        {json(3.0), true},  {json(3.5), false}, {json("3"), false},
        {json(true), false},    {json(nullptr), false}, {json(-1), false}, {json(11), false},
        {json(10u), true},      {json(1e300), false}, {json(std::numeric_limits<uint64_t>::max()), false},
    };
    for (const Case& c : cases) EXPECT_EQ(jz::integer(c.value, 0, 10), c.ok) << c.value.dump();
    EXPECT_EQ(jz::read_whole(json{{"n", 7.0}}, "n", 0, 9), 7);
    EXPECT_FALSE(jz::read_whole(json{{"n", 7}}, "m", 0, 9));
}

TEST(JsonRead, WholeNumberRefusesDoublesPastTheInt64Edges) {
    // INT64_MAX as a double rounds up to 2^63, which no int64_t holds.
    const double past_top = 9223372036854775808.0;
    const double past_bottom = -9223372036854777856.0;  // the next double below -2^63
    EXPECT_FALSE(jz::whole_number(json(past_top), INT64_MIN, INT64_MAX));
    EXPECT_FALSE(jz::whole_number(json(1.8e19), INT64_MIN, INT64_MAX));
    EXPECT_FALSE(jz::whole_number(json(past_bottom), INT64_MIN, INT64_MAX));
    // -9223372036854775809.0 rounds to -2^63 itself, which converts exactly.
    EXPECT_EQ(jz::whole_number(json(-9223372036854775809.0), INT64_MIN, INT64_MAX), INT64_MIN);
    EXPECT_FALSE(jz::whole_number(json(-9223372036854775809.0), INT64_MIN + 1, INT64_MAX));
    EXPECT_EQ(jz::whole_number(json(9007199254740992.0), 0, INT64_MAX), int64_t{9007199254740992});
    // Parsed from text, the way a peer sends it.
    const json parsed = json::parse(R"({"lastSequence": 9223372036854775808.0, "low": -1e19})");
    EXPECT_FALSE(jz::read_whole(parsed, "lastSequence", INT64_MIN, INT64_MAX));
    EXPECT_FALSE(jz::read_whole(parsed, "low", INT64_MIN, INT64_MAX));
}

TEST(JsonRead, DumpRepairsInvalidUtf8InsteadOfThrowing) {
    json v = {{"t", std::string("a\xff" "b")}};
    std::string out;
    EXPECT_NO_THROW(out = jz::dump(v));
    EXPECT_NE(out.find("a"), std::string::npos);
}

// Appending gives exactly dump's text, also where it must escape, repair or format a real.
TEST(JsonRead, DumpAppendWritesDumpsText) {
    const json cases[] = {
        nullptr, true, false, 0, -9223372036854775807LL - 1, 18446744073709551615ULL, 0.1, -2.5e300, 3.0,
        "plain", "", "quote \" and \\ and \n\t\x01", "珊瑚湾 3", "\x7f", std::string("bad \xff\xfe utf8"),
        std::string("\xed\xa0\x80 surrogate"), std::string("cut \xe7\x8f"),
        // Longer texts are checked eight bytes at a time: the byte to notice sits in a later word
        // or in the tail.
        "a plain line of ascii text", "twelve bytes\"quoted", "nine byte\x1f", "sixteen bytes ok\\x",
        "\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f", "珊瑚湾 3 · 地价 120 · 买入后 1/3", std::string("ten bytes \xc3( bad"),
        json::array(), json::object(),
        {{"b", {1, 2, {{"c", nullptr}}}}, {"a", "x"}, {"key with \"quote\"", json::array({json::object()})},
         {"名字", "值"}, {"z", 1.5}},
    };
    for (const json& value : cases) {
        std::string out = "prefix";
        jz::dump_append(out, value);
        EXPECT_EQ(out, "prefix" + jz::dump(value));
    }
}

// Editing while writing gives the dump of the edited record: members put before, between and
// after the record's own, replacing one, erasing one, and erasing a key it lacks.
TEST(JsonRead, DumpAppendEditedWritesTheEditedRecord) {
    const json record = {{"b", 1}, {"d", {{"x", "\"q\""}}}, {"名", 2}};
    const jz::MemberText edits[] = {{"a", "true"}, {"c", "[1]"}, {"d", "3"}, {"e", ""}, {"b", ""}};
    std::vector<jz::MemberText> sorted(std::begin(edits), std::end(edits));
    std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    std::string out = "[";
    jz::dump_append_edited(out, record, sorted);
    json edited = record;
    edited.erase("b");
    edited["a"] = true;
    edited["c"] = {1};
    edited["d"] = 3;
    EXPECT_EQ(out, "[" + jz::dump(edited));
    out.clear();
    jz::dump_append_edited(out, json::object(), {});
    EXPECT_EQ(out, "{}");
}

TEST(JsonRead, ParseRefusesDeepNestingAndBadText) {
    std::string deep(100, '[');
    deep += std::string(100, ']');
    EXPECT_FALSE(jz::parse_json(deep));
    EXPECT_TRUE(jz::parse_json(std::string(64, '[') + std::string(64, ']')));
    // Brackets inside strings do not count.
    EXPECT_TRUE(jz::parse_json("{\"a\":\"" + std::string(200, '[') + "\"}"));
    EXPECT_FALSE(jz::parse_json("{\"a\":"));
    EXPECT_FALSE(jz::parse_json("\"\xff\""));
}
