#include "foundation/xml/sax_trim.h"

#include <gtest/gtest.h>

namespace {

TEST(SaxTrimLineEndsTest, LeadingCrLfThenTrailing) {
    struct Case {
        const char* text;
        int32_t start, length;
        int32_t want_start, want_length;
    };
    const Case cases[] = {
        {"\r\n5\r\n", 0, 5, 2, 1},
        {"\r\n5", 0, 3, 2, 1},
        {"\r\n\r\n", 0, 4, 2, 0},
        {"\r\n", 0, 2, 2, 0},
        {"5\r\n", 0, 3, 0, 3},  // no leading CR LF: the trailing one stays
        {"\n5\n", 0, 3, 0, 3},  // LF alone is kept
        {"<a>\r\n7\r\n</a>", 3, 5, 5, 1},
        {"\r\n5", 0, 9, 0, 9},  // beyond the text: left as it is
        {"\r\n5", -1, 3, -1, 3},
    };
    for (const Case& c : cases) {
        CBasicStr<char> text(c.text);
        int32_t start = c.start, length = c.length;
        SaxTrimLineEnds(text, &start, &length);
        EXPECT_EQ(start, c.want_start) << c.text;
        EXPECT_EQ(length, c.want_length) << c.text;
    }
}

}  // namespace
