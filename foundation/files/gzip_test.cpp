/*
 * Exercises the gzip writer and reader through round trips, hand-damaged members, the gzip program
 * and misuse that must end the process. Compress and Uncompress wrap the two classes in byte
 * vectors, and most tests start from a member made that way and then check bytes, result code or
 * fault. Damaged and extended members come from patching a good one at fixed offsets: flags at
 * byte 3, optional fields at byte 10, CRC and length in the last eight bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/gzip_format.h"
#include "foundation/files/utl_compress.h"
#include "foundation/files/utl_uncompress.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ToBytes(const CUtlVarBuf& buf) {
    return Bytes(buf.GetData(), buf.GetData() + buf.GetLength());
}

Bytes Compress(const Bytes& input) {
    CUtlCompress writer;
    // fed in uneven pieces, so the stream sees several writes
    size_t at = 0;
    // The pieces run 1, 4, 13, 40 and so on, the last cut to what is left: 4095 bytes go in as
    // eight writes, the eighth of 2459. Empty input makes no write at all, so Finish alone has to
    // produce the member.
    for (size_t piece = 1; at < input.size(); piece = piece * 3 + 1) {
        const size_t n = std::min(piece, input.size() - at);
        writer.Write(input.data() + at, static_cast<int32_t>(n));
        at += n;
    }
    CUtlVarBuf out(4096);
    EXPECT_EQ(writer.Finish(&out), 0);
    return ToBytes(out);
}

int Uncompress(const Bytes& member, Bytes* result) {
    CUtlUnCompress reader;
    CUtlVarBuf out(4096);
    const int rc = reader.Uncompress(member.data(), static_cast<int32_t>(member.size()), &out);
    *result = ToBytes(out);
    return rc;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes RandomBytes(size_t n, unsigned seed) {
    // The standard fixes the mt19937 sequence, so a given seed yields the same bytes on each run
    // and a failure can be repeated.
    std::mt19937 random(seed);
    Bytes b(n);
    for (auto& c : b) {
        c = static_cast<unsigned char>(random() & 0x0F);  // compressible, not trivially
    }
    return b;
}

TEST(GzipTest, EmptyMemberHasTheFixedHeaderAndZeroTrailer) {
    const Bytes member = Compress({});
    ASSERT_GE(member.size(), 18u);
    EXPECT_EQ(Bytes(member.begin(), member.begin() + 10),
              (Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 0}));
    // No input means a CRC-32 of 0 and a length of 0, hence eight zero bytes.
    EXPECT_EQ(Bytes(member.end() - 8, member.end()), Bytes(8, 0));
    Bytes back;
    EXPECT_EQ(Uncompress(member, &back), 0);
    EXPECT_TRUE(back.empty());
}

TEST(GzipTest, RoundTripsAndTrailerHoldsCrcAndLength) {
    // The sizes lie on both sides of the 4096-byte buffer step, and the larger ones give deflate
    // data that overflows the writer's 16384-byte work buffer: 70000 bytes of four random bits
    // each cannot shrink much below 35000.
    for (const size_t n : {size_t{1}, size_t{4095}, size_t{4096}, size_t{70000}, size_t{3000000}}) {
        const Bytes input = RandomBytes(n, static_cast<unsigned>(n));
        const Bytes member = Compress(input);
        const unsigned char* trailer = member.data() + member.size() - 8;
        EXPECT_EQ(GetLE32(trailer), crc32(0, input.data(), static_cast<uInt>(n)));
        EXPECT_EQ(GetLE32(trailer + 4), n);
        Bytes back;
        ASSERT_EQ(Uncompress(member, &back), 0) << n;
        EXPECT_EQ(back, input);
    }
}

TEST(GzipTest, WriterStartsAFreshMemberAfterFinish) {
    CUtlCompress writer;
    CUtlVarBuf first(4096), second(4096);
    writer.Write("first member", 12);
    writer.Finish(&first);
    // A CRC or length carried over from the first member would make this one's trailer wrong, and
    // the reader would refuse it.
    writer.Write("second", 6);
    writer.Finish(&second);
    Bytes back;
    ASSERT_EQ(Uncompress(ToBytes(first), &back), 0);
    EXPECT_EQ(back, Text("first member"));
    ASSERT_EQ(Uncompress(ToBytes(second), &back), 0);
    EXPECT_EQ(back, Text("second"));
}

TEST(GzipTest, ReaderAppendsAndIsReusable) {
    CUtlUnCompress reader;
    CUtlVarBuf out(16);
    // The five bytes already in the buffer must survive, and each member's CRC and length have to
    // match although older bytes stand before its own output.
    out.Append("head:", 5);
    const Bytes a = Compress(Text("alpha")), b = Compress(Text("beta"));
    ASSERT_EQ(reader.Uncompress(a.data(), static_cast<int32_t>(a.size()), &out), 0);
    ASSERT_EQ(reader.Uncompress(b.data(), static_cast<int32_t>(b.size()), &out), 0);
    EXPECT_EQ(ToBytes(out), Text("head:alphabeta"));
}

// A member with the header fields of the flags, around the deflate data and
// trailer of a member this system wrote.
Bytes WithHeader(const Bytes& member, unsigned flags, const Bytes& fields) {
    Bytes out = member;
    out[3] = static_cast<unsigned char>(flags);
    // The fields go directly behind the ten fixed bytes. The trailer stays valid because it covers
    // the uncompressed bytes and not the header.
    out.insert(out.begin() + 10, fields.begin(), fields.end());
    return out;
}

TEST(GzipTest, OptionalHeaderFieldsAreSkipped) {
    const Bytes member = Compress(Text("payload"));
    const Bytes extra = {5, 0, 'a', 'b', 'c', 'd', 'e'};
    const Bytes name = Text(std::string("file.txt") + '\0');
    const Bytes comment = Text(std::string("a comment") + '\0');
    // The header CRC is stepped over without being compared, so two arbitrary bytes will do.
    const Bytes hcrc = {0x12, 0x34};
    // SkipHeader takes the fields in this order: extra, name, comment, header CRC. Flags 0x1E
    // announce the four together (0x02 + 0x04 + 0x08 + 0x10); 0x01 announces no field, so nothing
    // is inserted for it.
    Bytes all = extra;
    all.insert(all.end(), name.begin(), name.end());
    all.insert(all.end(), comment.begin(), comment.end());
    all.insert(all.end(), hcrc.begin(), hcrc.end());
    const struct {
        unsigned flags;
        Bytes fields;
    } cases[] = {
        {0x04, extra}, {0x08, name}, {0x10, comment}, {0x02, hcrc}, {0x1E, all}, {0x01, {}},
    };
    for (const auto& c : cases) {
        Bytes back;
        EXPECT_EQ(Uncompress(WithHeader(member, c.flags, c.fields), &back), 0) << c.flags;
        EXPECT_EQ(back, Text("payload"));
    }
    // Bytes behind the trailer are ignored: the reader takes the first member and still answers 0.
    Bytes trailing = member;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    Bytes back;
    EXPECT_EQ(Uncompress(trailing, &back), 0);
    EXPECT_EQ(back, Text("payload"));
}

TEST(GzipTest, DamagedMembersAreRefused) {
    const Bytes good = Compress(Text("some payload that is long enough to matter"));
    auto edited = [&](size_t at, unsigned char value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + n); };
    // Seen from the end, size - 8 is the lowest CRC byte, size - 4 the lowest length byte and size
    // - 1 the highest. The payload has 42 bytes, so a 1 in the highest length byte claims
    // 16777258.
    const size_t size = good.size();
    using gzip_format::GzipFault;
    constexpr GzipFault kNotGzip = GzipFault::kNotGzip;
    constexpr GzipFault kEndsEarly = GzipFault::kEndsEarly;
    constexpr GzipFault kDamaged = GzipFault::kDamaged;
    // A wrong magic, or fewer than two bytes, is no gzip file; a cut after that ends early; wrong
    // content in a complete header, body or trailer is damage. The extra field of 0xFF 0xFF claims
    // 65535 bytes, far past the end. The 0xFF at byte 10 sets both block-type bits, a type deflate
    // reserves, so inflating fails at the first block.
    const struct {
        const char* what;
        Bytes member;
        GzipFault fault;  // what the reader says of it
    } cases[] = {
        {"magic 0", edited(0, 0x1E), kNotGzip},
        {"magic 1", edited(1, 0x8C), kNotGzip},
        {"method", edited(2, 7), kDamaged},
        {"flag bit 5", edited(3, 0x20), kDamaged},
        {"flag bit 6", edited(3, 0x40), kDamaged},
        {"flag bit 7", edited(3, 0x80), kDamaged},
        {"one byte", cut(1), kNotGzip},
        {"short header", cut(9), kEndsEarly},
        {"header only", cut(10), kEndsEarly},
        {"data cut", cut(size - 12), kEndsEarly},
        {"no trailer", cut(size - 8), kEndsEarly},
        {"trailer cut", cut(size - 1), kEndsEarly},
        {"crc", edited(size - 8, good[size - 8] ^ 1), kDamaged},
        {"length + 1", edited(size - 4, good[size - 4] + 1), kDamaged},
        {"length - 1", edited(size - 4, good[size - 4] - 1), kDamaged},
        {"length high byte", edited(size - 1, 1), kDamaged},
        {"deflate garbage", edited(10, 0xFF), kDamaged},
        {"extra beyond end", WithHeader(good, 0x04, {0xFF, 0xFF}), kEndsEarly},
        {"extra length cut", WithHeader(cut(10), 0x04, {0x05}), kEndsEarly},
        {"name without end", WithHeader(cut(10), 0x08, Text("name")), kEndsEarly},
        {"comment without end", WithHeader(cut(10), 0x10, Text("comment")), kEndsEarly},
        {"header crc cut", WithHeader(cut(10), 0x02, {0x01}), kEndsEarly},
        {"fields and nothing after", WithHeader(cut(10), 0x08, Bytes{'n', 0}), kEndsEarly},
        {"text", Text("plain text, never compressed\n"), kNotGzip},
    };
    for (const auto& c : cases) {
        CUtlUnCompress reader;
        CUtlVarBuf out(4096);
        EXPECT_EQ(reader.Uncompress(c.member.data(), static_cast<int32_t>(c.member.size()), &out),
                  -1)
            << c.what;
        EXPECT_EQ(reader.Fault(), c.fault) << c.what;
    }
    // A member that checks leaves no fault behind.
    CUtlUnCompress reader;
    CUtlVarBuf out(4096);
    const Bytes bad = cut(size - 1);
    // The same reader has to fail first, so that kNone afterwards shows the fault being cleared
    // and not just never set.
    ASSERT_EQ(reader.Uncompress(bad.data(), static_cast<int32_t>(bad.size()), &out), -1);
    ASSERT_EQ(reader.Uncompress(good.data(), static_cast<int32_t>(good.size()), &out), 0);
    EXPECT_EQ(reader.Fault(), GzipFault::kNone);
}

TEST(GzipTest, LargeMembersAreCheckedWhereverTheOutputGoes) {
    // Beyond a few megabytes the CRC is summed beside the inflater: into a
    // block made to size, one too small (the block moves while it is
    // followed) and one that grows from nothing; damage is found alike.
    std::mt19937 random(11);
    Bytes input(9u << 20);
    for (size_t i = 0; i < input.size(); ++i) {
        // About 51 of 251 bytes are random, some 1.9 million in all, which keeps the member large;
        // the rest repeats and compresses well.
        input[i] = static_cast<unsigned char>(i % 251 < 200 ? i % 7 : random() & 0xFF);
    }
    const Bytes good = Compress(input);
    const size_t size = good.size();
    auto edited = [&](size_t at, unsigned char value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // Damage in the middle may come to light in the inflater or in the CRC, so the result code is
    // compared here and not the fault.
    const struct {
        const char* what;
        Bytes member;
        int rc;
    } members[] = {
        {"whole", good, 0},
        {"crc", edited(size - 8, good[size - 8] ^ 1), -1},
        {"length", edited(size - 4, good[size - 4] ^ 1), -1},
        {"data cut", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size / 2)), -1},
        {"data changed", edited(size / 2, good[size / 2] ^ 0x10), -1},
    };
    for (const size_t step : {input.size() + 1, size_t{5} << 20, size_t{4096}}) {
        for (const auto& m : members) {
            CUtlUnCompress reader;
            CUtlVarBuf out(step);
            const int rc =
                reader.Uncompress(m.member.data(), static_cast<int32_t>(m.member.size()), &out);
            EXPECT_EQ(rc, m.rc) << m.what << " into steps of " << step;
            if (m.rc == 0) {
                EXPECT_TRUE(ToBytes(out) == input) << step;
            }
        }
    }
}

TEST(GzipTest, HeaderSkipNeverPassesTheEnd) {
    // Every prefix of a member with all optional fields either fails or
    // points inside the prefix.
    Bytes member =
        WithHeader(Compress(Text("x")), 0x1E, Bytes{2, 0, 'e', 'x', 'n', 0, 'c', 0, 0xAA, 0xBB});
    for (size_t n = 0; n <= member.size(); ++n) {
        const int64_t at = gzip_format::SkipHeader(member.data(), n);
        // Ten fixed bytes plus 4 for the extra field, 2 for the name, 2 for the comment and 2 for
        // the header CRC make 20. At n = 20 the fields are complete but no deflate data follows,
        // so it is still -1; from 21 on the offset is 20.
        if (n <= 20) {
            EXPECT_EQ(at, -1) << n;
        } else {
            EXPECT_EQ(at, 20) << n;
        }
    }
}

// The process id in the directory name keeps test processes running at the same time apart;
// TearDown removes the tree with whatever files the test left.
class GzipToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ScratchBase() / ("gzip_tool_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    static Bytes Slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Put(const std::filesystem::path& p, const Bytes& b) {
        // The temporary stream closes at the end of this statement, so the file is written out
        // before another program is started on it.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::filesystem::path dir_;
};

TEST_F(GzipToolTest, GzipReadsOursAndWeReadGzips) {
    if (std::system("gzip --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no gzip on this host";
    }
    const Bytes input = RandomBytes(200000, 7);
    Put(dir_ / "ours.gz", Compress(input));
    const std::string unpack =
        "gzip -dc '" + (dir_ / "ours.gz").string() + "' > '" + (dir_ / "ours.out").string() + "'";
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    EXPECT_EQ(Slurp(dir_ / "ours.out"), input);

    // gzip keeps the file name in the header when it packs a named file.
    Put(dir_ / "theirs.txt", input);
    const std::string pack = "gzip -9 -k -f '" + (dir_ / "theirs.txt").string() + "'";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    const Bytes theirs = Slurp(dir_ / "theirs.txt.gz");
    ASSERT_GT(theirs.size(), 10u);
    // Makes sure this member takes the reader through an optional field, which the fixed header of
    // this system's writer does not have.
    EXPECT_TRUE(theirs[3] & gzip_format::kFlagName);
    Bytes back;
    ASSERT_EQ(Uncompress(theirs, &back), 0);
    EXPECT_EQ(back, input);
}

TEST(GzipDeathTest, MisuseEndsTheProcess) {
    // Each statement runs in a child process that must exit with code 70; the empty pattern
    // accepts whatever it prints to stderr. An empty member counts as misuse here, unlike a
    // damaged one, which gives -1.
    EXPECT_EXIT(
        {
            CUtlUnCompress reader;
            CUtlVarBuf out(16);
            reader.Uncompress("x", 0, &out);
        },
        ::testing::ExitedWithCode(70), "");
    EXPECT_EXIT(
        {
            CUtlUnCompress reader;
            reader.Uncompress("x", 1, nullptr);
        },
        ::testing::ExitedWithCode(70), "");
    EXPECT_EXIT(
        {
            CUtlCompress writer;
            writer.Write(nullptr, 3);
        },
        ::testing::ExitedWithCode(70), "");
    EXPECT_EXIT(
        {
            CUtlCompress writer;
            writer.Write("x", -1);
        },
        ::testing::ExitedWithCode(70), "");
    EXPECT_EXIT(
        {
            CUtlCompress writer;
            writer.Finish(nullptr);
        },
        ::testing::ExitedWithCode(70), "");
}

}  // namespace
