/*
 * Checks the whole life of a controller file, from open through reads and writes to the write-back
 * on close, against real host files. The tests put host files in place, use them through
 * CUtlFFSFile under their controller path, and then compare the host bytes. A compressed file is
 * opened without ".gz", while the host file carries it, which is why the two paths differ. Results
 * on the host are looked at only after a close or the destructor, since writes stay in memory
 * until then.
 */
#include "foundation/files/utl_ffs.h"

#include <gtest/gtest.h>

#include <chrono>

#include "foundation/files/files_test_fixture.h"
#include "tests/support/host_fixtures.h"

namespace {

using CUtlFFSTest = ScratchFfsTest;

TEST_F(CUtlFFSTest, ReadsPlainAndCompressedFilesWhole) {
    const std::string content = "line one\nline two\n";
    Put("/plain.xml", content);
    Put("/FLASH/packed.dat.gz", GzipText(content));
    // A host file of zero bytes is no gzip file, yet it must open as empty content and not as a
    // damaged one.
    Put("/FLASH/empty.dat.gz", "");
    for (const bool compressed : {false, true}) {
        CUtlFFSFile file(compressed);
        ASSERT_EQ(file.Open(compressed ? "/FLASH/packed.dat" : "/plain.xml", kFfsRead), 0);
        EXPECT_EQ(file.GetSize(), static_cast<int32_t>(content.size()));
        char head[5] = {};
        EXPECT_EQ(file.Read(4, head), 4);
        EXPECT_STREQ(head, "line");
        std::string rest(100, '\0');
        // The content has 18 bytes, so asking for 100 after the first 4 gives the remaining 14,
        // and the next read gives 0.
        EXPECT_EQ(file.Read(100, rest.data()), static_cast<int32_t>(content.size()) - 4);
        EXPECT_EQ(file.Read(10, rest.data()), 0);
        EXPECT_EQ(file.Write(1, "x"), kFfsErrAccess);
        EXPECT_EQ(file.Truncate(), kFfsErrInvalid);
        EXPECT_EQ(file.Close(), 0);
    }
    CUtlFFSFile empty(true);
    ASSERT_EQ(empty.Open("/FLASH/empty.dat", kFfsRead), 0);
    EXPECT_TRUE(empty.IsOpen());
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST_F(CUtlFFSTest, ContentThatIsItselfAGzipFileIsSaid) {
    const std::string text = ":S All 2\n";
    const struct {
        const char* what;
        std::string stored;
        bool compressed;
        bool inside;
    } cases[] = {
        {"compressed twice", GzipText(GzipText(text)), true, true},
        {"compressed once", GzipText(text), true, false},
        {"a gzip file read as it is", GzipText(text), false, false},
        {"one byte of the magic", GzipText("\x1f"), true, false},
    };
    // Only inflated content is looked at, so a gzip file opened as uncompressed is not reported. A
    // lone 1F is not enough either, as the gzip magic is the two bytes 1F 8B.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.compressed ? "/FLASH/m.dat.gz" : "/FLASH/m.dat", c.stored);
        CUtlFFSFile file(c.compressed);
        ASSERT_EQ(file.Open("/FLASH/m.dat", kFfsRead), 0);
        EXPECT_EQ(file.HoldsGzipInside(), c.inside);
        EXPECT_EQ(file.Close(), 0);
    }
}

TEST_F(CUtlFFSTest, RefusedOpens) {
    Put("/bad.dat.gz", "not gzip at all");
    std::string damaged = GzipText("payload");
    // A gzip file ends with four bytes of CRC and four of length, so the fifth byte from the end
    // is the last of the CRC; the packed data and the length stay intact.
    damaged[damaged.size() - 5] ^= 1;  // CRC
    Put("/crc.dat.gz", damaged);
    // A length field that claims 4 GB: refused, with nothing that size made.
    std::string claims = GzipText("tiny");
    // The last four bytes are the uncompressed length: they now say 4294967295 for a content of 4
    // bytes.
    claims.replace(claims.size() - 4, 4, "\xff\xff\xff\xff");
    Put("/claims.dat.gz", claims);
    CUtlFFSFile file(true);
    EXPECT_EQ(file.Open("/missing", kFfsRead), kFfsErrOther);
    EXPECT_EQ(file.Open("/bad.dat", kFfsRead), kFfsErrState);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Open("/crc.dat", kFfsRead), kFfsErrState);
    EXPECT_EQ(file.Open("/claims.dat", kFfsRead), kFfsErrState);
    EXPECT_EQ(file.Open("/bad.dat", 0), kFfsErrState);
    EXPECT_EQ(file.Open("/bad.dat", 4), kFfsErrState);
    EXPECT_EQ(file.Open(nullptr, kFfsRead), kFfsErrInvalid);
    // path, ".gz" and ".ORG" must fit 260 characters
    EXPECT_EQ(file.Open(("/" + std::string(252, 'n')).c_str(), kFfsStartEmpty | kFfsWrite), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.Open(("/" + std::string(253, 'n')).c_str(), kFfsStartEmpty | kFfsWrite),
              kFfsErrInvalid);
    char buffer[4];
    EXPECT_EQ(file.Read(1, buffer), kFfsErrState);
    EXPECT_EQ(file.Write(1, "x"), kFfsErrState);
    EXPECT_EQ(file.Close(), kFfsErrState);
}

