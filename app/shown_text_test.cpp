#include "app/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShownText, ControlsAndDeleteEscapedEverythingElseKept) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"sample.dat", "sample.dat"},
        {"2 0 0 0 0 0 1\x1b[2J", "2 0 0 0 0 0 1\\x1b[2J"},
        {"sam\rple.dat", "sam\\x0dple.dat"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\a\b\t\n\x1f\x7f", "\\x07\\x08\\x09\\x0a\\x1f\\x7f"},
        {" ~", " ~"},
        // Characters beyond ASCII stay whole, C1 controls among them.
        {"caf\xC3\xA9 \xC2\x9B \xE2\x82\xAC", "caf\xC3\xA9 \xC2\x9B \xE2\x82\xAC"},
        {"\\x1b", "\\x1b"},  // a backslash of the input stays as it is
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(ShownText(text), shown) << text;
    }
}

TEST(ShownText, SixteenBitTextTheSame) {
    EXPECT_EQ(ShownText(std::u16string_view(u"sam\rple\u00e9\u0085\x7f.dat")),
              u"sam\\x0dple\u00e9\u0085\\x7f.dat");
}

}  // namespace
