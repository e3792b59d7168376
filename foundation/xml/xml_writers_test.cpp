/*
 * Compares the exact bytes the element writers leave in a fresh buffer, line ends included. Body
 * turns the buffer into a string, and the tests then check number limits, UTC dates, Base64
 * padding and chunking, and null or empty input. Several writes to one buffer also show that
 * output is appended in call order.
 */
#include "foundation/xml/xml_writers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/xml/nc_xml_buf.h"

namespace {

// Takes the length from the buffer, so a stray NUL in the output would show as a difference
// instead of cutting the string short.
std::string Body(const CNcXmlBuf& buffer) {
    return std::string(buffer.GetBody(), static_cast<size_t>(buffer.GetBodyLength()));
}

TEST(XmlWriters, IntegerElements) {
    CNcXmlBuf buffer;
    XmlWriteInt(&buffer, "mira-no", -3);
    XmlWriteInt(&buffer, "v", INT32_MIN);
    XmlWriteInt(&buffer, "n", 7, "kind", "x");
    EXPECT_EQ(Body(buffer),
              "<mira-no>-3</mira-no>\r\n<v>-2147483648</v>\r\n<n kind=\"x\">7</n>\r\n");
}

TEST(XmlWriters, TimesAreWrittenInUtc) {
    struct Case {
        int32_t time;
        const char* body;
    };
    // The epoch, a leap day in a century year, the last 32-bit second and one second before the
    // epoch, where the time is negative.
    const Case cases[] = {
        {0, "<t>1970.01.01 00:00:00</t>\r\n"},
        {951825600, "<t>2000.02.29 12:00:00</t>\r\n"},
        {INT32_MAX, "<t>2038.01.19 03:14:07</t>\r\n"},
        {-1, "<t>1969.12.31 23:59:59</t>\r\n"},
    };
    for (const Case& c : cases) {
        CNcXmlBuf buffer;
        XmlWriteTime(&buffer, "t", c.time);
        EXPECT_EQ(Body(buffer), c.body) << c.time;
    }
}

TEST(XmlWriters, FlagsAreOneForAnyNonZeroValue) {
    CNcXmlBuf buffer;
    XmlWriteFlag(&buffer, "f", 2);
    XmlWriteFlag(&buffer, "f", -1);
    XmlWriteFlag(&buffer, "f", 0);
    EXPECT_EQ(Body(buffer), "<f>1</f>\r\n<f>1</f>\r\n<f>0</f>\r\n");
}

TEST(XmlWriters, Base64MatchesTheStandardVectors) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Input lengths 0 to 6 cover each remainder modulo 3, and so two, one and no pad characters.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        CNcXmlBuf buffer;
        XmlAppendBase64(&buffer, c.in, static_cast<int32_t>(std::string(c.in).size()));
        EXPECT_EQ(Body(buffer), c.out) << c.in;
    }
    // These 24 bits split into the indexes 62, 63, 62, 63, reaching the last two alphabet
    // characters; bytes above 0x7F also show that input is read as unsigned.
    const uint8_t high[] = {0xFB, 0xFF, 0xBF};
    CNcXmlBuf buffer;
    XmlAppendBase64(&buffer, high, 3);
    EXPECT_EQ(Body(buffer), "+/+/");
}

TEST(XmlWriters, Base64OfALongBlockIsOneUnbrokenRun) {
    // Long enough to span several encoding chunks, with a padded tail.
    std::string in;
    for (int i = 0; i < 2000; ++i) {
        in += "foobar"[i % 6];
    }
    CNcXmlBuf buffer;
    XmlAppendBase64(&buffer, in.data(), static_cast<int32_t>(in.size()));
    const std::string out = Body(buffer);
    // For 2000 bytes this is 4 x 667 = 2668. The text is 333 times "foobar" (1998 bytes) and then
    // "fo", hence the 333 repeats and the "Zm8=" tail below. Padding at a chunk border would break
    // the match.
    ASSERT_EQ(out.size(), 4u * ((in.size() + 2) / 3));
    std::string expected;
    for (int i = 0; i < 333; ++i) {
        expected += "Zm9vYmFy";
    }
    expected += "Zm8=";
    EXPECT_EQ(out, expected);
}

TEST(XmlWriters, Base64ElementCarriesTheEncodingAttribute) {
    CNcXmlBuf buffer;
    XmlWriteBase64(&buffer, "short-name", "ab", 2);
    // A length of 0 still gives both tags, with nothing between them but the CR LF after the start
    // tag.
    XmlWriteBase64(&buffer, "empty", "", 0);
    EXPECT_EQ(Body(buffer),
              "<short-name encoding=\"BASE64\">\r\nYWI=</short-name>\r\n"
              "<empty encoding=\"BASE64\">\r\n</empty>\r\n");
}

// Has no expectations: it passes if none of the calls touches the null buffer.
TEST(XmlWriters, NullBufferIsLeftAlone) {
    XmlWriteInt(nullptr, "a", 1);
    XmlWriteTime(nullptr, "a", 1);
    XmlWriteFlag(nullptr, "a", 1);
    XmlWriteBase64(nullptr, "a", "x", 1);
    XmlAppendBase64(nullptr, "x", 1);
}

TEST(XmlWriters, WideByteLengthStopsAtTheFirstZeroOrTheCount) {
    const char16_t full[4] = {u'a', u'b', u'c', u'd'};
    // The 'd' after the zero must not be counted: two units, 4 bytes.
    const char16_t part[4] = {u'a', u'b', 0, u'd'};
    EXPECT_EQ(WideByteLength(4, full), 8);
    EXPECT_EQ(WideByteLength(3, full), 6);
    EXPECT_EQ(WideByteLength(4, part), 4);
    // The swapped arguments pick the inline overload, which must agree with the line above.
    EXPECT_EQ(WideByteLength(part, 4), 4);
    EXPECT_EQ(WideByteLength(0, full), 0);
    EXPECT_EQ(WideByteLength(-1, full), 0);
    EXPECT_EQ(WideByteLength(4, nullptr), 0);
}

}  // namespace
