#include "app/name_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/host_file.h"

namespace {

// Any bytes: the name gives them back as written, counts the bytes that are
// not UTF-8 as the conversion does, and reaches the host as the bytes of
// the plain conversion (the file opened is the one it always was).
TEST(NameBytes, AnyBytesComeBackAsWrittenAndOpenAsBefore) {
    std::mt19937 random(2026);
    std::vector<std::string> cases = {
        "",
        "sample.dat",
        "hist\xF3rico.txt",
        "caf\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD",
        "\xC3\xED\xA0\x80\xF4\x90\x80\x80\xC0\xAF\xFF",
        std::string("a\0b", 3),
    };
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(random() % 24, '\0');
        for (char& c : bytes) {
            // Mostly the bytes of sequences, so that some are whole.
            c = static_cast<char>(random() % 3 == 0 ? random() : 0x80 + random() % 0x78);
        }
        cases.push_back(bytes);
    }
    for (const std::string& bytes : cases) {
        size_t not_utf8 = 0;
        const std::u16string name = NameFromBytes(bytes, &not_utf8);
        EXPECT_EQ(NameBytes(name), bytes);
        EXPECT_EQ(not_utf8, platform::CountNonUtf8Bytes(bytes));
        EXPECT_EQ(platform::Utf16ToUtf8(name), platform::Utf16ToUtf8(platform::Utf8ToUtf16(bytes)));
    }
}

TEST(NameBytes, OnlyTheUnitsOfBytesAreKeptBytes) {
    EXPECT_EQ(KeptByte(0xDC80), 0x80);
    EXPECT_EQ(KeptByte(0xDCFF), 0xFF);
    EXPECT_EQ(KeptByte(0xDC7F), -1);
    EXPECT_EQ(KeptByte(0xDD00), -1);
    EXPECT_EQ(KeptByte(u'a'), -1);
    // The low half of a pair stays a character.
    EXPECT_EQ(NameBytes(u"\U0001F480"), "\xF0\x9F\x92\x80");
}

}  // namespace
