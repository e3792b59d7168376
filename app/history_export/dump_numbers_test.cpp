/*
 * Checks how number texts from a dump become 32-bit and 64-bit values, with a table that crowds
 * around the limits of each width. Each text goes straight to the two unsigned readers. The signed
 * result has no direct call here, so the text is put into a one-line dump file, read back as a
 * record and compared there. The scratch file's path is shared by all cases.
 */
#include "app/history_export/dump_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/history_export/history_dump_test_lines.h"
#include "app/ordered_chunks.h"
#include "foundation/containers/obj_array.h"
#include "foundation/time/time_stamp.h"
#include "platform/time_zone.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace history_dump_test;

TEST(HistoryDumpNumbers, SaturateAndWrap) {
    const struct {
        // Leading blanks and one sign are passed, then digits count up to the first other byte:
        // "\t\v 9 9" gives 9, and no digits give 0.
        const char* text;
        // Clamped on the sign's side: 2147483648 gives INT32_MAX, -2147483649 gives INT32_MIN.
        int32_t i32;
        // A minus wraps while the magnitude fits in 32 bits, so -4294967295 gives 1; one further,
        // -4294967296, gives UINT32_MAX whatever the sign.
        uint32_t u32;
        uint64_t u64;
    } cases[] = {
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"  -12x", -12, 4294967284u, 18446744073709551604ull},
        {"+7", 7, 7, 7},
        {"\t\v 9 9", 9, 9, 9},
        {"-", 0, 0, 0},
        {"-0", 0, 0, 0},
        {"-1", -1, UINT32_MAX, UINT64_MAX},
        {"2147483647", INT32_MAX, 2147483647u, 2147483647ull},
        {"2147483648", INT32_MAX, 2147483648u, 2147483648ull},
        {"-2147483648", INT32_MIN, 2147483648u, 18446744071562067968ull},
        {"-2147483649", INT32_MIN, 2147483647u, 18446744071562067967ull},
        {"4294967296", INT32_MAX, UINT32_MAX, 4294967296ull},
        {"-4294967295", INT32_MIN, 1, 18446744069414584321ull},
        {"-4294967296", INT32_MIN, UINT32_MAX, 18446744069414584320ull},
        {"18446744073709551615", INT32_MAX, UINT32_MAX, UINT64_MAX},
        {"-18446744073709551615", INT32_MIN, UINT32_MAX, 1},
        {"18446744073709551616", INT32_MAX, UINT32_MAX, UINT64_MAX},
        {"-99999999999999999999999", INT32_MIN, UINT32_MAX, UINT64_MAX},
        {"9223372036854775808", INT32_MAX, UINT32_MAX, 9223372036854775808ull},
        // Around nineteen digits, the most that cannot leave 64 bits.
        {"9999999999999999999", INT32_MAX, UINT32_MAX, 9999999999999999999ull},
        {"10000000000000000000", INT32_MAX, UINT32_MAX, 10000000000000000000ull},
        {"18446744073709551610x", INT32_MAX, UINT32_MAX, 18446744073709551610ull},
        {"99999999999999999999", INT32_MAX, UINT32_MAX, UINT64_MAX},
        {"000000000000000000000000018446744073709551615", INT32_MAX, UINT32_MAX, UINT64_MAX},
        {"-00000000000000000000000000007", -7, 4294967289u, 18446744073709551609ull},
    };
    ScratchDir dir;
    const std::string path = (dir / "dump.txt").string();
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDumpUInt32(c.text), c.u32) << c.text;
        EXPECT_EQ(ReadDumpUInt64(c.text), c.u64) << c.text;
        // Only "\t\v 9 9" stops here, its unsigned values already checked; its i32 is never
        // compared.
        if (std::string_view(c.text).find('\t') != std::string_view::npos) {
            continue;  // a TAB ends a field of a dump
        }
        // A signed field of a record (value1) as the dump is read.
        std::vector<std::string> f = Fields();
        f[9] = c.text;
        dir.Write("dump.txt", Line(f) + "\n");
        CUtlObjArray<CKroHistoryInfo> records;
        ASSERT_EQ(ReadRecords(std::u16string(path.begin(), path.end()), false, nullptr, nullptr,
                              &records),
                  kJobDone)
            << c.text;
        // Fatal on a mismatch, since records[0] is read next.
        ASSERT_EQ(records.GetSize(), 1) << c.text;
        EXPECT_EQ(records[0].value1, c.i32) << c.text;
    }
}

}  // namespace
