// The writer of the energy-data export's blocks: a managed point's lines as
// the bytes of the file, made on an export worker by a writer of its own
// (its row cells, date texts and hour times its own), from the rows of the
// export's table store.  By a point's type code (and, for an indoor-type
// unit, its inner type) the kind text, the heading row and the layout of its
// data rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/csv_row.h"
#include "app/energy_export/row_times.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "foundation/time/utl_time.h"
#include "points/point_model.h"

// Results of the export and of its blocks.
inline constexpr int32_t kEnergyCsvDone = 0;
inline constexpr int32_t kEnergyCsvBadPoint = 1;  // a point without a name or a block
inline constexpr int32_t kEnergyCsvFileError = 17;
inline constexpr int32_t kEnergyCsvCancelled = 35;

class CEnergyRowBytes;
class CEnergyTableStore;
struct EnergyBlockHeadings;

class CEnergyBlockWriter {
public:
    // A writer of the model's points for the export's preferences over the
    // store's rows (null: blocks without data rows); the model outlives it.
    CEnergyBlockWriter(const PointModel& points, const UserPrefs_t& prefs,
                       CEnergyTableStore* store);
    ~CEnergyBlockWriter();
    CEnergyBlockWriter(const CEnergyBlockWriter&) = delete;
    CEnergyBlockWriter& operator=(const CEnergyBlockWriter&) = delete;

    // Appends the point's lines to *out: a blank row, its name row and its
    // block, which is the classification line, the heading row and one data
    // row per fetched record (none when rows_taken: the point's rows went to
    // an earlier block).  kEnergyCsvDone, kEnergyCsvBadPoint (a point without
    // a type, a name or a block) or kEnergyCsvFileError (a row beyond a
    // write's count).
    int32_t WritePoint(int32_t point_id, bool rows_taken, std::string* out);

private:
    int32_t WriteBlockOfPoint(int32_t point_id, int32_t type_code);
    int32_t WriteDioBlock(int32_t point_id, int32_t type_code);
    int32_t WritePiBlock(int32_t point_id, int32_t type_code);
    int32_t WriteAiBlock(int32_t point_id, int32_t type_code);
    int32_t WriteInnerBlock(int32_t point_id);
    int32_t WriteChillerBlock(int32_t point_id);
    // The block of the digital points, ventilators and desiccant units.
    int32_t WriteRunBlock(int32_t point_id, int32_t kind_message);
    template <class Rec, class Fetch>
    int32_t WriteBlockOf(int32_t point_id, int32_t kind_message,
                         const EnergyBlockHeadings& headings, Fetch fetch);

    // The row under construction.
    void BeginRow() { cells_.RemoveAll(); }
    void AddCell(const CBasicStr<char16_t>& text) { cells_.Add(text); }
    void AddMessage(int32_t message);
    // Message texts joined into one cell.
    void AddJoined(const int32_t* messages, int32_t count);
    bool WriteRow();
    // The records' data rows, straight as bytes.
    template <class Rec>
    bool WriteDataRows(const CUtlObjArray<Rec>& records);

    const PointModel& points_;
    const UserPrefs_t prefs_;
    CEnergyTableStore* const store_;
    CsvRow cells_{12, 32};
    // The maker of the data rows (made with the first data row).
    std::unique_ptr<CEnergyRowBytes> row_bytes_;
    CEnergyRowTimes row_times_;
    std::string* out_ = nullptr;  // while a point is written
    bool rows_taken_ = false;
};
