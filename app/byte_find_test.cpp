#include "app/byte_find.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteFindTest, FindsTheFirstByteWhereverItLies) {
    // The byte sought at every place of texts longer and shorter than eight
    // bytes, after bytes that differ from it by one and by the top bit, and
    // the byte values at the ends of the range.
    for (const char c : {'\t', '\n', '\0', '\x7F', '\x80', '\xFF'}) {
        for (size_t length = 0; length <= 24; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                std::string text;
                for (size_t i = 0; i < length; ++i) {
                    const char others[] = {static_cast<char>(c + 1), static_cast<char>(c - 1),
                                           static_cast<char>(c ^ '\x80'), 'a'};
                    text += others[i % 4];
                }
                if (at < length) {
                    text[at] = c;
                    if (at + 1 < length) {
                        text[at + 1] = c;  // a second one changes nothing
                    }
                }
                const char* begin = text.data();
                EXPECT_EQ(FindByte(begin, begin + length, c) - begin, static_cast<long>(at))
                    << static_cast<int>(c) << " " << length << " " << at;
            }
        }
    }
}

}  // namespace
