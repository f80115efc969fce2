/*
 * Checks the protocol's envelope and the small text helpers around it. Most envelope tests start
 * from one valid message, change a single thing and compare the verdict of parse(), which gives no
 * value for anything it refuses. The rest covers the island capabilities, cleaned text, typed or
 * linked addresses, the ranking of local addresses and random tokens. Lengths are counted in code
 * points, not bytes, which is why multi-byte characters appear throughout.
 */
#include <gtest/gtest.h>

#include "JsonRead.h"
#include "Utf8Text.h"
#include "JorviZetProtocol.h"

using jz::json;
using P = jz::JorviZetProtocol;

namespace {

// The valid baseline; the tests alter copies of it, so it must itself pass every rule.
json envelope() { return P::make_message("K7QX", "ROOM_READY", "r1-0000abcd", 3, {{"ready", true}}); }

// An envelope whose text is exactly `length` code points, padded inside the payload
// with `filler` (a single code point, possibly multi-byte).
std::string envelope_text_of_length(size_t length, const std::string& filler) {
    json msg = envelope();
    // The empty pad goes in first, so that its key and quotes are already part of the measured
    // length.
    msg["payload"]["pad"] = "";
    size_t base = jz::dump(msg).size();  // all ASCII so far
    std::string pad;
    // Adds one filler for each missing code point: with a base of 130 and a length of 200, that is
    // 70. A length below the base adds nothing, and the text then stays longer than asked for.
    for (size_t i = base; i < length; ++i) pad += filler;
    msg["payload"]["pad"] = pad;
    return jz::dump(msg);
}

}  // namespace

TEST(ProtocolParse, AcceptsUpToMaxPacketCodePoints) {
    // The second filler takes three bytes, so a text at the limit has far more bytes than
    // MAX_PACKET and must still be accepted.
    for (const std::string filler : {"a", "\xe4\xb8\xad"}) {
        std::string at_limit = envelope_text_of_length(P::MAX_PACKET, filler);
        ASSERT_EQ(jz::cp_length(at_limit), P::MAX_PACKET);
        EXPECT_TRUE(P::parse(at_limit)) << filler;
        EXPECT_FALSE(P::parse(envelope_text_of_length(P::MAX_PACKET + 1, filler))) << filler;
    }
}

// A payload serialised ahead (with text that needs escaping) makes the same bytes as the whole envelope.
TEST(ProtocolParse, MessageTextAroundASerialisedPayload) {
    const json payload{{"name", "\"珊瑚\"\n"}, {"a", json::array({1, 2})}, {"z", json::object()}};
    // The payload is already JSON text and has to go in as it is; escaping it again would double
    // the backslashes before the quotes and the line break.
    EXPECT_EQ(P::message_text("K7QX", "ROOM_READY", "r1-0000abcd", 3, jz::dump(payload)),
              jz::dump(P::make_message("K7QX", "ROOM_READY", "r1-0000abcd", 3, payload)));
}

TEST(ProtocolParse, EnvelopeRules) {
    struct Case { const char* name; json msg; bool ok; };
    // Both helpers work on a fresh envelope, so each case differs from the baseline in one field
    // only.
    auto with = [](const char* key, json value) { json m = envelope(); m[key] = value; return m; };
    auto without = [](const char* key) { json m = envelope(); m.erase(key); return m; };
    // The request id has 1 to 96 code points (96 three-byte characters, 288 bytes, still pass) and
    // the type 1 to 32. Room and sequence may be absent but not of the wrong kind. The payload
    // must be an object, and the version must be a number equal to 1, so 1.0 passes and "1" does
    // not.
    const Case cases[] = {
        {"baseline", envelope(), true},
        {"requestId 96", with("requestId", std::string(96, 'r')), true},
        {"requestId 96 multibyte", with("requestId", [] { std::string s; for (int i = 0; i < 96; ++i) s += "\xe4\xb8\xad"; return s; }()), true},
        {"requestId empty", with("requestId", ""), false},
        {"requestId 97", with("requestId", std::string(97, 'r')), false},
        {"requestId number", with("requestId", 5), false},
        {"type 32", with("type", std::string(32, 'T')), true},
        {"type 33", with("type", std::string(33, 'T')), false},
        {"type empty", with("type", ""), false},
        {"no roomId", without("roomId"), true},
        {"roomId number", with("roomId", 5), false},
        {"no sequence", without("sequence"), true},
        {"sequence string", with("sequence", "3"), false},
        {"no payload", without("payload"), false},
        {"payload list", with("payload", json::array()), false},
        {"payload null", with("payload", nullptr), false},
        {"version 1.0", with("version", 1.0), true},
        {"version 2", with("version", 2), false},
        {"version string", with("version", "1"), false},
        {"no version", without("version"), false},
        {"no type", without("type"), false},
    };
    for (const Case& c : cases) {
        // The same verdict is expected for the value in memory and for its text, so the rules must
        // survive serialising, as with 1.0.
        EXPECT_EQ(P::valid(c.msg), c.ok) << c.name;
        EXPECT_EQ(P::parse(jz::dump(c.msg)).has_value(), c.ok) << c.name;
    }
}

