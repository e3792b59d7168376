/*
 * Checks the code page converters in both directions: against fixed tables, against each page's
 * own index, and with pseudo-random input from fixed seeds, so that a failure repeats. The first
 * group of tests reaches the raw pointer forms through Decode and Encode, which hand them heap
 * buffers of exact size. The second group runs the forms on CBasicStr and also looks at capacity,
 * terminator and a source without a buffer.
 */
#include "foundation/files/codepage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// The raw converters are given destinations of exactly the documented size,
// so the sanitizer build catches any write beyond it.
std::u16string Decode(CodePage page, const std::string& bytes) {
    // The input is copied because a std::string keeps a terminator behind its last byte; a read
    // one past the end would hit that zero unnoticed, while the vector ends at the last byte.
    std::vector<char> source(bytes.begin(), bytes.end());
    std::vector<char16_t> out(bytes.size());
    // Any page other than Shift-JIS is decoded as Windows-1252 here, so callers must pass one of
    // these two; kGb or kKsc would give misleading results.
    const size_t n = page == CodePage::kShiftJis
                         ? SJISToWide(source.data(), source.size(), out.data())
                         : Latin1ToWide(source.data(), source.size(), out.data());
    EXPECT_LE(n, out.size());
    return std::u16string(out.data(), n);
}

std::string Encode(CodePage page, const std::u16string& text) {
    std::vector<char16_t> source(text.begin(), text.end());
    // Room for the worst case, in which every UTF-16 unit takes the largest number of bytes.
    std::vector<char> out(kMaxBytesPerCharacter * text.size());
    const size_t n = WideToCodePage(page, source.data(), source.size(), out.data());
    EXPECT_LE(n, out.size());
    return std::string(out.data(), n);
}

TEST(CodePageTest, BytesToDisplayText) {
    struct Case {
        CodePage page;
        std::string bytes;
        std::u16string expected;
    };
    // Bytes without a character vanish instead of turning into a placeholder: 81, 8D, 8F, 90, 9D
    // and zero in Windows-1252, and a lead byte at the end of the input in Shift-JIS, so "A" and
    // 82 give "A". Literals are split where a hex escape would swallow the next letter, and texts
    // with a zero byte carry an explicit length because the plain constructor would stop at it.
    const Case cases[] = {
        {CodePage::kWindows1252, "\x41\x81\x42", u"AB"},
        {CodePage::kWindows1252,
         std::string("a\0\x8D\x8F\x90\x9D"
                     "b",
                     7),
         u"ab"},
        {CodePage::kWindows1252, "\x80\xE9\xFF", u"\u20AC\u00E9\u00FF"},
        {CodePage::kShiftJis, "\x82\xA0", u"\u3042"},
        {CodePage::kShiftJis, "\xB1", u"\uFF71"},
        {CodePage::kShiftJis, "\x5C\x7E", u"\\~"},
        {CodePage::kShiftJis, "\xF0\x40", u"@"},
        {CodePage::kShiftJis, "A\x82", u"A"},
        {CodePage::kShiftJis, "\x82", u""},
        {CodePage::kShiftJis, "\xED\x40\xEE\xFC", u"\u7E8A\uFF02"},
        // A two-byte code without a pair still consumes both bytes.
        {CodePage::kShiftJis,
         "\x85\x40"
         "A",
         u"A"},
        {CodePage::kShiftJis,
         std::string("\x82\0"
                     "A",
                     3),
         u"A"},
        {CodePage::kShiftJis, "\x80\xA0\xFD\xFE\xFF", u""},
        // Lead bytes 0xF0..0xFC do not lead: each byte is read on its own.
        {CodePage::kShiftJis, "\xFA\x5C", u"\\"},
        {CodePage::kShiftJis, "", u""},
    };
    for (const Case& c : cases) {
        // PrintToString shows unprintable bytes as escapes, which keeps the failing case readable.
        EXPECT_EQ(Decode(c.page, c.bytes), c.expected) << testing::PrintToString(c.bytes);
    }
}

