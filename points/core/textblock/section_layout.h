// One description per record section drives both its reader and its
// writer: the section's name and the list of its lines in file order, each
// with the line form and the place in the record that it fills.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/hex_text.h"

class CUtlFFSStream;

enum class LineForm : uint8_t {
    kInt32,      // 32-bit field, one integer line
    kInt16,      // 16-bit field: the reader keeps the low 16 bits
    kInt8,       // 8-bit field, written as a signed 8-bit value, read as the low 8 bits
    kInt32Low8,  // 32-bit field written as held; the reader keeps the low 8 bits with their sign
    kFlag8,      // 8-bit flag: 1 when the line's value is not 0
    kFixedTwo8,  // 8-bit field written as held; the reader drops the line and stores 2
    kFloat,      // 32-bit float written with `arg` decimals
    kTemp,       // TempValue_t as a float with 1 decimal, read back rounded and clamped
    kHex,        // `arg` UTF-16 code units as one hex-text line
    kName16,     // 16 8-bit characters as one line
};

struct LineStep {
    LineForm form;
    uint8_t arg;      // decimals of kFloat, units of kHex
    uint16_t offset;  // of the field in the record
    uint16_t size;    // of the field, checked against the form
};

// The fields of a section whose lines no list of steps can describe (a
// count or a repeat rule of its own), read and written by functions of its
// own; the frame stays the layout's.  The reader gives false at a field
// that ends the section (nothing more is read, the section reads 0); the
// writer 1, or 0 at the first line that could not be written.
struct SectionFields {
    bool (*read)(void* record, CUtlFFSStream& stream);
    int32_t (*write)(const void* record, CUtlFFSStream& stream);
};

struct SectionLayout {
    BlockName name;  // name_line null: an unframed run of values
    const LineStep* steps;
    int32_t count;
    size_t record_size;
    const SectionFields* fields = nullptr;  // set: its functions instead of the steps
};

// A step for a member of a record (an element of a member array with the
// index form).
#define TB_STEP(Record, member, form, arg)                                    \
    LineStep {                                                                \
        LineForm::form, arg, offsetof(Record, member), sizeof(Record::member) \
    }
#define TB_STEP_AT(Record, array, index, form, arg)                                              \
    LineStep {                                                                                   \
        LineForm::form, arg,                                                                     \
            static_cast<uint16_t>(offsetof(Record, array) + (index) * sizeof(Record::array[0])), \
            sizeof(Record::array[0])                                                             \
    }

// The size and alignment of the field each form needs: a 32-bit field, a
// 16-bit one, a hex text of 16-bit units, bytes, a temperature (two bytes)
// and an 8-bit name.
struct LineField {
    size_t size;
    size_t align;
};
constexpr LineField LineFieldOf(const LineStep& step) {
    switch (step.form) {
        case LineForm::kInt32:
        case LineForm::kInt32Low8:
        case LineForm::kFloat:
            return {4, 4};
        case LineForm::kInt16:
            return {2, 2};
        case LineForm::kTemp:
            return {2, 1};
        case LineForm::kInt8:
        case LineForm::kFlag8:
        case LineForm::kFixedTwo8:
            return {1, 1};
        case LineForm::kHex:
            return {2u * step.arg, 2};
        case LineForm::kName16:
            return {16, 1};
    }
    return {0, 1};
}

// Checked at compile time for every layout: each step fits its field and
// lies inside the record, and no text is longer than a hex line can hold.
template <size_t N>
constexpr bool StepsFit(const LineStep (&steps)[N], size_t record_size) {
    for (const LineStep& s : steps) {
        if (LineFieldOf(s).size != s.size || s.offset + s.size > record_size) {
            return false;
        }
        if (s.form == LineForm::kHex && (s.arg == 0 || s.arg > kMaxHexUnits)) {
            return false;
        }
    }
    return true;
}

inline constexpr size_t kEveryByteStepped = static_cast<size_t>(-1);

