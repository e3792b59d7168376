/*
 * Holds a program's name and enable flag, checks a new name against the fixed length, and moves
 * both through one shared template, so loading and saving keep the same order.
 */
#include "managers/programs/kro_program.h"

#include "managers/programs/program_io.h"

CKroProgram::CKroProgram(int32_t name_length)
    : m_nNameLength(name_length), m_Name((name_length + 1) * 2) {}

bool CKroProgram::SetName(const char16_t* name) {
    const int32_t length = CBasicStr<char16_t>::TextLength(name);
    // Checked before m_Name is touched, so a refused text leaves the old name.
    if (length > m_nNameLength) {
        return false;
    }
    if (name == nullptr) {
        m_Name.Empty();
    } else {
        m_Name.Assign(name, length);
    }
    return true;
}

bool CKroProgram::SetEnable(int32_t value) {
    // Keeps the low eight bits: 0x101 becomes 1.
    m_nEnable = static_cast<uint8_t>(value);
    return true;
}

bool CKroProgram::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    return TransferBase(reader);
}

bool CKroProgram::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return TransferBase(writer);
}

void CKroProgram::Reset() {
    m_Name.Empty();
    m_nEnable = 0;
}

void CKroProgram::CopyFrom(const CKroProgram& other) {
    if (this == &other) {
        return;
    }
    if (other.m_Name.GetLength() > 0) {
        m_Name.Assign(other.m_Name.GetString(), other.m_Name.GetLength());
    } else {
        m_Name.Empty();
    }
    m_nEnable = other.m_nEnable;
}
