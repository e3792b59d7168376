// The energy-data CSV export: one file "MngPointData_<start>-<end>.csv" in
// which every managed point gets a block of hourly rows from the table
// store, laid out by the point's kind, after a header of four lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/csv_row.h"
#include "app/plume_gui_abst_job.h"
#include "foundation/containers/long_array.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "foundation/time/utl_time.h"

// Results of the export.
inline constexpr int32_t kEnergyCsvDone = 0;
inline constexpr int32_t kEnergyCsvBadPoint = 1;  // a point without a name or a block
inline constexpr int32_t kEnergyCsvFileError = 17;
inline constexpr int32_t kEnergyCsvCancelled = 35;

// The identifiers of the managed points: areas 2, 3, 9, 8 (indoor units,
// ventilators, desiccant units, chillers), 4 without the controller digital
// inputs whose input use is not 0, 6 and 5 (pulse, analog), then only
// existing points of the kinds that have a block, sorted by name under the
// preferences.  A point in two areas stands twice.
void CollectManagedPoints(CLongArray& list, const UserPrefs_t& sort_prefs);

// The heading row of a block (defined with the blocks).
struct EnergyBlockHeadings;
class CEnergyRowBytes;

class CJobWatlyOutputCsvForPntData : public CPlumeGUIAbstJob {
public:
    CJobWatlyOutputCsvForPntData();
    // An open file is dropped: it was never completed.
    ~CJobWatlyOutputCsvForPntData() override;

    // Runs the export for the user number's preferences; *output_name gets
    // the file name.  0 done, 1 a managed point without a name or a block,
    // 17 file error, 35 cancelled; on every result but 0 no file is left
    // and a file that had the name stays as it was.
    [[nodiscard]] int32_t Execute(int32_t export_time, int32_t period_start, int32_t period_end,
                                  const CBasicStr<char16_t>& controller_name,
                                  const CBasicStr<char16_t>& version, int32_t user_no,
                                  CBasicStr<char16_t>* output_name);

    // The export itself; its result also goes to Execute's caller.
    int32_t Run() override;

    // Each block writes the classification line, the heading row and one
    // data row per fetched record; 0, 1 (a kind without a block) or 17.
    int32_t WriteDioBlock(int32_t point_id, int32_t type_code);
    int32_t WritePiBlock(int32_t point_id, int32_t type_code);
    int32_t WriteAiBlock(int32_t point_id, int32_t type_code);
    int32_t WriteInnerBlock(int32_t point_id);
    int32_t WriteVentBlock(int32_t point_id);
    int32_t WriteArvenaBlock(int32_t point_id);
    int32_t WriteChillerBlock(int32_t point_id);

private:
    int32_t RunSteps();
    // The blocks of the managed points, made on the worker threads.
    int32_t WritePoints();
    int32_t OpenFile();
    int32_t WriteHeader();
    int32_t WritePoint(int32_t point_id);
    int32_t WriteBlockOfPoint(int32_t point_id, int32_t type_code);
    // The block of the digital points, ventilators and desiccant units.
    int32_t WriteRunBlock(int32_t point_id, int32_t kind_message);
    int32_t CloseExportFile();
    void Abort();
    void ResetExport();

    // The row under construction.
    void BeginRow() { m_Cells.RemoveAll(); }
    void AddCell(const CBasicStr<char16_t>& text) { m_Cells.Add(text); }
    void AddMessage(int32_t message);
    // Message texts joined into one cell.
    void AddJoined(const int32_t* messages, int32_t count);
    bool WriteRow();
    // A record's data row, straight as bytes.
    template <class Rec>
    bool WriteDataRow(const Rec& record);

    template <class Rec, class Fetch>
    int32_t WriteBlockOf(int32_t point_id, int32_t kind_message,
                         const EnergyBlockHeadings& headings, Fetch fetch);

    int32_t* m_pResult = nullptr;
    CLongArray m_ManagedPoints;
    CBasicStr<char16_t>* m_pOutputName = nullptr;
    CBasicStr<char> m_ExportPath{256};
    std::unique_ptr<CUtlLFSExport> m_pStream;
    CsvRow m_Cells{12, 32};
    int32_t m_nUserNo = -1;
    UserPrefs_t m_Prefs;
    int32_t m_nExportTime = 0;
    int32_t m_nPeriodStart = 0;
    int32_t m_nPeriodEnd = 0;
    CBasicStr<char16_t> m_ControllerName;
    CBasicStr<char16_t> m_VersionText;

    // The maker of the data rows, for the preferences of the export (made
    // with the first data row).
    std::unique_ptr<CEnergyRowBytes> m_pRowBytes;
    std::string m_Line;  // a data row on its way to the stream

    // A worker's writer: its rows go to this text, not to a stream, and its
    // rows' times are broken down through its own hour times; a block whose
    // point's rows were taken has no data rows.
    std::string* m_pRowsOut = nullptr;
    bool m_bRowsTaken = false;  // the point's rows went to an earlier block
    std::unique_ptr<CUtlHourTimes> m_pHourTimes;
};