TEST(CodePageTest, DisplayTextToBytes) {
    struct Case {
        std::u16string text;
        std::string latin1, sjis, gb, ksc;
    };
    const Case cases[] = {
        {u"A1,;\r\n", "A1,;\r\n", "A1,;\r\n", "A1,;\r\n", "A1,;\r\n"},
        {u"\u20AC", "\x80", "?", "\x80", "\xA2\xE6"},
        {u"\uE000", "?", "?", "?", "?"},
        {u"\u7E8A", "?", "\xED\x40", "\xC0\x6B", "?"},
        {u"\uFFE2", "?", "\x81\xCA", "\xA9\x56", "\xA1\xFE"},
        {u"\u2160", "?", "\x87\x54", "\xA2\xF1", "\xA5\xB0"},
        {u"\u3042\uFF71", "??", "\x82\xA0\xB1", "\xA4\xA2?", "\xAA\xA2?"},
        {u"\uAC00", "?", "?", "?", "\xB0\xA1"},
        {u"\u00E9", "\xE9", "?", "\xA8\xA6", "?"},
        // Each half of a surrogate pair is looked up on its own.
        {u"\U0001F600", "??", "??", "??", "??"},
        {u"\xD800"
         "x\xDFFF",
         "?x?", "?x?", "?x?", "?x?"},
        {std::u16string(1, u'\0'), "?", "?", "?", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(Encode(CodePage::kWindows1252, c.text), c.latin1);
        EXPECT_EQ(Encode(CodePage::kShiftJis, c.text), c.sjis);
        EXPECT_EQ(Encode(CodePage::kGb, c.text), c.gb);
        EXPECT_EQ(Encode(CodePage::kKsc, c.text), c.ksc);
    }
}

// Every character of a table goes out as its lowest code and, through the
// code pages that read bytes, comes back as itself.
TEST(CodePageTest, EveryCharacterRoundTrips) {
    for (CodePage page :
         {CodePage::kWindows1252, CodePage::kShiftJis, CodePage::kGb, CodePage::kKsc}) {
        const CodePageIndex& index = CodePageIndexOf(page);
        // The counter is wider than char16_t, which would wrap from 65535 to 0 and never end the
        // loop. It starts at 1 because a code of 0 from CodeOf means that the page has no such
        // character.
        for (uint32_t c = 1; c < 65536; ++c) {
            const uint16_t code = index.CodeOf(static_cast<char16_t>(c));
            if (code == 0) {
                continue;
            }
            std::string expected;
            // A code below 0x100 is one byte, a larger one goes out with its high byte first: 0xB1
            // gives B1, 0x82A0 gives 82 A0.
            if (code >= 0x100) {
                expected += static_cast<char>(code >> 8);
            }
            expected += static_cast<char>(code & 0xFF);
            const std::u16string text(1, static_cast<char16_t>(c));
            // An assertion that stops at the first mismatch, as one wrong table could otherwise
            // print tens of thousands of failures.
            ASSERT_EQ(Encode(page, text), expected) << c;
            if (page == CodePage::kWindows1252 || page == CodePage::kShiftJis) {
                ASSERT_EQ(Decode(page, expected), text) << c;
            }
        }
    }
}

// Runs of characters from U+0001 to U+007F of every length, with other
// characters (a zero one among them) anywhere: each page writes them as it
// writes each character alone.
TEST(CodePageTest, RunsOfAsciiAsEachCharacterAlone) {
    std::mt19937 rng(57);
    // U+0000 and U+0080 are the direct neighbours of the range U+0001 to U+007F, so they show
    // whether a run ends at exactly the right place on both sides.
    const char16_t others[] = {u'\0',     u'\u00e9', u'\u3042', u'\u4e2d', u'\uac00',
                               u'\uffff', u'\u0080', u'\u00a5', u'\u203e'};
    for (CodePage page :
         {CodePage::kWindows1252, CodePage::kShiftJis, CodePage::kGb, CodePage::kKsc}) {
        for (int round = 0; round < 500; ++round) {
            // Lengths run from 0 to 39, so the empty text is covered too.
            std::u16string text(rng() % 40, u'a');
            for (char16_t& c : text) {
                // About one character in six comes from the list; the others are 1 + (0 to 126),
                // which covers 1 to 127 and never gives zero.
                c = rng() % 6 == 0 ? others[rng() % std::size(others)]
                                   : static_cast<char16_t>(1 + rng() % 0x7F);
            }
            std::string expected;
            for (const char16_t c : text) {
                // A text of one character cannot hold a longer run, so the joined single results
                // serve as the reference for the whole text.
                expected += Encode(page, std::u16string(1, c));
            }
            ASSERT_EQ(Encode(page, text), expected) << static_cast<int>(page) << " " << round;
        }
    }
}

// Arbitrary bytes and characters: no read or write outside the buffers (the
// sanitizer build checks), and the output stays within its documented size.
TEST(CodePageTest, ArbitraryInputStaysInBounds) {
    std::mt19937 rng(1108);
    for (int round = 0; round < 2000; ++round) {
        const size_t n = rng() % 64;
        std::string bytes(n, '\0');
        std::u16string text(n, u'\0');
        for (size_t i = 0; i < n; ++i) {
            // The casts keep the low 8 and 16 bits of each random number, so zeros, lone
            // surrogates and broken two-byte codes all can occur.
            bytes[i] = static_cast<char>(rng());
            text[i] = static_cast<char16_t>(rng());
        }
        EXPECT_LE(Decode(CodePage::kShiftJis, bytes).size(), n);
        EXPECT_LE(Decode(CodePage::kWindows1252, bytes).size(), n);
        for (CodePage page : {CodePage::kShiftJis, CodePage::kGb, CodePage::kKsc}) {
            const std::string out = Encode(page, text);
            // Each character gives at least one byte, "?" if nothing else, so the output is never
            // shorter than the input. The upper limit is checked inside Encode.
            EXPECT_GE(out.size(), n);
        }
    }
    // Every pair of bytes through the Shift-JIS walk, the second one last.
    for (uint32_t code = 0; code < 65536; ++code) {
        // The braces build a string of these two bytes; parentheses would pick the constructor
        // taking a count and a character. A code such as 0x4182 puts the lead byte 82 last, with
        // nothing behind it to read.
        const std::string two{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        ASSERT_LE(Decode(CodePage::kShiftJis, two).size(), 2u);
    }
}

}  // namespace

namespace {

std::u16string Text(const CBasicStr<char16_t>& s) {
    // The length is the one the string reports, not the distance to the terminator, so a wrongly
    // set length shows up in the comparison.
    return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength()));
}
std::string Bytes(const CBasicStr<char>& s) {
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

TEST(CodePageStringTest, ConvertersOnStrings) {
    EXPECT_EQ(Text(Latin1ToWide(CBasicStr<char>("A\x81"
                                                "B\xE9"))),
              u"AB\u00E9");
    // Read as the pair 82 A0, the single bytes B1 and 5C, and a last lead byte 82 that has no
    // partner and gives nothing.
    EXPECT_EQ(Text(SJISToWide(CBasicStr<char>("\x82\xA0\xB1\x5C\x82"))), u"\u3042\uFF71\\");
    // The "x" at the end shows that conversion goes on after a character that was replaced by "?"
    // or took two bytes.
    const CBasicStr<char16_t> wide(u"\u20AC\u3042x");
    EXPECT_EQ(Bytes(WideToLatin1(wide)), "\x80?x");
    EXPECT_EQ(Bytes(WideToSJIS(wide)), "?\x82\xA0x");
    EXPECT_EQ(Bytes(WideToGB(wide)), "\x80\xA4\xA2x");
    EXPECT_EQ(Bytes(WideToKSC(wide)), "\xA2\xE6\xAA\xA2x");
    EXPECT_EQ(Text(wide), u"\u20AC\u3042x");  // the source is not changed
}

TEST(CodePageStringTest, ResultsStartAt32BytesAndGrow) {
    const CBasicStr<char16_t> empty_wide;
    // Constructed with 0 the string has no buffer at all, and the assertion below makes sure of
    // it; the converters must take such a null source and still return a terminated, empty result.
    const CBasicStr<char16_t> no_buffer(0);
    ASSERT_EQ(no_buffer.GetString(), nullptr);
    for (const CBasicStr<char16_t>* source : {&empty_wide, &no_buffer}) {
        const CBasicStr<char> out = WideToSJIS(*source);
        EXPECT_EQ(out.GetLength(), 0);
        EXPECT_EQ(out.GetCapacity(), 32);
        EXPECT_EQ(out.GetString()[0], '\0');
    }
    EXPECT_EQ(Latin1ToWide(CBasicStr<char>(0)).GetCapacity(), 32);
    EXPECT_EQ(WideToLatin1(CBasicStr<char16_t>(u"short")).GetCapacity(), 32);

    std::u16string long_text;
    for (int i = 0; i < 500; ++i) {
        long_text += u"\u6F22A";
    }
    const CBasicStr<char> out = WideToSJIS(CBasicStr<char16_t>(long_text.c_str()));
    ASSERT_EQ(out.GetLength(), 1500);
    // The capacity counts the terminator, hence one more than the 1500 bytes.
    EXPECT_GE(out.GetCapacity(), 1501);
    EXPECT_EQ(out.GetString()[1500], '\0');
    EXPECT_EQ(Bytes(out).substr(0, 6),
              "\x8A\xBF"
              "A\x8A\xBF"
              "A");
    const CBasicStr<char16_t> back = SJISToWide(out);
    EXPECT_EQ(Text(back), long_text);
}

}  // namespace
