/*
 * Checks the exact bytes of chained fields, with negative, padded and cut values, and that
 * appending a writer twice doubles them.
 */
#include "tests/support/le_writer.h"

#include <gtest/gtest.h>

namespace {

TEST(LeWriterTest, FieldsInLittleEndianOrder) {
    LeWriter w;
    w.U8(0xAB)
        .I16(-2)
        .I32(0x01020304)
        .I32(-1)
        .Fixed("abc", 5)
        .Fixed("toolong", 3)
        .Wide(u"\u00E9x", 3);
    // The length is given because the literal holds zero bytes, where a plain C string would end.
    const std::string expected(
        "\xAB"
        "\xFE\xFF"
        "\x04\x03\x02\x01"
        "\xFF\xFF\xFF\xFF"
        "abc\0\0"
        "too"
        "\xE9\0x\0\0\0",
        1 + 2 + 4 + 4 + 5 + 3 + 6);
    EXPECT_EQ(w.bytes(), expected);
    LeWriter twice;
    twice.Append(w).Append(w);
    EXPECT_EQ(twice.bytes(), expected + expected);
}

}  // namespace
