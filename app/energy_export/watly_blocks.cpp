/*
 * Appends the CSV block of one point to a string: an empty row, the point's name, its kind, the
 * headings and the data rows. WritePoint looks up the type code, WriteBlockOfPoint turns it into
 * one of the block methods, and these all end in WriteBlockOf with their own record type, headings
 * and fetch function. A row is built in cells_ between BeginRow and WriteRow. out_ and rows_taken_
 * are set by WritePoint, so the other methods rely on being called from within it.
 */
#include "app/energy_export/watly_blocks.h"

#include <iterator>
#include <memory>

#include "app/energy_export/energy_data_rows.h"
#include "app/energy_export/energy_fetchers.h"
#include "foundation/messages/message_numbers.h"
#include "foundation/messages/string_manager.h"
#include "platform/thread_local_object.h"

// One heading cell: message texts joined.
struct EnergyHeading {
    // How many of the messages are used; the rest stay 0 and are not looked up.
    int32_t count;
    int32_t messages[5];
};

// The headings after "Date" and "Time".
struct EnergyBlockHeadings {
    int32_t count;
    // Eleven is what the indoor units need, the longest set.
    EnergyHeading headings[11];
};

namespace {

constexpr int32_t kMsgPointName = 1735;
constexpr int32_t kMsgClassification = 1731;
constexpr int32_t kMsgDate = 2566;
constexpr int32_t kMsgTime = 733;

constexpr int32_t kMsgOperationTime = 1671;
constexpr int32_t kMsgTotal = 2655;
constexpr int32_t kMsgSwitchCount = 2064;
constexpr int32_t kMsgMeterValue = 1631;
constexpr int32_t kMsgAnalogValue = 1477;
constexpr int32_t kMsgAverage = 915;
constexpr int32_t kMsgMaximum = 1808;
constexpr int32_t kMsgMinimum = 1807;
constexpr int32_t kMsgSetPoint = 1949;
constexpr int32_t kMsgSuctionTemp = 1764;
constexpr int32_t kMsgInletTemp = 3611;
constexpr int32_t kMsgOutletTemp = 3612;
constexpr int32_t kMsgCool = 112;
constexpr int32_t kMsgHeat = 113;
constexpr int32_t kMsgFan = 118;
constexpr int32_t kMsgDry = 119;

// Kind texts.
constexpr int32_t kMsgIndoor = 2291;
constexpr int32_t kMsgVentilator = 795;
constexpr int32_t kMsgDesiccant = 4537;
constexpr int32_t kMsgChiller = 3465;

// Inner types of the indoor-type units that have a block.
constexpr int32_t kInnerIndoor = 0;
constexpr int32_t kInnerVentilator = 3;
constexpr int32_t kInnerChiller = 4;
constexpr int32_t kInnerDesiccant = 5;
constexpr int32_t kIndoorTypeCode = 9;

// "Message": one message alone.
constexpr EnergyHeading One(int32_t message) {
    return {1, {message}};
}
// "X(Y)": message X with message Y in brackets.
constexpr EnergyHeading Of(int32_t x, int32_t y) {
    return {4, {x, kMessageOpen, y, kMessageClose}};
}
// "ModeX(Y)": an operation mode directly followed by X(Y).
constexpr EnergyHeading ModeOf(int32_t mode, int32_t x, int32_t y) {
    // For example ModeOf(kMsgCool, kMsgOperationTime, kMsgTotal) becomes one cell of five joined
    // texts, with no blank put between them.
    return {5, {mode, x, kMessageOpen, y, kMessageClose}};
}

constexpr EnergyBlockHeadings kRunHeadings{
    2, {Of(kMsgOperationTime, kMsgTotal), One(kMsgSwitchCount)}};
constexpr EnergyBlockHeadings kPiHeadings{1, {Of(kMsgMeterValue, kMsgTotal)}};
constexpr EnergyBlockHeadings kAiHeadings{1, {Of(kMsgAnalogValue, kMsgAverage)}};
constexpr EnergyBlockHeadings kInnerHeadings{
    11,
    {Of(kMsgSetPoint, kMsgAverage), Of(kMsgSetPoint, kMsgMaximum), Of(kMsgSetPoint, kMsgMinimum),
     Of(kMsgSuctionTemp, kMsgAverage), Of(kMsgSuctionTemp, kMsgMaximum),
     Of(kMsgSuctionTemp, kMsgMinimum), ModeOf(kMsgCool, kMsgOperationTime, kMsgTotal),
     ModeOf(kMsgHeat, kMsgOperationTime, kMsgTotal), ModeOf(kMsgFan, kMsgOperationTime, kMsgTotal),
     ModeOf(kMsgDry, kMsgOperationTime, kMsgTotal), One(kMsgSwitchCount)}};
// Heat stands before cool here, the other way round from kInnerHeadings. The order in the list is
// the order of the cells in the heading row.
constexpr EnergyBlockHeadings kChillerHeadings{
    9,
    {ModeOf(kMsgHeat, kMsgOperationTime, kMsgTotal), ModeOf(kMsgCool, kMsgOperationTime, kMsgTotal),
     One(kMsgSwitchCount), Of(kMsgInletTemp, kMsgAverage), Of(kMsgInletTemp, kMsgMaximum),
     Of(kMsgInletTemp, kMsgMinimum), Of(kMsgOutletTemp, kMsgAverage),
     Of(kMsgOutletTemp, kMsgMaximum), Of(kMsgOutletTemp, kMsgMinimum)}};

// Kind texts of the digital, pulse and analog blocks by type code.
struct KindText {
    int32_t type_code;
    int32_t message;
};
// These tables also decide which block a point gets, as WriteBlockOfPoint tests for membership in
// them. A type code should stand in one table only, since the digital table is asked first, then
// pulse, then analog.
constexpr KindText kDigitalKinds[] = {{4, 2133},  {6, 797},   {7, 796},  {26, 3650},
                                      {27, 3649}, {31, 4364}, {32, 4365}};
constexpr KindText kPulseKinds[] = {{5, 2137}, {24, 3170}, {30, 3653}};
constexpr KindText kAnalogKinds[] = {{16, 3447}, {29, 3651}, {33, 4366}};

// The kind text of the type code, or 0 when the table has none.
template <size_t N>
int32_t KindMessage(const KindText (&kinds)[N], int32_t type_code) {
    for (const KindText& kind : kinds) {
        if (kind.type_code == type_code) {
            return kind.message;
        }
    }
    return 0;
}

}  // namespace

