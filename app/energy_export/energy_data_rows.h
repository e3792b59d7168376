// The data rows of the energy-data export's blocks: after the record's date
// and time, the cells of its values in the layout of the point's kind.
//
// The layout of each kind is written once (EnergyRowCells) and made straight
// as the bytes of the file (CEnergyRowBytes): its date and time texts and
// message texts are converted once per writer and its numbers formatted as
// ASCII on the stack.  The line is the one the general CSV writer makes of
// the cells' display texts (the test holds the two equal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/csv_row.h"
#include "app/energy_export/energy_rows.h"
#include "app/energy_export/in_order_memo.h"
#include "foundation/format/number_format.h"
#include "foundation/format/temp_format.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/text_helpers.h"

inline constexpr int32_t kEnergyTempDecimals = 1;

// The cells after the date and time: Count (whole number), Decimal (a
// number of decimals), Temp (a temperature in the user's unit), Missing
// (the missing-value cell).
template <class Sink>
void EnergyRowCells(const WatlyRunCSVData_t& r, Sink& sink) {
    sink.Count(r.minutes);
    sink.Count(r.switch_count);
}

template <class Sink>
void EnergyRowCells(const WatlyPiCSVData_t& r, Sink& sink) {
    sink.Decimal(2, r.meter_value);
}

template <class Sink>
void EnergyRowCells(const WatlyAiCSVData_t& r, Sink& sink) {
    sink.Decimal(1, static_cast<double>(r.analog_average));
}

// Average, maximum and minimum temperatures, or three missing-value cells.
template <class Sink>
void EnergyTemperatureCells(bool present, float average, float maximum, float minimum, Sink& sink) {
    if (!present) {
        sink.Missing();
        sink.Missing();
        sink.Missing();
        return;
    }
    sink.Temp(average);
    sink.Temp(maximum);
    sink.Temp(minimum);
}

template <class Sink>
void EnergyRowCells(const WatlyInnerCSVData_t& r, Sink& sink) {
    sink.Temp(r.set_point_average);
    sink.Temp(r.set_point_maximum);
    sink.Temp(r.set_point_minimum);
    EnergyTemperatureCells(r.suction_present, r.suction_average, r.suction_maximum,
                           r.suction_minimum, sink);
    sink.Count(r.cool_minutes);
    sink.Count(r.heat_minutes);
    sink.Count(r.fan_minutes);
    sink.Count(r.dry_minutes);
    sink.Count(r.switch_count);
}

template <class Sink>
void EnergyRowCells(const WatlyChillerCSVData_t& r, Sink& sink) {
    sink.Count(r.heat_minutes);
    sink.Count(r.cool_minutes);
    sink.Count(r.switch_count);
    EnergyTemperatureCells(r.inlet_present, r.inlet_average, r.inlet_maximum, r.inlet_minimum,
                           sink);
    EnergyTemperatureCells(r.outlet_present, r.outlet_average, r.outlet_maximum, r.outlet_minimum,
                           sink);
}

// The missing-value cell's text: "--".
CBasicStr<char16_t> EnergyMissingText(const UserPrefs_t& prefs);

// A writer's maker of data rows as bytes, for one user's preferences.
class CEnergyRowBytes {
public:
    explicit CEnergyRowBytes(const UserPrefs_t& prefs);

    // The rows that follow are appended to the text, which is theirs alone
    // until Close (CsvByteRow::Open).
    void Open(std::string* text) { row_.Open(text); }
    void Close() { row_.Close(); }
    // Appends the record's data row; false (nothing appended) only for a
    // line beyond a write's count.
    template <class Rec>
    bool Append(const Rec& record) {
        row_.Begin();
        const DateTime& moment = DateTimeOf(record.time);
        if (moment.length <= kMomentCopy) {
            // One copy of a fixed size: the bytes after the moment are
            // written over by the cells that follow.
            char* cell = row_.CellRoom(kMomentCopy);
            std::memcpy(cell, date_times_.data() + moment.offset, kMomentCopy);
            row_.Commit(moment.length);
        } else {
            row_.Add(date_times_.data() + moment.offset, moment.length);
        }
        EnergyRowCells(record, *this);
        return row_.End();
    }

    // The cells, as EnergyRowCells gives them.
    void Count(int32_t value) {
        char* cell = row_.CellRoom(kZeroPaddedMaxChars);
        row_.Commit(static_cast<size_t>(WholeNumberBytes(value, cell)));
    }
    void Decimal(int32_t decimals, double value) {
        char* cell = row_.CellRoom(kDecimalTextBytes);
        row_.Commit(static_cast<size_t>(FormatDecimalBytes(prefs_, decimals, value, cell)));
    }
    void Temp(float celsius) {
        char* cell = row_.CellRoom(kTempTextBytes);
        row_.Commit(
            static_cast<size_t>(FormatTempNoUnit(celsius, kEnergyTempDecimals, prefs_, cell)));
    }
    void Missing() { row_.Add(missing_); }

private:
    // A time's date, separator and time bytes, at offset in date_times_.
    struct DateTime {
        int32_t seconds;
        size_t offset;
        size_t length;
    };
    struct Moments {
        using Value = DateTime;
        // Date and time texts kept per time before the memo starts afresh.
        static constexpr size_t kMost = 4096;
        static int32_t SecondsOf(const DateTime& moment) { return moment.seconds; }
    };
    // Of a record's time, which is broken down already.
    const DateTime& DateTimeOf(const CUtlTime& time) {
        return moments_.Get(time.GetSeconds(),
                            [this, &time]() -> const DateTime& { return MakeDateTime(time); });
    }
    // DateTimeOf for a time not kept.
    const DateTime& MakeDateTime(const CUtlTime& time);

    UserPrefs_t prefs_;
    CsvByteRow row_;
    std::string missing_;
    // The date and time bytes of the rows' times, made once per time (the
    // blocks of all points share the same hours, in the same order:
    // in_order_memo.h).  The last is followed by kMomentCopy bytes of room.
    static constexpr size_t kMomentCopy = 32;
    std::string date_times_;
    CInOrderMemo<Moments> moments_;
};
