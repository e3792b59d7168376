// The CSV descriptions of the emergency-stop programs: one row per setting,
// every word a message of the catalogue in the user's language, the points
// by their names.
#include "foundation/messages/string_manager.h"
#include "managers/programs/emg_stop/kro_emg_stop_program.h"
#include "managers/programs/program_csv_row.h"
#include "points/core/gui_lib/pnt_gui_lib.h"

namespace {

constexpr int32_t kMsgProgramName = 1611;
constexpr int32_t kMsgDefault = 3425;
constexpr int32_t kMsgEnableDisable = 872;
constexpr int32_t kMsgEnable = 2939;
constexpr int32_t kMsgDisable = 3442;
constexpr int32_t kMsgInput = 1044;
constexpr int32_t kMsgReleaseMode = 1707;
constexpr int32_t kMsgManual = 2945;
constexpr int32_t kMsgAutomatic = 2944;
constexpr int32_t kMsgMgmtPoint = 1722;
constexpr int32_t kMsgOutput = 1045;
constexpr int32_t kMsgSpecification = 2597;
constexpr int32_t kMsgListed = 2946;
constexpr int32_t kMsgUnlisted = 2947;

// Writes rows and remembers the first that failed; nothing is written
// after it.
class CsvRows {
public:
    CsvRows(CUtlLFSStream& stream, const UserPrefs_t& prefs) : stream_(stream), prefs_(prefs) {}

    // A row of one message text.
    bool Message(int32_t number) {
        ProgramCsvRow row;
        row.Add(CStringManager::GetString(prefs_, number));
        return Row(row);
    }
    // A message text, then a text of its own.
    bool Labelled(int32_t number, const CBasicStr<char16_t>& text) {
        ProgramCsvRow row;
        row.Add(CStringManager::GetString(prefs_, number));
        row.Add(text);
        return Row(row);
    }
    // One row per identifier that names a point, with the point's name.
    bool PointNames(const CLongArray& ids) {
        for (int32_t i = 0; i < ids.GetSize() && ok_; ++i) {
            CBasicStr<char16_t> name;
            if (CPntGUILib::GetPntName(ids.GetAt(i), &name) != 0) {
                ProgramCsvRow row;
                row.Add(name);
                Row(row);
            }
        }
        return ok_;
    }
    bool Empty() { return Row(ProgramCsvRow()); }

private:
    bool Row(const ProgramCsvRow& row) {
        ok_ = ok_ && WriteProgramCsvRow(stream_, row, prefs_);
        return ok_;
    }

    CUtlLFSStream& stream_;
    const UserPrefs_t& prefs_;
    bool ok_ = true;
};

CBasicStr<char16_t> Choice(const UserPrefs_t& prefs, bool first, int32_t yes, int32_t no) {
    return CStringManager::GetString(prefs, first ? yes : no);
}

}  // namespace

bool CKroEmgStopAbstProgram::WriteCsvHead(CUtlLFSStream& stream, const UserPrefs_t& prefs) {
    CsvRows rows(stream, prefs);
    const CBasicStr<char16_t> name =
        m_nStopNo == 0 ? CStringManager::GetString(prefs, kMsgDefault) : m_Name;
    return rows.Labelled(kMsgProgramName, name) &&
           rows.Labelled(kMsgEnableDisable, Choice(prefs, m_nEnable == 1, kMsgEnable, kMsgDisable));
}

bool CKroEmgStopCustomProgram::WriteCsv(CUtlLFSStream& stream, const UserPrefs_t& prefs) {
    if (!WriteCsvHead(stream, prefs)) {
        return false;
    }
    CsvRows rows(stream, prefs);
    return rows.Message(kMsgInput) &&
           rows.Labelled(kMsgReleaseMode,
                         Choice(prefs, m_nReleaseMode != 0, kMsgManual, kMsgAutomatic)) &&
           rows.Message(kMsgMgmtPoint) && rows.PointNames(m_Inputs) && rows.Message(kMsgOutput) &&
           rows.Labelled(kMsgSpecification,
                         Choice(prefs, m_nListMode != 0, kMsgListed, kMsgUnlisted)) &&
           rows.Message(kMsgMgmtPoint) && rows.PointNames(m_Outputs) && rows.Empty();
}
