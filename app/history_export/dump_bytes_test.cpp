#include "app/history_export/dump_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/abst_job.h"
#include "platform/host_file.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A dump of several parts, changed as its first part arrives (the later
// parts may be read already, or not): whatever the reads got, the bytes
// are taken as a read that failed, never as the dump.  Unchanged, the
// same file is read whole.
TEST(DumpBytesTest, DumpChangedWhileReadIsARefusedRead) {
    ScratchDir dir;
    const fs::path file = dir / "dump.txt";
    const std::string content(9 << 20, 'd');
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"unchanged", nullptr},
        {"cut", [&] { fs::resize_file(file, 1 << 20); }},
        {"grown", [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "more"; }},
        {"rewritten in place",
         [&] { std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << "new"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("dump.txt", content);
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
        bool changed = false;
        DumpBytes bytes;
        const int32_t code = ReadDumpBytes(platform::Utf8ToUtf16(file.string()), &bytes, nullptr,
                                           [&](std::string_view) {
                                               if (c.change && !changed) {
                                                   c.change();
                                                   changed = true;
                                               }
                                               return kJobDone;
                                           });
        ASSERT_EQ(code, kJobDone);
        EXPECT_EQ(bytes.read_failed, c.change != nullptr);
        EXPECT_EQ(bytes.error.reason, c.change != nullptr ? platform::HostReason::kChanged
                                                          : platform::HostReason::kNone);
        if (c.change == nullptr) {
            ASSERT_EQ(bytes.size, content.size());
            EXPECT_EQ(std::string_view(bytes.data.get(), bytes.size), content);
        }
    }
}

}  // namespace