// The offset of the first byte of the record that no step reads and that
// is no padding, or kEveryByteStepped: a field of the record without a step
// (the struct and its list have drifted apart, unless the section fills a
// part of its record by design).  The steps are taken in the order of
// their offsets; the bytes before a step count as padding when the step's
// field starts at the first offset of its alignment after them, and those
// after the last step when the record ends at the first offset of its own
// alignment.  A field small enough to sit in such padding is not seen.
constexpr size_t FirstByteWithoutStep(const LineStep* steps, int32_t count, size_t record_size,
                                      size_t record_align) {
    const auto align_up = [](size_t offset, size_t align) {
        return (offset + align - 1) / align * align;
    };
    size_t end = 0;     // every byte below is stepped or padding
    int32_t last = -1;  // the step taken last, by offset and then place in the list
    for (int32_t k = 0; k < count; ++k) {
        int32_t next = -1;
        for (int32_t i = 0; i < count; ++i) {
            const bool after_last = last < 0 || steps[i].offset > steps[last].offset ||
                                    (steps[i].offset == steps[last].offset && i > last);
            if (after_last && (next < 0 || steps[i].offset < steps[next].offset)) {
                next = i;
            }
        }
        last = next;
        const LineStep& step = steps[next];
        if (step.offset > end && step.offset != align_up(end, LineFieldOf(step).align)) {
            return end;
        }
        if (step.offset + step.size > end) {
            end = step.offset + step.size;
        }
    }
    return end < record_size && align_up(end, record_align) != record_size ? end
                                                                           : kEveryByteStepped;
}
template <class Record, size_t N>
constexpr size_t FirstByteWithoutStep(const LineStep (&steps)[N]) {
    return FirstByteWithoutStep(steps, static_cast<int32_t>(N), sizeof(Record), alignof(Record));
}

// Reads the fields and the end line: 1, or 0 when a text line is missing
// or the section's own reader stops (at once), or after the fatal path.  A
// bad number line gives -1 in its field.
int32_t ReadSectionFields(const SectionLayout& layout, void* record, CUtlFFSStream& stream);
// The head, version 0, then the fields: 1, or 0 for another version (nothing
// more read), a missing text line or after the fatal path.
int32_t LoadSection(const SectionLayout& layout, CUtlFFSStream& stream, void* record);
// The whole block: 1, or 0 at the first line that could not be written.
int32_t SaveSection(const SectionLayout& layout, const void* record, CUtlFFSStream& stream);

// A layout of the record's steps under the block name: ":S", name, the
// version, the steps, ":" and the name.
#define TB_LAYOUT(variable, Record, name, steps)                                                  \
    static_assert(StepsFit(steps, sizeof(Record)));                                               \
    static_assert(FirstByteWithoutStep<Record>(steps) == kEveryByteStepped);                      \
    constexpr SectionLayout variable {                                                            \
        {name "\n", ":" name "\n"}, steps, static_cast<int32_t>(std::size(steps)), sizeof(Record) \
    }

// The saver, loader and field reader of a section, named after it
// (SavePComBlock, LoadPComBlock, ReadPComFields).
#define TB_SECTION_SAVER(Name, Record, layout)                               \
    int32_t Save##Name##Block(const Record& record, CUtlFFSStream& stream) { \
        return SaveSection(layout, &record, stream);                         \
    }
#define TB_SECTION_LOADER(Name, Record, layout)                        \
    int32_t Load##Name##Block(CUtlFFSStream& stream, Record& record) { \
        return LoadSection(layout, stream, &record);                   \
    }
#define TB_SECTION_FIELD_READER(Name, Record, layout)                   \
    int32_t Read##Name##Fields(Record& record, CUtlFFSStream& stream) { \
        return ReadSectionFields(layout, &record, stream);              \
    }
#define TB_SECTION_FUNCTIONS(Name, Record, layout) \
    TB_SECTION_SAVER(Name, Record, layout)         \
    TB_SECTION_LOADER(Name, Record, layout)        \
    TB_SECTION_FIELD_READER(Name, Record, layout)