CEnergyBlockWriter::CEnergyBlockWriter(const PointModel& points, const UserPrefs_t& prefs,
                                       CEnergyTableStore* store)
    : points_(points), prefs_(prefs), store_(store) {}

CEnergyBlockWriter::~CEnergyBlockWriter() = default;

// Rows are appended as they are made and not taken back on failure: with kEnergyCsvBadPoint, out
// already holds the empty row and, when only the block could not be chosen, the name row as well.
// With rows_taken the block gets its headings but no data rows.
int32_t CEnergyBlockWriter::WritePoint(int32_t point_id, bool rows_taken, std::string* out) {
    out_ = out;
    rows_taken_ = rows_taken;
    BeginRow();
    int32_t result = WriteRow() ? kEnergyCsvDone : kEnergyCsvFileError;
    int32_t type_code = 0;
    CBasicStr<char16_t> name;
    // The checks run from left to right: the name is asked for only once the type is known, and a
    // result of 0 from GetPntName counts as a failure.
    if (result == kEnergyCsvDone &&
        (!points_.GetPointType(point_id, &type_code) || points_.GetPntName(point_id, &name) == 0)) {
        result = kEnergyCsvBadPoint;
    }
    if (result == kEnergyCsvDone) {
        BeginRow();
        AddMessage(kMsgPointName);
        AddCell(name);
        result = WriteRow() ? WriteBlockOfPoint(point_id, type_code) : kEnergyCsvFileError;
    }
    // The string belongs to the caller, so no pointer to it is kept past the call.
    out_ = nullptr;
    return result;
}

void CEnergyBlockWriter::AddMessage(int32_t message) {
    cells_.Add(CStringManager::GetString(prefs_, message));
}

// Joins the texts without a separator and adds them as a single cell, where AddMessage adds one
// cell for each message.
void CEnergyBlockWriter::AddJoined(const int32_t* messages, int32_t count) {
    CBasicStr<char16_t> text;
    for (int32_t i = 0; i < count; ++i) {
        text += CStringManager::GetString(prefs_, messages[i]);
    }
    cells_.Add(text);
}

bool CEnergyBlockWriter::WriteRow() {
    return AppendCsvRow(cells_, prefs_, out_);
}

template <class Rec>
bool CEnergyBlockWriter::WriteDataRows(const CUtlObjArray<Rec>& records) {
    // No records is a success: the block then ends with its headings, and row_bytes_ need not be
    // made.
    if (records.GetSize() == 0) {
        return true;
    }
    // Made from the preferences at the first block with data and used again for later points of
    // this writer.
    if (row_bytes_ == nullptr) {
        row_bytes_ = std::make_unique<CEnergyRowBytes>(prefs_);
    }
    // Not named again below, but it has to live through the loop, as it ties row_bytes_ to out_
    // while the records are appended.
    const CsvRowsInto<CEnergyRowBytes> rows(*row_bytes_, out_);
    for (int32_t i = 0; i < records.GetSize(); ++i) {
        // Stops at the first row that fails; WriteBlockOf reports this as kEnergyCsvFileError.
        if (!row_bytes_->Append(records[i])) {
            return false;
        }
    }
    return true;
}

