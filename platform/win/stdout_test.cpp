#include "platform/stdout.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/process.h"
#include "tests/support/scratch_dir.h"

namespace {

// A standard handle handed down (a file or a pipe, as "tabulon.exe > log.txt"
// and "tabulon.exe | more" do); the handle the process had comes back, and
// the one handed down is closed, when the object goes.
class HandedDown {
public:
    HandedDown(DWORD which, HANDLE handle)
        : which_(which), saved_(::GetStdHandle(which)), handle_(handle) {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::SetStdHandle(which_, handle_);
        }
    }
    ~HandedDown() {
        ::SetStdHandle(which_, saved_);
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    HandedDown(const HandedDown&) = delete;
    HandedDown& operator=(const HandedDown&) = delete;

    bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    DWORD which_;
    HANDLE saved_;
    HANDLE handle_;
};

// Standard output handed down as a file.
class StdoutToFile : public HandedDown {
public:
    explicit StdoutToFile(const std::filesystem::path& path)
        : HandedDown(STD_OUTPUT_HANDLE,
                     ::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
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

// A reader that has gone ("tabulon.exe | more", closed early) takes nothing:
// the writes to its pipe fail (ERROR_NO_DATA, ERROR_BROKEN_PIPE), the text
// is dropped and the writer returns, however much it had, and the next
// handle handed down gets the next text whole.  Standard output and
// standard error alike.
TEST(StdoutTest, AReaderThatHasGoneTakesNothingAndTheRunGoesOn) {
    const struct {
        const char* what;
        DWORD which;
        void (*write)(const std::string& text);
        const char* after;
    } streams[] = {
        {"standard output", STD_OUTPUT_HANDLE,
         [](const std::string& text) { platform::WriteStdout(text.c_str()); }, "after\r\n"},
        {"standard error", STD_ERROR_HANDLE,
         [](const std::string& text) { platform::WriteStderr(text); }, "after\n"},
    };
    // More than a pipe's buffer holds, in lines and in one block.
    const std::string lines = [] {
        std::string text;
        for (int i = 0; i < 4000; ++i) {
            text += "->->->->->Start Load PntManager[2026/12/19 15:06.50]\n";
        }
        return text;
    }();
    for (const auto& stream : streams) {
        SCOPED_TRACE(stream.what);
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 4096));
        ::CloseHandle(read);
        {
            HandedDown gone(stream.which, write);
            ASSERT_TRUE(gone.ok());
            DWORD put = 0;
            EXPECT_FALSE(::WriteFile(write, "x", 1, &put, nullptr));
            const DWORD error = ::GetLastError();
            EXPECT_TRUE(error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) << error;
            stream.write("Information: File has been saved.\n");
            stream.write(lines);
            stream.write(std::string(1 << 20, 'x'));
            platform::FlushStdout();
        }
        ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 4096));
        {
            HandedDown live(stream.which, write);
            stream.write("after\n");
        }
        char got[64] = {};
        DWORD taken = 0;
        EXPECT_TRUE(::ReadFile(read, got, sizeof got, &taken, nullptr));
        ::CloseHandle(read);
        EXPECT_EQ(std::string(got, taken), stream.after);
    }
}

}  // namespace