TEST_F(CUtlFFSTest, BufferGrowsInWholePages) {
    CUtlFFSFile file(true);
    ASSERT_EQ(file.Open("/grow.dat", kFfsStartEmpty | kFfsWrite), 0);
    const std::string bytes(8192, 'b');
    char none[1];
    EXPECT_EQ(file.Read(1, none), kFfsErrAccess);
    EXPECT_EQ(file.Write(10, bytes.data()), 10);
    EXPECT_EQ(file.GetCapacity(), 4096);
    // 10 + 4086 = 4096 bytes fill the first page exactly, so the capacity must not grow before the
    // next byte is written.
    EXPECT_EQ(file.Write(4086, bytes.data()), 4086);
    EXPECT_EQ(file.GetCapacity(), 4096);
    EXPECT_EQ(file.Write(1, bytes.data()), 1);
    EXPECT_EQ(file.GetCapacity(), 8192);
    EXPECT_EQ(file.Write(-1, bytes.data()), kFfsErrInvalid);
    EXPECT_EQ(file.Write(1, nullptr), kFfsErrInvalid);
    EXPECT_EQ(file.Write(0, nullptr), 0);

    CUtlFFSFile other(true);
    ASSERT_EQ(other.Open("/grow2.dat", kFfsStartEmpty | kFfsWrite), 0);
    EXPECT_EQ(other.Write(10, bytes.data()), 10);
    // Here a single write crosses the page end: 10 + 4087 = 4097 bytes need a second page.
    EXPECT_EQ(other.Write(4087, bytes.data()), 4087);
    EXPECT_EQ(other.GetCapacity(), 8192);
}

TEST_F(CUtlFFSTest, NewCompressedFileIsReadByGzip) {
    std::filesystem::create_directories(Host("/FLASH"));
    {
        CUtlFFSFile file(true);
        ASSERT_EQ(file.Open("/FLASH/new.dat", kFfsStartEmpty | kFfsWrite), 0);
        ASSERT_EQ(file.Write(11, "hello world"), 11);
        // no close: the destructor writes it back
    }
    EXPECT_EQ(GunzipText(Slurp("/FLASH/new.dat.gz")), "hello world");
    EXPECT_FALSE(Exists("/FLASH/new.dat.gz.ORG"));
    // An empty file is written as an empty host file.
    CUtlFFSFile empty(true);
    ASSERT_EQ(empty.Open("/FLASH/none.dat", kFfsStartEmpty | kFfsWrite), 0);
    EXPECT_EQ(empty.Close(), 0);
    EXPECT_EQ(Slurp("/FLASH/none.dat.gz"), "");
}

