#include "points/core/textblock/block_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using BlockLines = TextBlockTest;

TEST_F(BlockLines, NumberLines) {
    const struct {
        std::string line;
        int32_t as_int;
        double as_float;
    } cases[] = {
        {"2.5\n", 3, 2.5},
        {"2.4\n", 2, 2.4},
        {"-2.5\n", -3, -2.5},
        {"-0.4\n", 0, -0.4},
        {"1e3\n", 1000, 1000.0},
        {" 7\n", 7, 7.0},
        {"7 \n", -1, -1.0},
        {"7\r\n", -1, -1.0},
        {"\n", 0, 0.0},
        {"x\n", -1, -1.0},
        {"inf\n", -1, -1.0},
        {"nan\n", -1, -1.0},
        {"0x1A\n", -1, -1.0},
        {"99999999999\n", INT32_MAX, 99999999999.0},
        // Whole numbers: the limits, signs, leading zeros and more digits than
        // a double holds exactly.
        {"2147483647\n", INT32_MAX, 2147483647.0},
        {"-2147483648\n", INT32_MIN, -2147483648.0},
        {"-99999999999\n", INT32_MIN, -99999999999.0},
        {"-0\n", 0, -0.0},
        {"007\n", 7, 7.0},
        {"+5\n", 5, 5.0},
        {"-\n", -1, -1.0},
        {"--5\n", -1, -1.0},
        {"1234567890123456789\n", INT32_MAX, 1234567890123456789.0},
        // A NUL byte ends the line: "7" is left, and its last byte is dropped.
        {std::string("7\0\n", 3), 0, 0.0},
        {std::string("\0\n", 2), -1, -1.0},
    };
    std::string text;
    for (const auto& c : cases) {
        text += c.line;
        text += c.line;
    }
    auto stream = Reader(text);
    for (const auto& c : cases) {
        EXPECT_EQ(ReadInt(*stream), c.as_int) << c.line;
        EXPECT_EQ(ReadFloat(*stream), c.as_float) << c.line;
    }
    // End of data: -1.
    EXPECT_EQ(ReadInt(*stream), -1);
    EXPECT_EQ(ReadFloat(*stream), -1.0);
}

TEST_F(BlockLines, LongLineIsReadInPieces) {
    // 130 digits: the first 128 bytes are one line (its last byte dropped as
    // the line end), the remaining two digits and the LF the next one.
    const std::string digits(130, '1');
    auto stream = Reader(digits + "\n5\n");
    EXPECT_EQ(ReadInt(*stream), INT32_MAX);
    EXPECT_EQ(ReadInt(*stream), 11);
    EXPECT_EQ(ReadInt(*stream), 5);
}

TEST_F(BlockLines, IntLinesInABatchAreReadAsReadIntReadsEach) {
    // Plain lines between the others that leave the fast path (a fraction,
    // no number, a CR, an empty line, a line beyond the read limit), then a
    // last line without its LF and the end of the data.
    const std::string text = "1\n-2\n2.5\nx\n007\n99999999999\n\n7\r\n" + std::string(130, '1') +
                             "\n5\n-2147483648\n4\n5";
    constexpr int32_t kLines = 16;
    auto one_by_one = Reader(text);
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < kLines; ++i) {
        expected.push_back(ReadInt(*one_by_one));
    }
    auto batched = Reader(text);
    std::vector<int32_t> got(kLines, 12345);
    ReadIntLines(*batched, got.data(), kLines);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(expected[2], 3);
    EXPECT_EQ(expected.back(), -1);
}

TEST_F(BlockLines, ShortIntLinesInABatch) {
    // Lines of one digit, or a minus and one, beside the lines that only
    // look like them, up to the end of the data.
    const struct {
        std::string text;
        std::vector<int32_t> values;
    } cases[] = {
        {"0\n9\n-1\n-9\n-0\n", {0, 9, -1, -9, 0}},
        {"1\n12\n-12\n3\n", {1, 12, -12, 3}},
        {"1\n-\n2\n", {1, -1, 2}},
        {"-\n", {-1}},
        {"1\n--1\n-a\n2\n", {1, -1, -1, 2}},
        {"1\n-1", {1, -1}},
        {"1\n5", {1, -1}},
        {"1\n-", {1, -1}},
        {"7", {-1}},
        {std::string("1\n\0\n4\n", 6), {1, -1, 4}},
        {"4\n\n5\n", {4, 0, 5}},
        // Runs of them, taken four at a time where eight bytes hold four,
        // broken by a line of another kind at each place of such a group.
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"1\n2\n3\n4\n", {1, 2, 3, 4}},
        {"1\n2\n3\n4", {1, 2, 3, -1}},
        {"12\n3\n4\n5\n6\n", {12, 3, 4, 5, 6}},
        {"1\n23\n4\n5\n6\n", {1, 23, 4, 5, 6}},
        {"1\n2\n-3\n4\n5\n6\n", {1, 2, -3, 4, 5, 6}},
        {"1\n2\n3\n/\n5\n6\n7\n8\n", {1, 2, 3, -1, 5, 6, 7, 8}},
        {"1\n2\n3\n:\n5\n6\n7\n8\n", {1, 2, 3, -1, 5, 6, 7, 8}},
        {"1\n2\n3\n4\r5\n6\n7\n8\n", {1, 2, 3, -1, 6, 7, 8}},
        {std::string("0\n0\n0\n\0\n0\n0\n0\n0\n", 16), {0, 0, 0, -1, 0, 0, 0, 0}},
        {"\xb1\n2\n3\n4\n", {-1, 2, 3, 4}},
        {"1\n2\n3\n4\xa0", {1, 2, 3, -1}},
    };
    for (const auto& c : cases) {
        auto stream = Reader(c.text);
        std::vector<int32_t> got(c.values.size(), 12345);
        ReadIntLines(*stream, got.data(), static_cast<int32_t>(got.size()));
        EXPECT_EQ(got, c.values) << c.text;
        EXPECT_EQ(ReadInt(*stream), -1) << c.text;  // every line was taken
    }
}

