// Reading the energy dumps ahead: a run whose settings ask for the
// energy-data export reads its dump files on worker threads from the first
// moment, while the controller model is still being built, so that the
// export finds them read.  The export files them in the order of the
// settings file and asks for a cancel before each, as without the read-ahead;
// a dump it asks for that no reader has started yet it reads itself.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/conv_conf.h"
#include "app/energy_export/table_store.h"

// Reads the dump named in the settings file (a name inside the input
// folder): kUnreadable for a name that leaves the folder or a dump that
// cannot be read whole, kNoMemory when memory ran out.  Nothing thrown
// leaves it.
[[nodiscard]] EnergyDumpRead ReadEnergyDump(std::u16string_view name, CEnergyDump* dump);

// The dumps a list of names reads: each file once (names of one
// InputFileKey, or that open a file of one identity through links or
// another spelling, are one file), in the order of the names where each
// first appears.  A file named again adds no row: of rows of a point with the same
// time the first one read counts, and every row of the file was read the
// first time.  Linear in the names.
std::vector<std::u16string> DistinctDumpNames(const std::vector<std::u16string>& names);
// The same as the places in the list where each of those names stands.
std::vector<size_t> DistinctDumpPlaces(const std::vector<std::u16string>& names);
// The names at those places, in their order.
std::vector<std::u16string> NamesAt(const std::vector<std::u16string>& names,
                                    const std::vector<size_t>& places);

class CEnergyDumpPrefetch {
public:
    // How a reader reads one dump: ReadEnergyDump, or a stand-in of a test.
    // Whatever it throws reads as kNoMemory.
    using DumpReader = EnergyDumpRead (*)(std::u16string_view name, CEnergyDump* dump);

    explicit CEnergyDumpPrefetch(DumpReader read = ReadEnergyDump);
    // Stops.
    ~CEnergyDumpPrefetch();
    CEnergyDumpPrefetch(const CEnergyDumpPrefetch&) = delete;
    CEnergyDumpPrefetch& operator=(const CEnergyDumpPrefetch&) = delete;

    // Starts reading the named dumps on up to that many threads (at least
    // one); false, with nothing started, when it was started before or no
    // thread could be made.
    bool Start(std::vector<std::u16string> names, int32_t threads);

    enum class Taken {
        kNotHeld,   // not read ahead: the caller reads it
        kRead,      // *dump holds it
        kFailed,    // it could not be read
        kNoMemory,  // memory ran out while it was read
    };
    // The dump at that place of the list, when the read-ahead was given the
    // same name there: waits while a reader is at it.  A dump no reader has
    // started is left to the caller (kNotHeld), as is every dump once taken.
    Taken Take(int32_t index, std::u16string_view name, CEnergyDump* dump);

    // True when the list holds that many dumps at least and a reader has
    // started on each of the first count (each is read or being read).
    bool AllStarted(size_t count);

    // No reader starts another dump; waits for the readers and frees what
    // was read and not taken.
    void Stop();

    // Memory ran out beside the readers (the model's build): no reader starts
    // another dump, the dumps being read are waited for, and everything read
    // is freed; from then on every dump of the list is taken as kNoMemory,
    // the export's own memory that ran out.  True the first time, false
    // once given back.  It allocates nothing.
    bool GiveBack();

private:
    enum class State { kWaiting, kReading, kDone, kGone };
    struct Slot {
        std::u16string name;
        State state = State::kWaiting;
        EnergyDumpRead read = EnergyDumpRead::kUnreadable;
        CEnergyDump dump;
    };
    struct Reader;

    void ReadSlots();

    const DumpReader read_;
    std::mutex mutex_;
    std::condition_variable done_cv_;
    std::vector<Slot> slots_;
    size_t next_ = 0;     // the first slot a reader may still find waiting
    size_t reading_ = 0;  // slots a reader is at
    bool stopping_ = false;
    bool given_back_ = false;
    bool started_ = false;
    std::vector<std::unique_ptr<Reader>> readers_;
};

// The run's read-ahead of the dumps a settings record names, on the export's
// worker count: started when the record asks for the energy-data export and
// names a dump.  Nothing happens for any other record.
void StartEnergyDumpPrefetch(const ConvConf_t& conf);
// The run's read-ahead, or null when none runs.
CEnergyDumpPrefetch* GetEnergyDumpPrefetch();
// Stops and ends the run's read-ahead (before the process ends).
void EndEnergyDumpPrefetch();
