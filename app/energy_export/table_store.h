// The table store of an energy-data export: every dump file of the run held
// whole in memory, its lines indexed by the number that begins them (a point
// identifier), and the query that hands the row fetchers the rows of one
// point in ascending time.
//
// A dump line is the key, a TAB, the fourteen-digit time stamp and the
// values, each after a TAB.  Row texts point into the loaded buffers; nothing
// is copied.  The store belongs to the export job and is used by its worker
// alone, so it has no lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/energy_export/dump_values.h"

// The rows of one key, ascending by time; of rows with the same time the
// first one read is kept.
class CTableQueryResult {
public:
    struct Row {
        int32_t time;   // seconds since 1970-01-01 UTC
        int32_t first;  // index of its first value
        int32_t count;  // number of values
    };

    void Clear();
    int32_t GetSize() const { return static_cast<int32_t>(rows_.size()); }
    const Row& GetRow(int32_t i) const { return rows_[static_cast<size_t>(i)]; }
    // Value k (0 .. count - 1) of a row.
    const char* GetValue(const Row& row, int32_t k) const {
        return values_[static_cast<size_t>(row.first + k)];
    }

private:
    friend class CEnergyTableStore;

    std::vector<Row> rows_;
    std::vector<const char*> values_;
};

class CEnergyTableStore {
public:
    CEnergyTableStore() = default;
    // A store that is current stops being so: no query reaches it afterwards.
    ~CEnergyTableStore();
    CEnergyTableStore(const CEnergyTableStore&) = delete;
    CEnergyTableStore& operator=(const CEnergyTableStore&) = delete;

    // Reads the dump file (a host path) whole and files its lines.  False,
    // with nothing added, when it cannot be opened, is no plain file, or
    // cannot be read whole.
    bool LoadFile(std::u16string_view host_path);
    // Files the lines of bytes already in memory (the store keeps the buffer).
    void AddBuffer(std::unique_ptr<char[]> buffer, size_t size);

    // Fills the result with the rows of the key.  The rows are split in
    // place: a key queried a second time gives rows with a time and no
    // values.
    void Query(int32_t key, CTableQueryResult* result);

    // Number of keys and of rows filed (for tests and the benchmark).
    size_t GetKeyCount() const { return index_.size(); }
    size_t GetRowCount(int32_t key) const;

private:
    std::vector<std::unique_ptr<char[]>> buffers_;
    std::map<int32_t, std::vector<char*>> index_;
    CTimeStampReader stamps_;
};

// The store that QueryTableStore reads: the running export job's.  Nothing
// clears it (a process runs one export).
void SetCurrentTableStore(CEnergyTableStore* store);
bool HasCurrentTableStore();
// The rows of the key from the current store; true.  Callers make sure that
// a store is current.
bool QueryTableStore(int32_t key, CTableQueryResult* result);