TEST_F(CUtlFFSTest, UpdateRewritesTheWholeContent) {
    for (const bool compressed : {false, true}) {
        const std::string path = compressed ? "/u.dat.gz" : "/u.dat";
        const std::string long_text(5000, 'L');
        Put(path, compressed ? GzipText(long_text) : long_text);
        CUtlFFSFile file(compressed);
        ASSERT_EQ(file.Open("/u.dat", kFfsReadWrite), 0);
        // The position after Open is 0, so these bytes replace the first three letters and the
        // size stays 5000.
        ASSERT_EQ(file.Write(3, "new"), 3);
        EXPECT_EQ(file.Close(), 0);
        const std::string expected = "new" + long_text.substr(3);
        EXPECT_EQ(compressed ? GunzipText(Slurp(path)) : Slurp(path), expected);

        // Truncate then a short content: the host file holds just that.
        ASSERT_EQ(file.Open("/u.dat", kFfsReadWrite), 0);
        ASSERT_EQ(file.Truncate(), 0);
        ASSERT_EQ(file.Write(2, "ok"), 2);
        EXPECT_EQ(file.Close(), 0);
        EXPECT_EQ(compressed ? GunzipText(Slurp(path)) : Slurp(path), "ok");
        EXPECT_FALSE(Exists(path + ".ORG"));
    }
    // Unmodified: nothing is written.
    Put("/same.dat", "same");
    // An old time every host can store (a zero file time means "leave it" to
    // some), in whole seconds.
    const auto old = std::chrono::floor<std::chrono::seconds>(
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    std::filesystem::last_write_time(Host("/same.dat"), old);
    CUtlFFSFile file(false);
    ASSERT_EQ(file.Open("/same.dat", kFfsReadWrite), 0);
    // The content would look the same after a rewrite with the same bytes, so it is the old file
    // time that shows that this close wrote nothing.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(std::filesystem::last_write_time(Host("/same.dat")), old);
}

TEST_F(CUtlFFSTest, LargeFilesReadToTheEndGiveTheSameBytes) {
    // A file of some megabytes read in pieces to its end: read only (what
    // has been read is given back on the way) and read-write, whose close
    // then writes back the whole content with the change.
    std::string text(11u << 20, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // The letters advance by 7 and shift by one more every 4099 bytes, so neighbouring pages
        // of 4096 bytes differ and a page lost or read twice shows up in the comparison.
        text[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    }
    Put("/big.dat", text);
    Put("/FLASH/big.dat.gz", GzipText(text));
    for (const bool compressed : {false, true}) {
        std::string expected = text;
        // The order matters: the read-write pass adds one byte, and the last read-only pass must
        // find it in the stored file.
        for (const int32_t mode : {kFfsRead, kFfsReadWrite, kFfsRead}) {
            const std::string path = compressed ? "/FLASH/big.dat" : "/big.dat";
            CUtlFFSFile file(compressed);
            ASSERT_EQ(file.Open(path.c_str(), mode), 0);
            std::string back;
            std::string piece(1u << 20, '\0');
            // Pieces of 1048573 bytes do not line up with pages: the 11534336 bytes come as eleven
            // full pieces and one of 33.
            for (int32_t got = 0;
                 (got = file.Read(static_cast<int32_t>(piece.size()) - 3, piece.data())) > 0;) {
                back.append(piece, 0, static_cast<size_t>(got));
            }
            ASSERT_TRUE(back == expected) << compressed << " " << mode;
            if (mode == kFfsReadWrite) {
                // The loop has read to the end, so the position is there and the byte is appended
                // rather than written over the first one.
                ASSERT_EQ(file.Write(1, "!"), 1);
            }
            EXPECT_EQ(file.Close(), 0);
            if (mode == kFfsReadWrite) {
                const std::string stored =
                    compressed ? GunzipText(Slurp(path + ".gz")) : Slurp(path);
                expected += "!";
                EXPECT_TRUE(stored == expected) << compressed;
            }
        }
    }
}

TEST_F(CUtlFFSTest, FailedRewriteKeepsBackupAndStaysOpen) {
    // A file-size limit stands for a full disk.
    Put("/FLASH/x.dat", "previous content");
    CUtlFFSFile file(false);
    ASSERT_EQ(file.Open("/FLASH/x.dat", kFfsStartEmpty | kFfsWrite), 0);
    const std::string big(200000, 'n');
    ASSERT_EQ(file.Write(static_cast<int32_t>(big.size()), big.data()), 200000);
    ASSERT_TRUE(LimitFileSizes(100000));
    // The result is kept in a variable so that the limit is off again before the checks and the
    // second close run.
    const int32_t failed = file.Close();
    LiftFileSizeLimit();
    EXPECT_EQ(failed, kFfsErrFailed);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(Slurp("/FLASH/x.dat.ORG"), "previous content");
    EXPECT_FALSE(Exists("/FLASH/x.dat"));
    // The next close tries again and removes the backup.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(Slurp("/FLASH/x.dat"), big);
    EXPECT_FALSE(Exists("/FLASH/x.dat.ORG"));
    // One entry means that neither a backup nor a partly written file is left beside the new one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host("/FLASH")), {}), 1);
}

TEST_F(CUtlFFSTest, RewriteReplacesAnOlderBackup) {
    Put("/r.dat", "current");
    Put("/r.dat.ORG", "stale");
    CUtlFFSFile file(false);
    ASSERT_EQ(file.Open("/r.dat", kFfsStartEmpty | kFfsWrite), 0);
    EXPECT_EQ(file.Write(5, "fresh"), 5);
    // The replaced content needs the name with ".ORG" during the rewrite, so an older file there
    // must not stop it, and none may be left at the end.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(Slurp("/r.dat"), "fresh");
    EXPECT_FALSE(Exists("/r.dat.ORG"));
}

TEST_F(CUtlFFSTest, OpenOnAnOpenFileKeepsIt) {
    Put("/one", "1");
    Put("/two", "22");
    CUtlFFSFile file(false);
    ASSERT_EQ(file.Open("/one", kFfsRead), 0);
    EXPECT_EQ(file.Open("/two", kFfsRead), kFfsErrState);
    // The refused Open must not have touched the first file: its size is still 1, not the 2 of the
    // other file.
    EXPECT_EQ(file.GetSize(), 1);
    EXPECT_STREQ(file.GetStoredName(), "/one");
}

}  // namespace
