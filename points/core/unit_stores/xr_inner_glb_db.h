// CXrInnerGlbDB: two flags per indoor unit, kept by point identifier in a
// table of 512 entries in the battery-backed RAM image ("GlbDB_M", then
// "GlbDB_S"): bit 0 the heating-optimisation active flag, bit 1 the
// temperature-limit active flag.  The table is read on its first use.  An
// entry whose point is gone stays until its place is wanted: when no entry
// is free, a new point takes the first entry that nothing has read or
// written since the program started.  The object's lock guards the store.
#pragma once

#include <cstdint>

#include "points/core/mdl_abst.h"

inline constexpr int32_t kGlbDBEntries = 512;
inline constexpr int32_t kGlbDBBlockSize = kGlbDBEntries * 8;  // 4,096

inline constexpr int32_t kGlbHmoBit = 1;
inline constexpr int32_t kGlbTempLimitBit = 2;

// One entry as stored: the identifier (-1 free), then the flag word.
struct XrInnerGlbEntry_t {
    int32_t id = -1;
    int32_t flags = 0;

    bool operator==(const XrInnerGlbEntry_t&) const = default;
};

class CXrInnerGlbDB : public CMdlAbst {
public:
    // Every entry free, nothing touched, not loaded.
    CXrInnerGlbDB();

    // The store of the program, with the start values until it is used.
    static CXrInnerGlbDB* getObj();

    // Sets (on is 1) or clears the point's bit and writes both blocks when
    // the entry changed; a point without an entry takes the entry FindFree
    // gives and is written whether or not its bit changed.  When every entry
    // is in use and touched, the flag has no entry and nothing is stored.
    void SetHmoFlag(int32_t point_id, int32_t on);
    void SetTempLimitFlag(int32_t point_id, int32_t on);
    // The point's bit (0 or 1) as the indoor units read it at start: the
    // entry, when there is one, counts as touched; no entry reads 0.
    int32_t GetHmoFlag(int32_t point_id);
    int32_t GetTempLimitFlag(int32_t point_id);

    // The index of the first entry with the identifier, -1 when none.
    int32_t Find(int32_t point_id);
    // The first free entry; when none is free the first entry not touched
    // since start; when none, -1.
    int32_t FindFree();
    // Reads the table from "GlbDB_M", else "GlbDB_S" (a block of another
    // size or with a bad byte-sum is deleted); with neither, all entries
    // free.  The touched flags keep their values.
    void Load();
    // Writes the table into both blocks.
    void Save();
    // Every entry free, every touched flag 0.
    void Reset();

    // The entry at the index; a free entry outside 0..511.
    XrInnerGlbEntry_t GetEntry(int32_t index);

private:
    void SetFlag(int32_t point_id, int32_t bit, int32_t on);
    int32_t GetFlag(int32_t point_id, int32_t bit);

    XrInnerGlbEntry_t m_Entries[kGlbDBEntries];
    uint8_t m_byTouched[kGlbDBEntries] = {};
    int32_t m_nLoaded = 0;
};