// The frame common to all blocks. Rec must be the record type that fetch fills and that
// CEnergyRowBytes can append; the headings are passed separately, so each caller has to pair them
// with the right record.
template <class Rec, class Fetch>
int32_t CEnergyBlockWriter::WriteBlockOf(int32_t point_id, int32_t kind_message,
                                         const EnergyBlockHeadings& headings, Fetch fetch) {
    BeginRow();
    AddMessage(kMsgClassification);
    AddMessage(kind_message);
    if (!WriteRow()) {
        return kEnergyCsvFileError;
    }
    BeginRow();
    AddMessage(kMsgDate);
    AddMessage(kMsgTime);
    for (int32_t i = 0; i < headings.count; ++i) {
        AddJoined(headings.headings[i].messages, headings.headings[i].count);
    }
    if (!WriteRow()) {
        return kEnergyCsvFileError;
    }
    // The records' array of this thread, kept from block to block, so that
    // its slots (each a time broken down when made) are made once.
    static platform::ThreadLocalObject<CUtlObjArray<Rec>> thread_records;
    // The static belongs to one instantiation of this template, so each record type has an array
    // of its own on each thread.
    CUtlObjArray<Rec>& records = thread_records.Get(0, kEnergyRowGrowStep);
    // The array still holds the records of the thread's previous block. Without this, a call with
    // rows_taken_ set, which fetches nothing, would write them under this point.
    records.RemoveAll();
    // The blocks' fetches run side by side on the workers, without the
    // energy-data manager's lock: the table store is only read while the
    // export runs and may be queried from several threads, and nothing the
    // fetch reads belongs to the manager.
    if (!rows_taken_) {
        fetch(store_, records, nullptr, point_id, &row_times_);
    }
    return WriteDataRows(records) ? kEnergyCsvDone : kEnergyCsvFileError;
}

int32_t CEnergyBlockWriter::WriteBlockOfPoint(int32_t point_id, int32_t type_code) {
    // Type code 24, for example, is not digital but is found among the pulse kinds, so
    // WritePiBlock gets it and looks up message 3170 for the kind text.
    if (KindMessage(kDigitalKinds, type_code) != 0) {
        return WriteDioBlock(point_id, type_code);
    }
    if (KindMessage(kPulseKinds, type_code) != 0) {
        return WritePiBlock(point_id, type_code);
    }
    if (KindMessage(kAnalogKinds, type_code) != 0) {
        return WriteAiBlock(point_id, type_code);
    }
    int32_t inner_type = -1;
    // The inner type is asked for only with type code 9. Any other code that reached this line
    // stands in none of the tables and has no block.
    if (type_code != kIndoorTypeCode || !points_.GetInnerType(point_id, &inner_type)) {
        return kEnergyCsvBadPoint;
    }
    switch (inner_type) {
        case kInnerIndoor:
            return WriteInnerBlock(point_id);
        case kInnerVentilator:
            // Ventilators and desiccant units share the run block of the digital points and differ
            // only in the kind text.
            return WriteRunBlock(point_id, kMsgVentilator);
        case kInnerChiller:
            return WriteChillerBlock(point_id);
        case kInnerDesiccant:
            return WriteRunBlock(point_id, kMsgDesiccant);
        default:
            return kEnergyCsvBadPoint;  // air-handling units and the ventilator variant
    }
}

int32_t CEnergyBlockWriter::WriteRunBlock(int32_t point_id, int32_t kind_message) {
    return WriteBlockOf<WatlyRunCSVData_t>(point_id, kind_message, kRunHeadings, FetchRunCSVData);
}

int32_t CEnergyBlockWriter::WriteDioBlock(int32_t point_id, int32_t type_code) {
    const int32_t kind = KindMessage(kDigitalKinds, type_code);
    // Looked up again for the text. A code missing from the table ends here before the kind and
    // heading rows are written.
    return kind == 0 ? kEnergyCsvBadPoint : WriteRunBlock(point_id, kind);
}

int32_t CEnergyBlockWriter::WritePiBlock(int32_t point_id, int32_t type_code) {
    const int32_t kind = KindMessage(kPulseKinds, type_code);
    if (kind == 0) {
        return kEnergyCsvBadPoint;
    }
    return WriteBlockOf<WatlyPiCSVData_t>(point_id, kind, kPiHeadings, FetchPiCSVData);
}

int32_t CEnergyBlockWriter::WriteAiBlock(int32_t point_id, int32_t type_code) {
    const int32_t kind = KindMessage(kAnalogKinds, type_code);
    if (kind == 0) {
        return kEnergyCsvBadPoint;
    }
    return WriteBlockOf<WatlyAiCSVData_t>(point_id, kind, kAiHeadings, FetchAiCSVData);
}

// Takes no type code: the kind text is fixed, and WriteBlockOfPoint has already chosen by the
// inner type.
int32_t CEnergyBlockWriter::WriteInnerBlock(int32_t point_id) {
    return WriteBlockOf<WatlyInnerCSVData_t>(point_id, kMsgIndoor, kInnerHeadings,
                                             FetchInnerCSVData);
}

int32_t CEnergyBlockWriter::WriteChillerBlock(int32_t point_id) {
    return WriteBlockOf<WatlyChillerCSVData_t>(point_id, kMsgChiller, kChillerHeadings,
                                               FetchChillerCSVData);
}
