#include "app/byte_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The count-th byte sought, counted in the words of eight and in the bytes
// after them alike: bytes sought at every place in texts of up to three
// words, several in one word, and counts beyond the bytes there give end.
TEST(ByteFindTest, FindsTheCountedByteWhereverItLies) {
    for (const char c : {'\t', '\0', '\x80'}) {
        for (size_t length = 0; length <= 24; ++length) {
            for (size_t step = 1; step <= 3; ++step) {
                // c at every step-th place from the first, 'a' between.
                std::string text(length, 'a');
                std::vector<size_t> places;
                for (size_t at = 0; at < length; at += step) {
                    text[at] = c;
                    places.push_back(at);
                }
                const char* begin = text.data();
                const char* end = begin + length;
                for (size_t count = 1; count <= places.size() + 1; ++count) {
                    const size_t expected = count <= places.size() ? places[count - 1] : length;
                    EXPECT_EQ(FindNthByte(begin, end, c, static_cast<int>(count)) - begin,
                              static_cast<long>(expected))
                        << static_cast<int>(c) << " " << length << " " << step << " " << count;
                }
            }
        }
    }
}

}  // namespace
