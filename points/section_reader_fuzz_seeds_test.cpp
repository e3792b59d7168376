// The section readers' fuzz target reaches every section of the program:
// its list holds the text-block format's own sections first, in their
// order, then every kind's, and each seed of its corpus (but the whole
// site) starts with the place of the reader its file is named for, then the
// head of that section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "points/every_section_test_support.h"
#include "points/kind_registry.h"

namespace {

namespace fs = std::filesystem;
using textblock_testing::FrameCase;

const fs::path kSeeds = fs::path(TABULON_SOURCE_DIR) / "points/section_reader_fuzz_corpus";

std::vector<std::string> NamesOf(const std::vector<FrameCase>& cases) {
    std::vector<std::string> names;
    for (const FrameCase& c : cases) {
        names.push_back(c.name);
    }
    return names;
}

TEST(SectionReaderFuzzList, CoreSectionsFirstThenEveryKindsOnce) {
    const std::vector<std::string> core = NamesOf(textblock_testing::AllSections());
    const std::vector<std::string> every = NamesOf(textblock_testing::EverySection());
    ASSERT_EQ(every.size(), core.size() + GetKindSections().size());
    EXPECT_EQ(std::vector<std::string>(every.begin(), every.begin() + core.size()), core);
    EXPECT_EQ(std::set<std::string>(every.begin(), every.end()).size(), every.size());
}

TEST(SectionReaderFuzzSeeds, EachStartsWithTheReaderOfItsSection) {
    const std::vector<FrameCase> sections = textblock_testing::EverySection();
    int32_t seeds = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSeeds)) {
        const std::string name = entry.path().filename().string();
        if (name == "example_site") {
            continue;
        }
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty());
        const size_t which = static_cast<unsigned char>(bytes[0]);
        ASSERT_LT(which, sections.size());
        EXPECT_EQ(sections[which].name, name);
        EXPECT_TRUE(bytes.substr(1).starts_with(":S\n" + name + "\n"));
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
