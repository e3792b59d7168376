/*
 * Writes values into small areas until one no longer fits, then checks the results, the positions
 * and the bytes.
 */
#include "app/gui/screen_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ScreenOutTest, ValuesAreWrittenAsBinaryWordsOrHexDigitsWhileTheyFit) {
    // Each last value fails on room: text has 4 of 20 bytes left, binary 2 of 10, and the
    // misaligned row 4 of 12 where digits need 8. The binary bytes expected are those of a
    // little-endian host.
    const struct {
        const char* name;
        bool binary;
        size_t offset;  // of the start in an aligned area (1: misaligned)
        size_t size;
        std::vector<uint32_t> values;
        std::vector<bool> written;
        std::string bytes;
    } cases[] = {
        {"text",
         false,
         0,
         20,
         {0x00c0ffeeu, 0xffffffffu, 1},
         {true, true, false},
         "00c0ffeeffffffff"},
        {"binary",
         true,
         0,
         10,
         {0x04030201u, 0x0a, 7},
         {true, true, false},
         std::string("\x01\x02\x03\x04\x0a\0\0\0", 8)},
        {"misaligned binary", true, 1, 12, {0xabu, 5}, {true, false}, "000000ab"},
        {"no area", false, 0, 0, {1}, {false}, ""},
    };
    for (const auto& c : cases) {
        // The alignment makes offset 1 surely misaligned.
        alignas(4) uint8_t area[32] = {};
        CPlumeGUIScreenOut out(area + c.offset, c.size, c.binary);
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(out.WriteValue(c.values[i]), c.written[i]) << c.name << " " << i;
        }
        EXPECT_EQ(out.GetPosition(), c.bytes.size()) << c.name;
        EXPECT_EQ(out.GetHighWater(), c.bytes.size()) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(area + c.offset), c.bytes.size()), c.bytes)
            << c.name;
    }
    // A null area counts as size 0, whatever size is given.
    CPlumeGUIScreenOut none(nullptr, 64, true);
    EXPECT_FALSE(none.WriteValue(1));
}

}  // namespace
