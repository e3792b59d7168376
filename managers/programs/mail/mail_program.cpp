/*
 * Extends the base program with a text and an identifier list, each in a working and a saved copy.
 * Save writes the saved copies, so a change to a working copy alone is not stored.
 */
#include "managers/programs/mail/mail_program.h"

#include "managers/programs/program_io.h"

CMailProgram::CMailProgram()
    : CKroProgram(kNameLength), m_Text(kTextBytes + 1), m_SavedText(kTextBytes + 1) {
    Reset();
}

bool CMailProgram::SetEnable(int32_t value) {
    const auto flag = static_cast<uint8_t>(value);
    // Compared after the cast to a byte; setting the same value again keeps the old enable time.
    if (flag != m_nEnable) {
        m_nEnable = flag;
        if (flag != 0) {
            m_EnableTime = CUtlTime::Now();
        }
    }
    return true;
}

bool CMailProgram::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    if (!CKroProgram::Load(file) || !reader.Bytes(m_Text, kTextBytes)) {
        return false;
    }
    m_SavedText = m_Text;
    // Read apart first, so a failure part way leaves both lists as they were.
    CLongArray read;
    if (!LoadIdList(reader, read)) {
        return false;
    }
    if (read.GetSize() > 0) {
        m_Ids = read;
        m_SavedIds = read;
    }
    return true;
}

bool CMailProgram::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return CKroProgram::Save(file) && writer.Bytes(m_SavedText, kTextBytes) &&
           SaveIdList(file, m_SavedIds);
}

void CMailProgram::Reset() {
    CKroProgram::Reset();
    m_Text.Empty();
    m_SavedText.Empty();
    m_Ids.RemoveAll();
    m_SavedIds.RemoveAll();
    m_nValue1 = 0;
    m_nValue2 = -1;
    m_EnableTime = CUtlTime::Now();
}
