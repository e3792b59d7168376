// Every record section and series of the program behind one signature,
// each on a fresh record of its own: the text-block format's own
// (textblock_testing::AllSections), first and in their order, then the
// kinds' own sections as the kind registry lists them (GetKindSections).
// For the frame rules over every section and the fuzz target of the section
// readers, whose seeds pick a reader by its place in this list: a new
// section goes at the end.  Not part of the program.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "points/core/textblock/all_sections_test_support.h"
#include "points/kind_registry.h"

namespace textblock_testing {

// A fresh record of a kind's own section, in storage of its own.
class FreshKindRecord {
public:
    explicit FreshKindRecord(const KindSectionEntry& entry)
        : storage_((entry.record_size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) +
                   1) {
        entry.make_fresh(storage_.data());
    }
    void* get() { return storage_.data(); }

private:
    std::vector<std::max_align_t> storage_;
};

// The case of a kind's own section, on a fresh record of the section's type.
inline FrameCase KindCase(const KindSectionEntry& entry) {
    const SectionLayout& layout = *entry.layout;
    std::string name(layout.name.name_line);
    name.pop_back();
    FrameCase c{std::move(name),
                [entry](CUtlFFSStream& s) {
                    FreshKindRecord record(entry);
                    return SaveSection(*entry.layout, record.get(), s);
                },
                [entry](CUtlFFSStream& s) {
                    FreshKindRecord record(entry);
                    return LoadSection(*entry.layout, s, record.get());
                }};
    if (layout.fields == nullptr) {
        c.unstepped =
            FirstByteWithoutStep(layout.steps, layout.count, entry.record_size, entry.record_align);
    }
    return c;
}

// The kinds' own sections, as the kind registry lists them.
inline std::vector<FrameCase> KindSections() {
    std::vector<FrameCase> cases;
    for (const KindSectionEntry& entry : GetKindSections()) {
        cases.push_back(KindCase(entry));
    }
    return cases;
}

inline std::vector<FrameCase> EverySection() {
    std::vector<FrameCase> cases = AllSections();
    for (FrameCase& c : KindSections()) {
        cases.push_back(std::move(c));
    }
    return cases;
}

}  // namespace textblock_testing
