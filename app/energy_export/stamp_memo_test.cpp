#include "app/energy_export/stamp_memo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A stamp of the hour `hour` after 2026-01-01 00:00, with the minutes and
// seconds given, and the TAB that follows it in a row.
std::string Stamp(int hour, int minute = 0, int second = 0) {
    const int day = hour / 24;
    char text[32];
    std::snprintf(text, sizeof text, "2026%02d%02d%02d%02d%02d\t", 1 + day / 28, 1 + day % 28,
                  hour % 24, minute, second);
    return text;
}

// Every read through the memo gives what the reader gives for the stamp alone.
void ExpectAsRead(CStampMemo& memo, CTimeStampReader& memo_reader, const std::string& text) {
    CTimeStampReader alone;
    int32_t expected = 0;
    const bool digits = alone.ReadDigits(text.c_str(), &expected);
    int32_t got = -7;
    ASSERT_EQ(memo.ReadDigits(memo_reader, text.c_str(), &got), digits) << text;
    if (digits) {
        ASSERT_EQ(got, expected) << text;
    } else {
        ASSERT_EQ(got, -7) << text;
    }
}

TEST(StampMemo, StampsInAnyOrderReadAsTheReaderReadsThem) {
    CStampMemo memo;
    CTimeStampReader reader;
    // The same hours again and again, as point after point gives them, then
    // in another order, with texts that are no stamp among them.
    std::vector<std::string> texts;
    for (int hour = 0; hour < 720; ++hour) {
        texts.push_back(Stamp(hour, hour % 7 == 0 ? 30 : 0));
    }
    for (int round = 0; round < 3; ++round) {
        for (const std::string& text : texts) {
            ExpectAsRead(memo, reader, text);
        }
    }
    std::mt19937 random(17);
    for (int i = 0; i < 5000; ++i) {
        std::string text = texts[random() % texts.size()];
        if (i % 50 == 0) {
            text[random() % 14] = "x /:"[random() % 4];
        }
        ExpectAsRead(memo, reader, text);
    }
}

TEST(StampMemo, MoreStampsThanItKeepsStillReadRight) {
    CStampMemo memo;
    CTimeStampReader reader;
    for (int i = 0; i < 70000; ++i) {
        ExpectAsRead(memo, reader, Stamp(i % 30000, (i / 30000) * 20, i % 60));
    }
    for (int hour = 0; hour < 100; ++hour) {
        ExpectAsRead(memo, reader, Stamp(hour, 40, 0));
    }
}

}  // namespace