TEST_F(BlockLines, LastLineWithoutLineEndCannotBeRead) {
    auto stream = Reader("4\n5");
    EXPECT_EQ(ReadInt(*stream), 4);
    EXPECT_EQ(ReadInt(*stream), -1);
}

TEST_F(BlockLines, HexTexts) {
    auto stream = Reader(TextBlockWriter()
                             .Hex(u"AB", 8)
                             .Line("00D4")      // upper case counts as 0
                             .Line("00410042")  // short line, 4 units asked
                             .Line("0041004")   // a unit cut inside its digits
                             .Line("zz41")      // non-digits count as 0
                             .Text());
    char16_t units[8];
    std::memset(units, 0xff, sizeof units);
    ASSERT_EQ(ReadHexWords(*stream, units, 8), 1);
    EXPECT_EQ(std::u16string(units, 8), std::u16string(u"AB\0\0\0\0\0\0", 8));
    ASSERT_EQ(ReadHexWords(*stream, units, 1), 1);
    EXPECT_EQ(units[0], 0x0004);
    ASSERT_EQ(ReadHexWords(*stream, units, 4), 1);
    EXPECT_EQ(std::u16string(units, 4), std::u16string(u"AB\0\0", 4));
    ASSERT_EQ(ReadHexWords(*stream, units, 3), 1);
    EXPECT_EQ(units[0], u'A');
    EXPECT_EQ(units[1], 0x0040);  // '4', then the LF counts as 0
    EXPECT_EQ(units[2], 0);
    ASSERT_EQ(ReadHexWords(*stream, units, 1), 1);
    EXPECT_EQ(units[0], 0x0041);
    EXPECT_EQ(ReadHexWords(*stream, units, 1), 0);  // end of data
}

TEST_F(BlockLines, Names) {
    auto stream =
        Reader(TextBlockWriter().Line("abcdefghij").Line("abcdefghijklmnopqrst").Line("").Text());
    char name[17] = {};
    ASSERT_EQ(ReadName16(*stream, name), 1);
    EXPECT_EQ(std::string(name, 16), std::string("abcdefghij\0\0\0\0\0\0", 16));
    name[16] = 'X';
    ASSERT_EQ(ReadName16(*stream, name), 1);
    EXPECT_EQ(std::string(name, 17), "abcdefghijklmnopX");  // no terminating zero
    ASSERT_EQ(ReadName16(*stream, name), 1);
    EXPECT_EQ(name[0], '\0');
    EXPECT_EQ(ReadName16(*stream, name), 0);
}

TEST_F(BlockLines, FixedLines) {
    auto stream = Reader(":S\n:S\r\nPCom\n");
    EXPECT_EQ(ExpectLine(*stream, ":S\n"), 1);
    EXPECT_EQ(ExpectLine(*stream, ":S\n"), 0);  // CR LF line end
    EXPECT_EQ(ExpectLine(*stream, "PCo\n"), 0);
    EXPECT_EQ(ExpectLine(*stream, ":S\n"), 0);  // end of data
}

TEST_F(BlockLines, Writers) {
    const char16_t text[3] = {u'k', 0xABCD, 0};
    const char name[16] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h',
                           'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};
    const std::string saved = Saved([&](CUtlFFSStream& s) {
        return WriteInt(s, -56) & WriteInt(s, INT32_MIN) & WriteFloat(s, 2, 0.5) &
               WriteFloat(s, 2, 12.345f) & WriteFloat(s, 0, 2.5) & WriteFloat(s, 7, 1.0) &
               WriteFloat(s, 9, 1.0) & WriteFloat(s, -1, 1.0) & WriteHexWords(s, text, 3) &
               WriteName16(s, name) & WriteName16(s, "ab") & WriteLine(s, ":PCom\n");
    });
    EXPECT_EQ(saved, TextBlockWriter()
                         .Line("-56")
                         .Line("-2147483648")
                         .Line("0.50")
                         .Line("12.35")
                         .Line("2")
                         .Line("1.0000000")
                         .Line("1.00000000")
                         .Line("1.00000000")
                         .Line("006babcd0000")
                         .Line("abcdefghijklmnop")
                         .Line("ab")
                         .Line(":PCom")
                         .Text());
}

TEST_F(BlockLines, LineLongerThanTheFormatBufferFailsToWrite) {
    char16_t units[32] = {};
    int32_t result = -1;
    const std::string saved =
        Saved([&](CUtlFFSStream& s) { return WriteInt(s, 1) & WriteHexWords(s, units, 32); },
              &result, 128);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(saved, "1\n");
}

}  // namespace
