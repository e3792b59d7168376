// The energy-data CSV export: one file "MngPointData_<start>-<end>.csv" in
// which every managed point gets a block of hourly rows from the table
// store, laid out by the point's kind, after a header of four lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/csv_row.h"
#include "app/energy_export/watly_blocks.h"
#include "app/plume_gui_abst_job.h"
#include "foundation/containers/long_array.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "points/point_model.h"

// The identifiers of the managed points: areas 2, 3, 9, 8 (indoor units,
// ventilators, desiccant units, chillers), 4 without the controller digital
// inputs whose input use is not 0, 6 and 5 (pulse, analog), then only
// existing points of the kinds that have a block, sorted by name under the
// preferences.  A point in two areas stands twice.
void CollectManagedPoints(const PointModel& points, CLongArray& list,
                          const UserPrefs_t& sort_prefs);

class CJobWatlyOutputCsvForPntData : public CPlumeGUIAbstJob {
public:
    // An export of the points of the model, which outlives it.
    explicit CJobWatlyOutputCsvForPntData(const PointModel& points);
    // An open file is dropped: it was never completed.
    ~CJobWatlyOutputCsvForPntData() override;

    // Runs the export for the user number's preferences over the rows of
    // the store (null: blocks without data rows); *output_name gets the
    // file name.  0 done, 1 a managed point without a name or a block, 17
    // file error, 35 cancelled; on every result but 0 no file is left and a
    // file that had the name stays as it was.
    [[nodiscard]] int32_t Execute(int32_t export_time, int32_t period_start, int32_t period_end,
                                  const CBasicStr<char16_t>& controller_name,
                                  const CBasicStr<char16_t>& version, int32_t user_no,
                                  CEnergyTableStore* store, CBasicStr<char16_t>* output_name);

    // Collects the managed points for the user number's preferences ahead
    // of Execute (while the dumps are still being read): the next Execute
    // whose preferences are the same takes them as they are, any other
    // collects them again.  Memory that runs out here leaves the collection
    // to Execute.
    void CollectPointsAhead(int32_t user_no);

    // The export itself; its result also goes to Execute's caller.  Nothing
    // thrown leaves it (memory that ran out fails it).
    int32_t Run() override;

private:
    int32_t RunSteps();
    // The managed points for the preferences, and for each whether it stood
    // before in the list.
    void CollectPoints(const UserPrefs_t& prefs);
    // The blocks of the managed points, made on the worker threads by a
    // block writer each.
    int32_t WritePoints();
    int32_t OpenFile();
    int32_t WriteHeader();
    int32_t CloseExportFile();
    void Abort();
    void ResetExport();
    // The cause of a failed write of the file.
    void NoteWriteFailure() const;

    // The row under construction.
    void BeginRow() { cells_.RemoveAll(); }
    void AddCell(const CBasicStr<char16_t>& text) { cells_.Add(text); }
    void AddMessage(int32_t message);
    bool WriteRow();

    const PointModel& points_;
    int32_t* result_ = nullptr;
    CLongArray managed_points_;
    std::vector<bool> repeated_;  // of managed_points_
    // managed_points_ were collected ahead for these preferences.
    bool collected_ahead_ = false;
    UserPrefs_t ahead_prefs_;
    CBasicStr<char16_t>* output_name_ = nullptr;
    CBasicStr<char> export_path_{256};
    std::unique_ptr<CUtlLFSExport> stream_;
    std::u16string shown_name_;  // as the closing message shows it
    CsvRow cells_{12, 32};
    int32_t user_no_ = -1;
    UserPrefs_t prefs_;
    int32_t export_time_ = 0;
    int32_t period_start_ = 0;
    int32_t period_end_ = 0;
    CBasicStr<char16_t> controller_name_;
    CBasicStr<char16_t> version_text_;
    CEnergyTableStore* store_ = nullptr;
};
