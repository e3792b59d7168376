// The dated series that store differences: the daily entries ("D"), the
// pulse entries ("P"), the analog trend samples ("T") and the trend ring of
// the on/off and pulse kinds ("TT", "PT").  The first entry is written as
// it stands, each later one as its difference from the entry before: "D"
// and "P" times in whole hours, ring times in five-minute steps (the
// quotients truncated toward zero), analog values in hundredths.  Each is a
// block of version 0; results as for the record sections (point_sections.h).
// Integer differences and the sums that undo them wrap in 32 bits, so the
// reader undoes every difference the writer formed.
#pragma once

#include <cstdint>

#include "points/core/textblock/series_records.h"

class CUtlFFSStream;

// The saver writes all four entries; the loader reads the n that the caller
// passes (0 when n lies outside 0..4).
int32_t SaveDBlock(const DailyData_t (&entries)[kDailyEntries], CUtlFFSStream& stream);
int32_t LoadDBlock(CUtlFFSStream& stream, DailyData_t (&entries)[kDailyEntries], int32_t n);
int32_t ReadDFields(DailyData_t (&entries)[kDailyEntries], int32_t n, CUtlFFSStream& stream);

int32_t SavePBlock(const PulseData_t (&entries)[kPulseEntries], CUtlFFSStream& stream);
int32_t LoadPBlock(CUtlFFSStream& stream, PulseData_t (&entries)[kPulseEntries], int32_t n);
int32_t ReadPFields(PulseData_t (&entries)[kPulseEntries], int32_t n, CUtlFFSStream& stream);

// n samples in both directions; the loader refuses (0) an n outside
// 0..capacity, the number of samples the caller's array holds.
int32_t SaveTBlock(CUtlFFSStream& stream, const AiTrendData_t* samples, int32_t n);
int32_t LoadTBlock(CUtlFFSStream& stream, AiTrendData_t* samples, int32_t n, int32_t capacity);
int32_t ReadTFields(AiTrendData_t* samples, int32_t n, int32_t capacity, CUtlFFSStream& stream);

// The ring's count, its position and count entries (at most 192 are
// written).  The reader requires the count 192 (another ends the process,
// before any entry is read) and refuses (0) a position outside 0..191.
int32_t SaveTTBlock(const TrendRing_t& ring, CUtlFFSStream& stream);
int32_t LoadTTBlock(CUtlFFSStream& stream, TrendRing_t& ring);
int32_t ReadTTFields(TrendRing_t& ring, CUtlFFSStream& stream);
int32_t SavePTBlock(const TrendRing_t& ring, CUtlFFSStream& stream);
int32_t LoadPTBlock(CUtlFFSStream& stream, TrendRing_t& ring);
int32_t ReadPTFields(TrendRing_t& ring, CUtlFFSStream& stream);
