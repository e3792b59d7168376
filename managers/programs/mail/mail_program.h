// CMailProgram: the controller's mail notice program: a text of 128 bytes
// and a list of identifiers, each held twice (the working copy and the saved
// copy), two values and the time at which the program was enabled.  Nothing
// in this system sends mail.
//
// Stored form (little-endian): the base part (name of 128 UTF-16
// characters, enable flag byte); the text as 128 bytes; the identifier count
// (int32) and the identifiers (int32 each).
#pragma once

#include <cstdint>

#include "foundation/containers/long_array.h"
#include "foundation/strings/basic_str.h"
#include "foundation/time/utl_time.h"
#include "managers/programs/kro_program.h"

class CMailProgram : public CKroProgram {
public:
    static constexpr int32_t kNameLength = 128;
    static constexpr int32_t kTextBytes = 128;

    CMailProgram();

    // A value that differs from the flag is stored, and enabling takes the
    // current time as the enable time.  Always true.
    bool SetEnable(int32_t value) override;
    // The text goes into both copies; a list of one or more identifiers,
    // once all were read, into both copies too (a count of 0 or less keeps
    // the lists).
    [[nodiscard]] bool Load(CUtlFFSFileExt& file) override;
    // The saved text and the saved list.
    [[nodiscard]] bool Save(CUtlFFSFileExt& file) override;
    // Base part, empty texts and lists, values 0 and -1, enable time now.
    void Reset() override;

    CBasicStr<char> m_Text;
    CBasicStr<char> m_SavedText;
    CLongArray m_Ids;
    CLongArray m_SavedIds;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = -1;
    CUtlTime m_EnableTime;
};
