// The language tables of the message catalogue: a table given as rows,
// with its index by message number, and the built-in tables.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "resources/messages/message_tables.h"

// A table given as its rows, in any order, with gaps or repeats, indexed by
// message number when BuildIndex takes them.
class CStringTable : public CFrmRootObject {
public:
    CStringTable() = default;
    CStringTable(const CStringTable&) = delete;
    CStringTable& operator=(const CStringTable&) = delete;
    ~CStringTable() override = default;

    // The text of the row the index names for the number; null for the row
    // without a text, for a number outside 0 .. kMessageCount - 1 and before
    // the index is built.
    virtual const char16_t* GetText(int32_t number) const;

    // Takes the table's rows and stores each row's position under its
    // message number, up to the end row.  A later row with the same number
    // replaces an earlier one; numbers without a row keep row 0.
    void BuildIndex();

protected:
    // The table's own rows, ending with the end row.
    virtual const StringRow_t* GetTable() const = 0;

private:
    const StringRow_t* rows_ = nullptr;
    // Set whole by BuildIndex and read only after it: a table not indexed
    // leaves its pages untouched.
    int32_t index_[kMessageCount];
};

// One of the built-in tables, its texts looked up where they lie in the
// table's packed form.  The packed rows are the full set in order (checked
// when they are compiled): row n holds message n, so the packed positions
// are the index, and a table copies no row and builds nothing.  It gives the
// texts an index of its unpacked rows would give.
class CBuiltInStringTable : public CFrmRootObject {
public:
    CBuiltInStringTable(const CBuiltInStringTable&) = delete;
    CBuiltInStringTable& operator=(const CBuiltInStringTable&) = delete;
    ~CBuiltInStringTable() override = default;

    // The text of the message; null for the message without a text, for a
    // number outside 0 .. kMessageCount - 1 and before BuildIndex.
    const char16_t* GetText(int32_t number) const {
        if (table_.text_offsets == nullptr || number < 0 || number >= kMessageCount) {
            return nullptr;
        }
        return PackedRowText(table_, number);
    }

    // Takes the packed table the lookups read: its positions are the index.
    void BuildIndex() { table_ = packed_(); }

protected:
    explicit CBuiltInStringTable(PackedMessageTable_t (*packed)()) : packed_(packed) {}

private:
    PackedMessageTable_t (*packed_)();
    PackedMessageTable_t table_{nullptr, nullptr};
};

template <PackedMessageTable_t (*kPacked)()>
class CPackedStringTable : public CBuiltInStringTable {
public:
    CPackedStringTable() : CBuiltInStringTable(kPacked) {}
};

class CJStringTable final : public CPackedStringTable<GetJapaneseMessageTable> {};
class CCStringTable final : public CPackedStringTable<GetChineseMessageTable> {};
class CEStringTable final : public CPackedStringTable<GetEnglishMessageTable> {};
class CFStringTable final : public CPackedStringTable<GetFrenchMessageTable> {};
class CGStringTable final : public CPackedStringTable<GetGermanMessageTable> {};
class CIStringTable final : public CPackedStringTable<GetItalianMessageTable> {};
class CSStringTable final : public CPackedStringTable<GetSpanishMessageTable> {};
class CKStringTable final : public CPackedStringTable<GetKoreanMessageTable> {};
class CDStringTable final : public CPackedStringTable<GetDutchMessageTable> {};
class CPStringTable final : public CPackedStringTable<GetPortugueseMessageTable> {};
