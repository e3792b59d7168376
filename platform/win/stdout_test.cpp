#include "platform/stdout.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "tests/support/scratch_dir.h"

namespace {

// Standard output handed down as a file, as "tabulon.exe > log.txt" does;
// the handle the process had comes back when the object goes.
class StdoutToFile {
public:
    explicit StdoutToFile(const std::filesystem::path& path)
        : saved_(::GetStdHandle(STD_OUTPUT_HANDLE)),
          file_(::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        if (file_ != INVALID_HANDLE_VALUE) {
            ::SetStdHandle(STD_OUTPUT_HANDLE, file_);
        }
    }
    ~StdoutToFile() {
        ::SetStdHandle(STD_OUTPUT_HANDLE, saved_);
        if (file_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file_);
        }
    }
    StdoutToFile(const StdoutToFile&) = delete;
    StdoutToFile& operator=(const StdoutToFile&) = delete;

    bool ok() const { return file_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE saved_;
    HANDLE file_;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the texts written one after the other leave in the redirected file.
std::string Written(const std::vector<std::string>& texts) {
    ScratchDir dir;
    const std::filesystem::path log = dir / "log.txt";
    {
        StdoutToFile redirected(log);
        EXPECT_TRUE(redirected.ok());
        for (const std::string& text : texts) {
            platform::WriteStdout(text.c_str());
        }
        platform::FlushStdout();
    }
    return ReadAll(log);
}

// Every line feed goes out as CR LF, as the C run-time's text mode writes
// it: a line written in pieces, empty lines, a text without a line end, a
// CR of the text's own kept before the added one, and lines that end on
// either side of the block the text is handed over in.
TEST(StdoutTest, LineFeedsGoOutAsCrLf) {
    const struct {
        const char* what;
        std::vector<std::string> texts;
        std::string expected;
    } cases[] = {
        {"one line",
         {"->->->->->CPntManager::PowerUp Called\n"},
         "->->->->->CPntManager::PowerUp Called\r\n"},
        {"a line in pieces",
         {"->->->->->Start Load PntManager[", "2026/12/19 15:06.50", "]\n"},
         "->->->->->Start Load PntManager[2026/12/19 15:06.50]\r\n"},
        {"empty lines", {"\n\n", "\n"}, "\r\n\r\n\r\n"},
        {"no line end", {"Load Error in PointBlock"}, "Load Error in PointBlock"},
        {"a CR of its own", {"a\r\n", "b\rc\n"}, "a\r\r\nb\rc\r\n"},
        {"nothing", {""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written(c.texts), c.expected) << c.what;
    }
    for (size_t length : {509u, 510u, 511u, 512u, 513u, 1023u, 1024u, 5000u}) {
        const std::string line(length, 'x');
        EXPECT_EQ(Written({line + "\n" + line + "\n"}), line + "\r\n" + line + "\r\n") << length;
        std::string feeds(length, '\n');
        std::string doubled;
        for (size_t i = 0; i < length; ++i) {
            doubled += "\r\n";
        }
        EXPECT_EQ(Written({feeds}), doubled) << length << " line feeds";
    }
}

// Lines written by two threads at once stay whole, also those longer than
// one block.
TEST(StdoutTest, LinesOfTwoThreadsStayWhole) {
    ScratchDir dir;
    const std::filesystem::path log = dir / "log.txt";
    constexpr int kLines = 200;
    const std::string a = std::string(700, 'a') + "\n";
    const std::string b = std::string(700, 'b') + "\n";
    {
        StdoutToFile redirected(log);
        ASSERT_TRUE(redirected.ok());
        auto write = [](const std::string& line) {
            for (int i = 0; i < kLines; ++i) {
                platform::WriteStdout(line.c_str());
            }
        };
        std::thread first(write, a);
        std::thread second(write, b);
        first.join();
        second.join();
    }
    const std::string text = ReadAll(log);
    const std::string a_out = std::string(700, 'a') + "\r\n";
    const std::string b_out = std::string(700, 'b') + "\r\n";
    ASSERT_EQ(text.size(), 2 * kLines * a_out.size());
    int a_lines = 0;
    for (size_t at = 0; at < text.size(); at += a_out.size()) {
        const std::string line = text.substr(at, a_out.size());
        ASSERT_TRUE(line == a_out || line == b_out) << "line at " << at;
        a_lines += line == a_out ? 1 : 0;
    }
    EXPECT_EQ(a_lines, kLines);
}

}  // namespace
