/*
 * Loads, saves and resets the whole schedule program by passing the file to each part in turn. The
 * order of the calls in Load and Save is the file format, so both must change together.
 */
#include "managers/programs/schedule/kro_sch_program.h"

#include "managers/programs/program_io.h"

// The 1990 dates last only until Reset, which sets both to 2008.
CKroSchProgram::CKroSchProgram()
    : CKroProgram(kNameLength),
      m_Date1(MakeStoredDate(1990, 1, 1)),
      m_Date2(MakeStoredDate(1990, 1, 1)) {
    Reset();
}

bool CKroSchProgram::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    // The reader shares the file's position with the parts, so its fields follow directly after
    // the calendar.
    return CKroProgram::Load(file) && m_Weekly.Load(file) && m_Execute.Load(file) &&
           m_Exception.Load(file) && m_Calendar.Load(file) && reader.Byte(m_nFlag) &&
           reader.Date(m_Date1) && reader.Date(m_Date2);
}

bool CKroSchProgram::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return CKroProgram::Save(file) && m_Weekly.Save(file) && m_Execute.Save(file) &&
           m_Exception.Save(file) && m_Calendar.Save(file) && writer.Byte(m_nFlag) &&
           writer.Date(m_Date1) && writer.Date(m_Date2);
}

void CKroSchProgram::Reset() {
    CKroProgram::Reset();
    m_Weekly.Reset();
    m_Execute.Reset();
    m_Exception.Reset();
    m_Calendar.RemoveAll();
    m_nFlag = 0;
    m_Date1 = CUtlDate(2008, 1, 1);
    m_Date2 = CUtlDate(2008, 1, 1);
}