TEST(ProtocolParse, AbsentRoomAndSequenceReadAsDefaults) {
    json m = envelope();
    m.erase("roomId");
    m.erase("sequence");
    auto parsed = P::parse(jz::dump(m));
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["roomId"], "");
    EXPECT_EQ((*parsed)["sequence"], 0);
}

TEST(ProtocolParse, HostileTextNeverThrows) {
    std::string deep = "{\"version\":1,\"requestId\":\"r\",\"type\":\"T\",\"payload\":{\"a\":";
    // The brackets are never closed; a reader that calls itself for every level would have to go
    // 60000 calls deep before finding the error.
    for (int i = 0; i < 60000; ++i) deep += "[";
    const std::string inputs[] = {"", "null", "[]", "{", "\xff\xfe", "{\"version\":1,\"requestId\":\"\xff\"}",
                                  deep, std::string(300000, '{'), "1e999999", "{\"version\":NaN}"};
    for (const std::string& text : inputs) {
        std::optional<json> out;
        EXPECT_NO_THROW(out = P::parse(text));
        EXPECT_FALSE(out);
    }
}

TEST(Protocol, IslandCapabilities) {
    // The optional tells a field that is absent from one that is null; both read as {1}.
    struct Case { std::optional<json> value; std::vector<int> expected; };
    // A list has at most four different whole numbers: 2 to 5 pass, 0 and 6 do not, and 2.0 reads
    // as 2. A repeat or a fifth entry empties the whole result instead of being skipped. Braces
    // make a list here, so json(3) in parentheses is the bare number.
    const Case cases[] = {
        {std::nullopt, {1}},        {json(nullptr), {1}},       {json::array(), {}},
        {json{5, 5}, {}},           {json{1, 2, 3, 4, 5}, {}},  {json{2.0}, {2}},
        {json{2.5}, {}},            {json{"2"}, {}},            {json{6}, {}},
        {json{0}, {}},              {json(3), {}},              {json{2, 3, 4, 5}, {2, 3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::island_capabilities(c.value ? &*c.value : nullptr), c.expected) << (c.value ? c.value->dump() : "absent");
}

TEST(Protocol, CleanText) {
    EXPECT_EQ(P::clean_text("  a\tb\n  ", 0), "a b");
    // The cut comes after the trimming, so a space that ends up last is kept. A limit of 0 or -1
    // means none.
    EXPECT_EQ(P::clean_text("abc def", 4), "abc ");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(P::clean_text("a\xe2\x80\xa8" "b", 0), "ab");         // line separator
    EXPECT_EQ(P::clean_text("a\xe2\x80\xa9" "b\xc2\x85" "c", 0), "abc");  // paragraph separator, U+0085
    EXPECT_EQ(P::clean_text("a\x01\x7f" "b\r", -1), "ab");
    EXPECT_EQ(P::clean_text("\xe3\x80\x80x\xe3\x80\x80", 0), "\xe3\x80\x80x\xe3\x80\x80");  // ideographic space stays
    // The limit counts code points: the four-byte emoji is the third one, so it fits whole at 3
    // and is dropped whole at 2.
    EXPECT_EQ(P::clean_text("ab\xf0\x9f\x98\x80" "cd", 3), "ab\xf0\x9f\x98\x80");  // emoji kept whole
    EXPECT_EQ(P::clean_text("ab\xf0\x9f\x98\x80" "cd", 2), "ab");
    EXPECT_TRUE(jz::valid_utf8(P::clean_text("a\xff" "b", 0)));
}

TEST(Protocol, ParseAddress) {
    struct Case { const char* text; std::string host; int port; std::string room; };
    // Without a port 8787 is used, and a given one must lie from 1024 to 65535. In a link the last
    // of repeated keys wins, the room is put in capitals, and a bad room is dropped while the host
    // is kept. The scheme must be in lower case and be followed by a query. A bad host or port
    // refuses the whole text.
    const Case cases[] = {
        {"192.168.1.8", "192.168.1.8", 8787, ""},
        {" 10.0.0.2:9000 ", "10.0.0.2", 9000, ""},
        {"192.168.001.008", "192.168.001.008", 8787, ""},
        {"10.0.0.2:1024", "10.0.0.2", 1024, ""},
        {"10.0.0.2:65535", "10.0.0.2", 65535, ""},
        {"jorvizet://join?room=k7qx&host=192.168.1.8%3A8790", "192.168.1.8", 8790, "K7QX"},
        {"jorvizet://join?room=K7QX&host=192.168.1.8:8787", "192.168.1.8", 8787, "K7QX"},
        {"jorvizet://join?host=1.1.1.1&host=2.2.2.2&room=AAAA&room=BBBB", "2.2.2.2", 8787, "BBBB"},
        {"jorvizet://anything?x&host=1.2.3.4", "1.2.3.4", 8787, ""},
        // Rooms that are not a room code are dropped, also bytes that decode to invalid UTF-8.
        {"jorvizet://join?room=%FF%FE%FD%FC&host=1.2.3.4", "1.2.3.4", 8787, ""},
        {"jorvizet://join?room=K7Q0&host=1.2.3.4", "1.2.3.4", 8787, ""},
        {"jorvizet://join?room=K7QXY&host=1.2.3.4", "1.2.3.4", 8787, ""},
        // Refused.
        {"192.168.1.8:80", "", 0, ""},
        {"256.1.1.1", "", 0, ""},
        {"10.0.0.2:1023", "", 0, ""},
        {"10.0.0.2:65536", "", 0, ""},
        {"10.0.0.2:123456", "", 0, ""},
        {"1.2.3", "", 0, ""},
        {"1.2.3.4.5", "", 0, ""},
        {"1.2.3.4:", "", 0, ""},
        {"1.2.3.1234", "", 0, ""},
        {"a.b.c.d", "", 0, ""},
        {"", "", 0, ""},
        {"jorvizet://join?room=K7QX", "", 0, ""},
        {"JORVIZET://join?room=K7QX&host=192.168.1.8", "", 0, ""},
        {"jorvizet://join/room=K7QX&host=192.168.1.8", "", 0, ""},
        {"jorvizet://join?host=evil.example.com", "", 0, ""},
    };
    for (const Case& c : cases) {
        jz::ParsedAddress a = P::parse_address(c.text);
        EXPECT_EQ(a.host, c.host) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
        EXPECT_EQ(a.room, c.room) << c.text;
        // A refused text gives an empty object, so callers can tell by that alone.
        EXPECT_EQ(a.to_json().empty(), c.host.empty()) << c.text;
    }
}

TEST(Protocol, PrivateAddressRanking) {
    // The 192.168 range comes first and 172.20.10 next, ahead of a 10 address that stood earlier
    // in the input. The 172 range counts only from 16 to 31, so 172.15 and 172.32 are left out, as
    // are loopback, link-local, IPv6 and public addresses.
    EXPECT_EQ(P::rank_private_ipv4({"10.0.0.5", "172.20.10.2", "192.168.1.8", "172.15.0.1", "127.0.0.1", "169.254.1.1",
                                    "fe80::1", "8.8.8.8", "172.31.0.9", "172.32.0.1"}),
              (std::vector<std::string>{"192.168.1.8", "172.20.10.2", "10.0.0.5", "172.31.0.9"}));
    // The real result depends on the machine, so only the absence of IPv6 is checked, and an empty
    // list passes.
    for (const std::string& a : P::local_ipv4()) EXPECT_EQ(a.find(':'), std::string::npos);
}

TEST(Protocol, RandomTokens) {
    std::string a = P::random_token(), b = P::random_token();
    EXPECT_EQ(a.size(), 32u);
    // The argument counts bytes, each written as two hex digits: 6 give 12 characters, and the
    // default of 32 characters is 16 bytes.
    EXPECT_EQ(P::random_token(6).size(), 12u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

TEST(Protocol, MakeMessageCarriesTheSixFields) {
    json m = P::make_message("ABCD", P::PONG, "r9", 7, {{"sequence", 7}});
    EXPECT_EQ(m["version"], 1);
    EXPECT_EQ(m["type"], "PONG");
    EXPECT_EQ(m["sequence"], 7);
    EXPECT_EQ(m["roomId"], "ABCD");
    // The exact size also catches a field added by mistake, beyond the ones checked by name.
    EXPECT_EQ(m.size(), 6u);
}
