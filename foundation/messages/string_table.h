// One language table of the message catalogue and its index by message
// number.
#pragma once

#include <cstdint>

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

// A table whose rows are one of the built-in tables.
template <const MessageTable_t& kRows>
class CBuiltInStringTable : public CStringTable {
protected:
    const StringRow_t* GetTable() const override { return kRows; }
};

class CJStringTable final : public CBuiltInStringTable<kJapaneseMessageRows> {};
class CCStringTable final : public CBuiltInStringTable<kChineseMessageRows> {};
class CEStringTable final : public CBuiltInStringTable<kEnglishMessageRows> {};
class CFStringTable final : public CBuiltInStringTable<kFrenchMessageRows> {};
class CGStringTable final : public CBuiltInStringTable<kGermanMessageRows> {};
class CIStringTable final : public CBuiltInStringTable<kItalianMessageRows> {};
class CSStringTable final : public CBuiltInStringTable<kSpanishMessageRows> {};
class CKStringTable final : public CBuiltInStringTable<kKoreanMessageRows> {};
class CDStringTable final : public CBuiltInStringTable<kDutchMessageRows> {};
class CPStringTable final : public CBuiltInStringTable<kPortugueseMessageRows> {};
