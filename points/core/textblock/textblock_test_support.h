// Test harness of the text-block readers and writers: streams opened on a
// given text, the text that a saver writes, and a fatal path that records
// its call instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/files/utl_ffs_stream.h"
#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/section_layout.h"
#include "tests/support/manager_data_fixture.h"

class TextBlockTest : public ::testing::Test {
protected:
    // The loader's stream buffer: room for the longest line of the format.
    static constexpr int32_t kFormatSize = 1024;

    void SetUp() override {
        fatal_calls_ = 0;
        SetSectionFatalHandler([] { ++fatal_calls_; });
    }
    void TearDown() override { SetSectionFatalHandler(nullptr); }

    // A stream that reads the text.
    std::unique_ptr<CUtlFFSStream> Reader(const std::string& text) {
        files_.Put("/FLASH/in.mpd", text);
        auto stream = std::make_unique<CUtlFFSStream>();
        EXPECT_EQ(stream->Open("r", "/FLASH/in.mpd"), 0);
        return stream;
    }

    // The text that save(stream) writes, and its result.
    template <class Save>
    std::string Saved(Save save, int32_t* result = nullptr, int32_t format_size = kFormatSize) {
        char format[kFormatSize];
        std::string text;
        {
            CUtlFFSStream stream(format, format_size);
            EXPECT_EQ(stream.Open("w", "/FLASH/out.mpd"), 0);
            const int32_t rc = save(stream);
            if (result != nullptr) {
                *result = rc;
            }
            EXPECT_EQ(stream.Close(), 0);
        }
        return files_.Get("/FLASH/out.mpd");
    }

    // The lines not yet read, for checking where a reader stopped.
    static std::string Rest(CUtlFFSStream& stream) {
        std::string rest;
        char chunk[512];
        while (stream.Gets(chunk, sizeof chunk) != nullptr) {
            rest += chunk;
        }
        return rest;
    }

    // The saver writes exactly the expected text; the loader reads that text
    // back into a fresh record equal to `loaded` and stops at the end line.
    template <class Record, class SaveFn, class LoadFn>
    void CheckSection(const Record& record, const std::string& expected, SaveFn save, LoadFn load,
                      const Record& loaded) {
        int32_t saved_result = 0;
        EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return save(record, s); }, &saved_result),
                  expected);
        EXPECT_EQ(saved_result, 1);
        auto stream = Reader(expected + "next\n");
        Record back{};
        EXPECT_EQ(load(*stream, back), 1);
        EXPECT_TRUE(back == loaded);
        EXPECT_EQ(Rest(*stream), "next\n");
        EXPECT_EQ(fatal_calls_, 0);
    }
    template <class Record, class SaveFn, class LoadFn>
    void CheckSection(const Record& record, const std::string& expected, SaveFn save, LoadFn load) {
        CheckSection(record, expected, save, load, record);
    }

    // The same for a section that a layout describes.
    template <class Record>
    void CheckLayoutSection(const Record& record, const std::string& expected,
                            const SectionLayout& layout, const Record& loaded) {
        CheckSection(
            record, expected,
            [&layout](const Record& r, CUtlFFSStream& s) { return SaveSection(layout, &r, s); },
            [&layout](CUtlFFSStream& s, Record& r) { return LoadSection(layout, s, &r); }, loaded);
    }
    template <class Record>
    void CheckLayoutSection(const Record& record, const std::string& expected,
                            const SectionLayout& layout) {
        CheckLayoutSection(record, expected, layout, record);
    }

    static inline int fatal_calls_ = 0;
    ScratchControllerFiles files_;
};
