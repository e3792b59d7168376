// Typed items and text lines over controller files.
#include <gtest/gtest.h>

#include "foundation/files/files_test_fixture.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "foundation/files/utl_ffs_stream.h"

namespace {

using FfsItemsTest = ScratchFfsTest;

TEST_F(FfsItemsTest, TypedItemsAreLittleEndianAndRoundTrip) {
    std::filesystem::create_directories(Host("/FLASH"));
    {
        CUtlFFSFileExt out;
        ASSERT_EQ(out.Open("/FLASH/rec.dat", kFfsStartEmpty | kFfsWrite), 0);
        EXPECT_TRUE(out.WriteInt32(0x12345678));
        EXPECT_TRUE(out.WriteInt32(-2));
        EXPECT_TRUE(out.WriteInt16(static_cast<int16_t>(0xABCD)));
        EXPECT_TRUE(out.WriteInt8(-1));
        CBasicStr<char16_t> name(u"N\u00e9");
        EXPECT_TRUE(out.WriteWStr(name, 2));
        EXPECT_TRUE(out.Write(4, "MAGI") == 4);
        EXPECT_FALSE(out.WriteWStr(name, 100));  // more characters than the string holds
        EXPECT_EQ(out.Close(), 0);
    }
    const std::string bytes = GunzipText(Slurp("/FLASH/rec.dat.gz"));
    // The items take 4 + 4 + 2 + 1 + 4 + 4 = 19 bytes. The length is given because the expected
    // bytes contain NULs, at which a plain literal would end. The refused WriteWStr of 100
    // characters must have added nothing.
    EXPECT_EQ(bytes, std::string("\x78\x56\x34\x12\xfe\xff\xff\xff\xcd\xab\xff"
                                 "N\x00\xe9\x00MAGI",
                                 19));

    CUtlFFSFileExt in;
    ASSERT_EQ(in.Open("/FLASH/rec.dat", kFfsRead), 0);
    int32_t value = 0;
    uint32_t unsigned_value = 0;
    EXPECT_TRUE(in.ReadInt32(&value));
    EXPECT_EQ(value, 0x12345678);
    EXPECT_TRUE(in.ReadInt32(&unsigned_value));
    EXPECT_EQ(unsigned_value, 0xFFFFFFFEu);
    uint8_t b0 = 0, b1 = 0;
    int8_t b2 = 0;
    // The class has no 16-bit reader, so 0xABCD comes back as its low byte CD and then its high
    // byte AB.
    EXPECT_TRUE(in.ReadInt8(&b0));
    EXPECT_TRUE(in.ReadInt8(&b1));
    EXPECT_TRUE(in.ReadInt8(&b2));
    EXPECT_EQ(b0, 0xCD);
    EXPECT_EQ(b1, 0xAB);
    EXPECT_EQ(b2, -1);
    CBasicStr<char16_t> name;
    EXPECT_TRUE(in.ReadWStr(2, name));
    EXPECT_EQ(name.GetLength(), 2);
    // Two characters of two bytes and a two-byte terminator make 6.
    EXPECT_GE(name.GetCapacity(), 6);
    EXPECT_EQ(std::u16string(name.GetString()), u"N\u00e9");
    EXPECT_TRUE(in.CheckMagic("MAGI"));
    EXPECT_FALSE(in.ReadInt8(&b0));  // nothing left
}

TEST_F(FfsItemsTest, ShortAndHostileReadsFail) {
    Put("/s.dat.gz", GzipText(std::string("abc\x05\x00\x00", 6)));
    CUtlFFSFileExt in;
    ASSERT_EQ(in.Open("/s.dat", kFfsRead), 0);
    // Three bytes are read and compared, and they are used up although they differ; the close and
    // new open below bring the position back to the start.
    EXPECT_FALSE(in.CheckMagic("abd"));
    ASSERT_EQ(in.Open("/s.dat", kFfsRead), kFfsErrState);  // still open
    EXPECT_EQ(in.Close(), 0);
    ASSERT_EQ(in.Open("/s.dat", kFfsRead), 0);
    CBasicStr<char> bytes;
    EXPECT_TRUE(in.ReadBytes(3, bytes));
    EXPECT_STREQ(bytes.GetString(), "abc");
    EXPECT_EQ(bytes.GetLength(), 3);
    int32_t value = 0;
    EXPECT_FALSE(in.ReadInt32(&value));  // three bytes left
    // Counts taken from a file: nothing is allocated for what is not there.
    CBasicStr<char16_t> text;
    EXPECT_FALSE(in.ReadWStr(INT32_MAX, text));
    EXPECT_FALSE(in.ReadWStr(-1, text));
    EXPECT_FALSE(in.ReadBytes(INT32_MAX, bytes));
    EXPECT_FALSE(in.ReadBytes(-5, bytes));
    // The refused counts must not have grown the buffer: INT32_MAX characters would have asked for
    // about 4 GB.
    EXPECT_LE(text.GetCapacity(), 64);
    EXPECT_FALSE(in.CheckMagic("a very long magic text"));
    EXPECT_FALSE(in.CheckMagic(nullptr));
}

TEST_F(FfsItemsTest, StreamModes) {
    Put("/t.mpd.gz", "damaged, never read by \"w\"");
    CUtlFFSStream stream;
    EXPECT_EQ(stream.Open("a", "/t.mpd"), kFfsErrInvalid);
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.Open(nullptr, "/t.mpd"), kFfsErrInvalid);
    // The stored bytes are no gzip file, so a mode that reads them fails, while "w" below opens
    // the same file because it reads nothing.
    EXPECT_EQ(stream.Open("r", "/t.mpd"), kFfsErrState);
    ASSERT_EQ(stream.Open("w", "/t.mpd"), 0);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.Printf(":S\n%s\n%d\n", "All", 2), 9);
    EXPECT_EQ(stream.Close(), 0);
    EXPECT_EQ(GunzipText(Slurp("/t.mpd.gz")), ":S\nAll\n2\n");
    EXPECT_FALSE(Exists("/t.mpd.gz.ORG"));

    ASSERT_EQ(stream.Open("r+", "/t.mpd"), 0);
    char line[16];
    EXPECT_STREQ(stream.Gets(line, sizeof line), ":S\n");
    // Gets has moved the position to 3, so the X replaces the A of "All" and the rest stays.
    EXPECT_EQ(stream.Printf("X"), 1);  // written at the position
    EXPECT_EQ(stream.Close(), 0);
    EXPECT_EQ(GunzipText(Slurp("/t.mpd.gz")), ":S\nXll\n2\n");

    ASSERT_EQ(stream.Open("w+", "/t.mpd"), 0);
    EXPECT_EQ(stream.Printf("new\n"), 4);
    EXPECT_EQ(stream.Close(), 0);
    EXPECT_EQ(GunzipText(Slurp("/t.mpd.gz")), "new\n");
}

