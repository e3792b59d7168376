/*
 * Turns a record into text lines and back, driven by a table of steps that gives each line's form
 * and the byte offset of its field. Loading checks the head, fills the fields and then checks the
 * end line; saving runs the same table in the same order, so both directions stay in step. A
 * section with read and write functions of its own replaces only the middle part. The first
 * failure ends the run with 0, and fields filled before it keep their new values.
 */
#include "points/core/textblock/section_layout.h"

#include <cstring>

#include "foundation/time/temp_value.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/number_text.h"

namespace {

// Fields are copied in and out byte-wise: the layout knows offsets, not
// types, and a copy is defined for every trivially copyable record.
template <class T>
void Store(unsigned char* field, T value) {
    std::memcpy(field, &value, sizeof value);
}

template <class T>
T Fetch(const unsigned char* field) {
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

// One line into its field; false when a text line is missing.
bool ReadStep(const LineStep& step, unsigned char* field, CUtlFFSStream& stream) {
    switch (step.form) {
        case LineForm::kInt32:
            Store(field, ReadInt(stream));
            return true;
        case LineForm::kInt16:
            // Stored unsigned, so a bad number line, read as -1, becomes 65535 and is saved as
            // 65535.
            Store(field, static_cast<uint16_t>(ReadInt(stream)));
            return true;
        case LineForm::kInt8:
            Store(field, static_cast<uint8_t>(ReadInt(stream)));
            return true;
        case LineForm::kInt32Low8:
            // The narrowing to 8 bits must come before the widening: a line of 200 becomes -56 in
            // the 32-bit field, and the next save writes -56.
            Store(field, static_cast<int32_t>(static_cast<int8_t>(ReadInt(stream))));
            return true;
        case LineForm::kFlag8:
            Store(field, static_cast<uint8_t>(ReadInt(stream) != 0 ? 1 : 0));
            return true;
        case LineForm::kFixedTwo8:
            // The value is dropped, but the line must still be consumed, or the next step would
            // read it as its own.
            ReadInt(stream);
            Store(field, static_cast<uint8_t>(2));
            return true;
        case LineForm::kFloat:
            Store(field, NarrowToFloat(ReadFloat(stream)));
            return true;
        case LineForm::kTemp:
            Store(field, TempValue_t::FromFloat(NarrowToFloat(ReadFloat(stream))));
            return true;
        case LineForm::kHex: {
            char16_t units[kMaxHexUnits];
            // The buffer holds the largest text StepsFit allows, so a larger step.arg would
            // overrun it. On failure the field is left untouched.
            if (ReadHexWords(stream, units, step.arg) == 0) {
                return false;
            }
            std::memcpy(field, units, step.size);
            return true;
        }
        case LineForm::kName16: {
            char name[16];
            if (ReadName16(stream, name) == 0) {
                return false;
            }
            std::memcpy(field, name, sizeof name);
            return true;
        }
    }
    // Reached only by a form value outside the enum, which ends the section like a missing text
    // line.
    return false;
}

int32_t WriteStep(const LineStep& step, const unsigned char* field, CUtlFFSStream& stream) {
    switch (step.form) {
        case LineForm::kInt32:
        case LineForm::kInt32Low8:
            return WriteInt(stream, Fetch<int32_t>(field));
        case LineForm::kInt16:
            return WriteInt(stream, Fetch<uint16_t>(field));
        case LineForm::kInt8:
        case LineForm::kFixedTwo8:
            // Signed, so a byte of 0xC8 is written as -56; reading -56 back keeps the low 8 bits
            // and gives 0xC8 again.
            return WriteInt(stream, Fetch<int8_t>(field));
        case LineForm::kFlag8:
            // The byte goes out as held, so only 0 and 1 survive a round trip: a held 5 is written
            // as 5 and read back as 1.
            return WriteInt(stream, Fetch<uint8_t>(field));
        case LineForm::kFloat:
            return WriteFloat(stream, step.arg, Fetch<float>(field));
        case LineForm::kTemp:
            // One decimal is fixed here; step.arg has no effect for this form.
            return WriteFloat(stream, 1, Fetch<TempValue_t>(field).GetFloat());
        case LineForm::kHex: {
            char16_t units[kMaxHexUnits];
            std::memcpy(units, field, step.size);
            return WriteHexWords(stream, units, step.arg);
        }
        case LineForm::kName16: {
            char name[16];
            std::memcpy(name, field, sizeof name);
            return WriteName16(stream, name);
        }
    }
    return 0;
}

bool IsFramed(const SectionLayout& layout) {
    return layout.name.name_line != nullptr;
}

}  // namespace

// Expects the stream to stand just after the version line of a framed section, as LoadSection
// leaves it.
int32_t ReadSectionFields(const SectionLayout& layout, void* record, CUtlFFSStream& stream) {
    if (layout.fields != nullptr) {
        if (!layout.fields->read(record, stream)) {
            return 0;
        }
    } else {
        auto* bytes = static_cast<unsigned char*>(record);
        for (int32_t i = 0; i < layout.count; ++i) {
            const LineStep& step = layout.steps[i];
            // Steps run in list order, which is the order of lines in the file; the offset only
            // says where the value lands. Reordering the list therefore changes the file format,
            // not the record.
            if (!ReadStep(step, bytes + step.offset, stream)) {
                return 0;
            }
        }
    }
    // A step list with one line too many or too few shows up here, because the line then read is
    // not the end line.
    return IsFramed(layout) ? ExpectBlockEnd(stream, layout.name) : 1;
}

int32_t LoadSection(const SectionLayout& layout, CUtlFFSStream& stream, void* record) {
    if (IsFramed(layout) && ReadSectionHead(stream, layout.name) == 0) {
        return 0;
    }
    return ReadSectionFields(layout, record, stream);
}

int32_t SaveSection(const SectionLayout& layout, const void* record, CUtlFFSStream& stream) {
    if (IsFramed(layout) && WriteSectionHead(stream, layout.name) == 0) {
        return 0;
    }
    if (layout.fields != nullptr) {
        if (layout.fields->write(record, stream) == 0) {
            return 0;
        }
    } else {
        const auto* bytes = static_cast<const unsigned char*>(record);
        for (int32_t i = 0; i < layout.count; ++i) {
            const LineStep& step = layout.steps[i];
            // Lines written before a failure are not taken back, so a result of 0 can leave a
            // partial block in the stream.
            if (WriteStep(step, bytes + step.offset, stream) == 0) {
                return 0;
            }
        }
    }
    return IsFramed(layout) ? WriteLine(stream, layout.name.end_line) : 1;
}
