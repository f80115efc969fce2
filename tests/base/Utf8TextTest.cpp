/*
 * Checks that lengths and cuts count code points, not bytes, and that repair turns broken input
 * into valid UTF-8.
 */
#include <gtest/gtest.h>

#include "Utf8Text.h"

TEST(Utf8Text, LengthAndCutCountCodePoints) {
    // 1 + 3 + 4 + 1 = 9 bytes, but four code points. The literal is split because "\x80b" would
    // read as one hex escape.
    const std::string text = "a\xe4\xb8\xad\xf0\x9f\x98\x80" "b";  // a, 中, 😀, b
    EXPECT_EQ(jz::cp_length(text), 4u);
    EXPECT_EQ(jz::cp_left(text, 2), "a\xe4\xb8\xad");
    EXPECT_EQ(jz::cp_left(text, 3), "a\xe4\xb8\xad\xf0\x9f\x98\x80");
    EXPECT_EQ(jz::cp_left(text, 10), text);
    EXPECT_EQ(jz::cp_left(text, 0), "");
}

TEST(Utf8Text, InvalidSequencesAreRepaired) {
    for (std::string bad : {std::string("\xff"), std::string("\xc0\x80"), std::string("\xed\xa0\x80"),
                            std::string("\xe4\xb8"), std::string("\xf5\x80\x80\x80")}) {
        EXPECT_FALSE(jz::valid_utf8(bad));
        EXPECT_TRUE(jz::valid_utf8(jz::repair_utf8(bad)));
    }
    EXPECT_EQ(jz::repair_utf8("ok"), "ok");
    EXPECT_EQ(jz::from_code_points(jz::to_code_points("x\xe4\xb8\xady")), "x\xe4\xb8\xady");
}
