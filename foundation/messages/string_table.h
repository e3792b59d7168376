// One language table of the message catalogue and its index by message
// number.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/base/root_object.h"
#include "resources/messages/message_tables.h"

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

// A table whose rows are one of the built-in tables, written from the
// table's packed form at the first GetTable (the index build, done once per
// table before any lookup), so only the languages used get rows.  Without
// the memory for them the table has no rows, and every lookup in it gives
// no text.
class CBuiltInStringTable : public CStringTable {
protected:
    explicit CBuiltInStringTable(PackedMessageTable_t (*packed)()) : packed_(packed) {}
    const StringRow_t* GetTable() const override;

private:
    PackedMessageTable_t (*packed_)();
    mutable std::unique_ptr<StringRow_t[]> unpacked_;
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