TEST_F(FfsItemsTest, GetsSplitsLongLinesAndDropsAnUnfinishedLast) {
    const std::string long_line(300, 'x');
    Put("/l.mpd.gz", GzipText(long_line + "\nshort\n\nlast without end"));
    CUtlFFSStream stream;
    ASSERT_EQ(stream.Open("r", "/l.mpd"), 0);
    char buffer[256];
    // 300 characters and a newline need two calls with 256 bytes: 255 characters fill the buffer
    // without a newline, then the other 45 and the newline follow.
    ASSERT_NE(stream.Gets(buffer, 256), nullptr);
    EXPECT_EQ(std::string(buffer), std::string(255, 'x'));
    ASSERT_NE(stream.Gets(buffer, 256), nullptr);
    EXPECT_EQ(std::string(buffer), std::string(45, 'x') + "\n");
    EXPECT_STREQ(stream.Gets(buffer, 256), "short\n");
    EXPECT_STREQ(stream.Gets(buffer, 256), "\n");
    // The 16 bytes of the last line are copied and used up, but without a newline and below the
    // limit of 255 the result is null; the next call finds nothing left.
    EXPECT_EQ(stream.Gets(buffer, 256), nullptr);
    EXPECT_EQ(stream.Gets(buffer, 256), nullptr);
    EXPECT_EQ(stream.Gets(nullptr, 256), nullptr);
    EXPECT_EQ(stream.Gets(buffer, 0), nullptr);

    CUtlFFSStream writer;
    ASSERT_EQ(writer.Open("w", "/w.mpd"), 0);
    // Nothing can be read from a write-only file, so the count is 0 and not the limit of 255,
    // which gives null.
    EXPECT_EQ(writer.Gets(buffer, 256), nullptr);  // write-only
}

TEST_F(FfsItemsTest, PrintfLongerThanTheFormatBufferWritesNothing) {
    CUtlFFSStream internal;  // 128 bytes
    ASSERT_EQ(internal.Open("w", "/p.mpd"), 0);
    EXPECT_EQ(internal.Printf("%s", std::string(127, 'a').c_str()), 127);
    // 127 characters and the NUL fill the 128 bytes; one character more is refused before Write is
    // called, so the size stays 127.
    EXPECT_EQ(internal.Printf("%s", std::string(128, 'b').c_str()), kFfsErrState);
    EXPECT_EQ(internal.GetSize(), 127);

    char given[1024];
    CUtlFFSStream loader(given, sizeof given);
    ASSERT_EQ(loader.Open("w", "/q.mpd"), 0);
    // 1001 characters would not fit the internal buffer; they pass because the given one is used.
    EXPECT_EQ(loader.Printf("%s\n", std::string(1000, 'c').c_str()), 1001);
    EXPECT_EQ(loader.Printf("%s", std::string(1024, 'd').c_str()), kFfsErrState);
    EXPECT_EQ(loader.GetSize(), 1001);
}

}  // namespace
