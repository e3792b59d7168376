#include "app/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app/name_bytes.h"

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
        // Characters beyond ASCII stay whole, but for the C1 controls and
        // the bidirectional overrides and isolates.
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xC2\x80\xC2\x9B[2J\xC2\x9F\xC2\xA0", "\\u0080\\u009b[2J\\u009f\xC2\xA0"},
        {"abc\xE2\x80\xAEtxt.exe", "abc\\u202etxt.exe"},
        {"\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE\xE2\x80\xAF",
         "\xE2\x80\xA9\\u202a\\u202b\\u202c\\u202d\\u202e\xE2\x80\xAF"},
        {"\xE2\x81\xA5\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9\xE2\x81\xAA",
         "\xE2\x81\xA5\\u2066\\u2067\\u2068\\u2069\xE2\x81\xAA"},
        // A byte that is not UTF-8 is shown as the byte, never as U+FFFD; a
        // U+FFFD of the text stays.
        {"hist\xF3rico.txt", "hist\\xf3rico.txt"},
        {"\xC3 \xE2\x82 \xED\xA0\x80 \xFF\xEF\xBF\xBD",
         "\\xc3 \\xe2\\x82 \\xed\\xa0\\x80 \\xff\xEF\xBF\xBD"},
        {"\\x1b", "\\x1b"},  // a backslash of the input stays as it is
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(ShownText(text), shown) << text;
    }
}

TEST(ShownText, SixteenBitTextTheSame) {
    EXPECT_EQ(ShownText(std::u16string_view(u"sam\rple\u00e9\u0085\x7f\u202e.dat\U0001F600")),
              u"sam\\x0dple\u00e9\\u0085\\x7f\\u202e.dat\U0001F600");
    // A name's kept byte is that byte; any other unpaired surrogate its unit.
    size_t not_utf8 = 0;
    const std::u16string name = NameFromBytes("hist\xF3rico\xF0\x9F\x98\x80.txt\xFF", &not_utf8);
    EXPECT_EQ(not_utf8, 2u);
    EXPECT_EQ(ShownText(std::u16string_view(name)), u"hist\\xf3rico\U0001F600.txt\\xff");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(ShownText(std::u16string_view(lone)), u"a\\ud800b\\udc00");
}

TEST(ShownName, BytesAsWrittenAndALongNameCut) {
    size_t not_utf8 = 0;
    EXPECT_EQ(ShownName(NameFromBytes("DBdata/hist\xF3rico.txt", &not_utf8)),
              "DBdata/hist\xF3rico.txt");
    const std::string at_most(kShownNameBytes, 'a');
    EXPECT_EQ(ShownName(std::u16string(at_most.begin(), at_most.end())), at_most);
    const std::u16string long_name = u"DBdata/" + std::u16string(1000000, u'a');
    EXPECT_EQ(ShownName(long_name),
              "DBdata/" + std::string(kShownNameBytes - 7, 'a') + "\u2026(1,000,007 bytes)");
    // A character is never cut: the cut comes before it.
    const std::u16string wide = std::u16string(kShownNameBytes - 1, u'a') + u"\u00e9\u00e9";
    EXPECT_EQ(ShownName(wide), std::string(kShownNameBytes - 1, 'a') + "\u2026(" +
                                   std::to_string(kShownNameBytes + 3) + " bytes)");
}

}  // namespace
