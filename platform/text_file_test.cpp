#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host_file.h"
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

std::vector<std::string> ReadAll(const ScratchDir& dir, const std::string& content) {
    dir.Write("f.txt", content);
    platform::TextFileReader reader;
    EXPECT_TRUE(reader.Open(platform::Utf8ToUtf16((dir / "f.txt").string())));
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(&line) == platform::TextFileReader::Result::kLine) {
        lines.push_back(line);
    }
    EXPECT_EQ(reader.ReadLine(&line), platform::TextFileReader::Result::kEnd);
    return lines;
}

TEST(TextFileReaderTest, LineEnds) {
    ScratchDir dir;
    using V = std::vector<std::string>;
    struct Case {
        std::string content;
        V lines;
    } cases[] = {
        {"", V{}},
        {"\n", V{""}},
        {"a", V{"a"}},
        {"a\nb\n", V{"a", "b"}},
        {"a\r\nb\r\n\r\n", V{"a", "b", ""}},
        {"a\rb\r", V{"a\rb\r"}},
        {"a\r\r\n", V{"a\r"}},
        {"\xEF\xBB\xBFx\n", V{"x"}},
        {"\xEF\xBB\xBF", V{}},
        {"\xEF\xBB", V{"\xEF\xBB"}},
        {"x\xEF\xBB\xBF\n", V{"x\xEF\xBB\xBF"}},
        {std::string("n\0l\n", 4), V{std::string("n\0l", 3)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(dir, c.content), c.lines) << "content: " << c.content;
    }
}

TEST(TextFileReaderTest, LinesAcrossTheBuffer) {
    ScratchDir dir;
    // Lines longer than the read buffer, and CR LF split at every position.
    std::string longline(200000, 'x');
    std::string content;
    std::vector<std::string> expected;
    for (int i = 0; i < 70; ++i) {
        std::string l = longline.substr(0, 997 * i + 13);
        content += l + "\r\n";
        expected.push_back(l);
    }
    EXPECT_EQ(ReadAll(dir, content), expected);
    // A file that ends, or a CR LF that falls, just at the edge of one read
    // (reads take up to a power of two of bytes).
    for (size_t n = 4088; n <= 4100; ++n) {
        const std::string x(n, 'x');
        EXPECT_EQ(ReadAll(dir, x), std::vector<std::string>{x}) << n;
        EXPECT_EQ(ReadAll(dir, x + "\r\n"), std::vector<std::string>{x}) << n;
        EXPECT_EQ(ReadAll(dir, x + "\r\ny\r"), (std::vector<std::string>{x, "y\r"})) << n;
    }
}

// A line held to a number of bytes keeps its start and counts the rest,
// however the line ends and wherever the reads fall; the next line is whole.
TEST(TextFileReaderTest, ALineHeldToABoundIsCountedWhole) {
    ScratchDir dir;
    for (const size_t n : {size_t{0}, size_t{5}, size_t{6}, size_t{4095}, size_t{4096},
                           size_t{4097}, size_t{300000}}) {
        for (const char* end : {"\n", "\r\n", ""}) {
            const std::string text(n, 'x');
            dir.Write("f.txt", text + end + "next\r\n");
            platform::TextFileReader reader;
            ASSERT_TRUE(reader.Open(platform::Utf8ToUtf16((dir / "f.txt").string())));
            EXPECT_EQ(reader.OpenedSize(), static_cast<int64_t>(n + strlen(end) + 6));
            std::string line;
            int64_t length = -1;
            ASSERT_EQ(reader.ReadLine(&line, 5, &length), platform::TextFileReader::Result::kLine);
            const std::string next = *end == '\0' ? "next" : "";
            EXPECT_EQ(line, (text + next).substr(0, 5)) << n << end;
            EXPECT_EQ(length, static_cast<int64_t>(n + next.size())) << n << end;
            if (next.empty()) {
                ASSERT_EQ(reader.ReadLine(&line, 5, &length),
                          platform::TextFileReader::Result::kLine);
                EXPECT_EQ(line, "next");
                EXPECT_EQ(length, 4);
            }
            EXPECT_EQ(reader.ReadLine(&line, 5, &length), platform::TextFileReader::Result::kEnd);
        }
    }
}

// A file cut, grown or rewritten after its first read is refused at the
// next read (kChanged), never read on as a mix of two versions.
TEST(TextFileReaderTest, FileChangedWhileReadIsRefused) {
    ScratchDir dir;
    const std::filesystem::path file = dir / "f.txt";
    const struct {
        const char* what;
        void (*change)(const std::filesystem::path&);
    } cases[] = {
        {"cut", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 5000); }},
        {"grown",
         [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::binary | std::ios::app) << "more\n";
         }},
        {"rewritten in place",
         [](const std::filesystem::path& f) {
             std::fstream(f, std::ios::binary | std::ios::in | std::ios::out) << "new";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("f.txt", "first\n" + std::string(10000, 'x') + "\nlast\n");
        // A time well before the read, so that the rewrite gives a new one.
        std::filesystem::last_write_time(
            file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
        platform::TextFileReader reader;
        ASSERT_TRUE(reader.Open(platform::Utf8ToUtf16(file.string())));
        std::string line;
        // The first read takes the file's first bytes only.
        ASSERT_EQ(reader.ReadLine(&line), platform::TextFileReader::Result::kLine);
        EXPECT_EQ(line, "first");
        c.change(file);
        EXPECT_EQ(reader.ReadLine(&line), platform::TextFileReader::Result::kError);
        EXPECT_EQ(reader.LastError().reason, platform::HostReason::kChanged);
    }
    // Unchanged, the same file reads to its end.
    dir.Write("f.txt", "first\n" + std::string(10000, 'x') + "\nlast\n");
    EXPECT_EQ(ReadAll(dir, dir.Read("f.txt")).size(), 3u);
}

TEST(TextFileReaderTest, OnlyRegularFilesOpen) {
    ScratchDir dir;
    platform::TextFileReader reader;
    EXPECT_FALSE(reader.Open(platform::Utf8ToUtf16((dir / "missing").string())));
    EXPECT_FALSE(reader.Open(platform::Utf8ToUtf16(dir.path().string())));
    const std::string fifo = (dir / "fifo").string();
    ASSERT_TRUE(MakeNamedPipe(fifo));
    EXPECT_FALSE(reader.Open(platform::Utf8ToUtf16(fifo)));  // and does not block
    std::string line;
    EXPECT_EQ(reader.ReadLine(&line), platform::TextFileReader::Result::kError);
}

}  // namespace
