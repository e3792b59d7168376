// CKroProgram: the base of the controller's programs (schedules, interlocks,
// emergency stops, mail notices): a name of a length fixed by the program
// kind and an enable flag.  Its stored form, which every program begins
// with: the name as exactly name-length UTF-16 characters (padded with 0),
// then the enable flag byte.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/strings/basic_str.h"

class CUtlFFSFileExt;

class CKroProgram : public CFrmRootObject {
public:
    // Room for a name of that many characters; empty name, flag 0.
    explicit CKroProgram(int32_t name_length);
    CKroProgram(const CKroProgram&) = delete;
    CKroProgram& operator=(const CKroProgram&) = delete;

    // False for a text longer than the name length (nothing changes).
    virtual bool SetName(const char16_t* name);
    // Stores the value; true.
    virtual bool SetEnable(int32_t value);
    // The base part; true only when the name and the flag were both read.
    [[nodiscard]] virtual bool Load(CUtlFFSFileExt& file);
    [[nodiscard]] virtual bool Save(CUtlFFSFileExt& file);
    // Empty name, flag 0.
    virtual void Reset();
    // The other program's name and enable flag.
    virtual void CopyFrom(const CKroProgram& other);

    const CBasicStr<char16_t>& GetName() const { return m_Name; }
    uint8_t GetEnable() const { return m_nEnable; }
    int32_t GetNameLength() const { return m_nNameLength; }

protected:
    // The base part through a reader or writer (program_io.h).
    template <class Io>
    bool TransferBase(Io& io) {
        return io.Text(m_Name, m_nNameLength) && io.Byte(m_nEnable);
    }

    const int32_t m_nNameLength;
    CBasicStr<char16_t> m_Name;
    uint8_t m_nEnable = 0;
};
