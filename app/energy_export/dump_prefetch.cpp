/*
 * Reads energy dumps on worker threads while the controller model is being built, and hands each
 * one over when the export asks for it. The names are first cut down to distinct files; each then
 * has a slot that goes from waiting through reading and done to gone, or straight to gone when the
 * export gets there first. Slot states change under one mutex, which is released during the
 * reading itself, and a condition variable announces finished reads. The run's single instance is
 * also registered as a memory relief that gives up what was read.
 */
#include "app/energy_export/dump_prefetch.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "app/global_constants.h"
#include "app/input_path.h"
#include "app/ordered_chunks.h"
#include "app/start_up_memory.h"
#include "platform/thread.h"

namespace {

// The readers beside the model's build: more of them only slow the build,
// which takes new memory all the time, without reading sooner.
constexpr int32_t kReadAheadThreads = 4;

// Null when no read-ahead runs. Pointers from GetEnergyDumpPrefetch are valid only until
// EndEnergyDumpPrefetch.
std::unique_ptr<CEnergyDumpPrefetch> g_prefetch;

}  // namespace

EnergyDumpRead ReadEnergyDump(std::u16string_view name, CEnergyDump* dump) {
    try {
        // The name is checked before a path is made of it, so a name that leaves the input folder
        // is not opened.
        return IsAcceptedInputName(name) ? dump->Load(HostPath(InputFilePath(name)))
                                         : EnergyDumpRead::kUnreadable;
    } catch (const std::exception&) {
        return EnergyDumpRead::kNoMemory;  // the host path could not be made
    }
}

namespace {

struct IdentityHash {
    size_t operator()(const platform::HostFileIdentity& id) const {
        // The product is taken before the XOR and spreads neighbouring file numbers; files with
        // equal hashes are still told apart by comparison.
        return std::hash<uint64_t>()(id.file * 0x9E3779B97F4A7C15ull ^ id.volume);
    }
};

}  // namespace

std::vector<size_t> DistinctDumpPlaces(const std::vector<std::u16string>& names) {
    std::vector<size_t> places;
    // A spelling met before is that file again without a look at the host;
    // another spelling is known by the file it opens.
    std::unordered_set<std::u16string> keys;
    std::unordered_set<platform::HostFileIdentity, IdentityHash> files;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!keys.insert(InputFileKey(names[i])).second) {
            continue;
        }
        platform::HostFileIdentity identity;
        // A file whose identity cannot be had keeps its place, so that reading it reports the
        // failure. For separate files a.txt, b.txt and a.txt again, the places are 0 and 1.
        if (InputFileIdentity(names[i], &identity) && !files.insert(identity).second) {
            continue;
        }
        places.push_back(i);
    }
    return places;
}

std::vector<std::u16string> NamesAt(const std::vector<std::u16string>& names,
                                    const std::vector<size_t>& places) {
    std::vector<std::u16string> chosen;
    chosen.reserve(places.size());
    for (const size_t place : places) {
        chosen.push_back(names[place]);
    }
    return chosen;
}

std::vector<std::u16string> DistinctDumpNames(const std::vector<std::u16string>& names) {
    return NamesAt(names, DistinctDumpPlaces(names));
}

// Defined here so that the header needs no thread header; the destructor must stay in this file
// too, where the type is complete.
struct CEnergyDumpPrefetch::Reader {
    platform::Thread thread;
};

CEnergyDumpPrefetch::CEnergyDumpPrefetch(DumpReader read) : read_(read) {}

CEnergyDumpPrefetch::~CEnergyDumpPrefetch() {
    // The threads use this object, so they must be joined before its members go.
    Stop();
}

bool CEnergyDumpPrefetch::Start(std::vector<std::u16string> names, int32_t threads) {
    {
        std::lock_guard lock(mutex_);
        if (started_) {
            return false;
        }
        started_ = true;
        // The list is not resized again, so a reader can keep a reference to its slot while the
        // mutex is released.
        slots_.resize(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            slots_[i].name = std::move(names[i]);
        }
    }
    // Three threads for two names become two; zero threads or an empty list become one.
    const auto count = static_cast<size_t>(
        std::clamp<int64_t>(threads, 1, std::max<int64_t>(1, static_cast<int64_t>(slots_.size()))));
    readers_.reserve(count);  // no thread runs on when memory runs out below
    for (size_t i = 0; i < count; ++i) {
        auto reader = std::make_unique<Reader>();
        if (!reader->thread.Start(
                [](void* self) { static_cast<CEnergyDumpPrefetch*>(self)->ReadSlots(); }, this)) {
            // Fewer threads still work through the whole list; only having none counts as failure.
            break;
        }
        readers_.push_back(std::move(reader));
    }
    return !readers_.empty();
}

void CEnergyDumpPrefetch::ReadSlots() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Steps over slots that Take has left to its caller; a slot does not return to waiting.
        while (next_ < slots_.size() && slots_[next_].state != State::kWaiting) {
            ++next_;
        }
        if (next_ >= slots_.size()) {
            return;
        }
        Slot& slot = slots_[next_++];
        // Marked before the mutex is released, so that Take waits for this read instead of leaving
        // the dump to its caller.
        slot.state = State::kReading;
        ++reading_;
        lock.unlock();
        CEnergyDump dump;
        // Stays the outcome when the reader throws.
        EnergyDumpRead read = EnergyDumpRead::kNoMemory;
        try {
            read = read_(slot.name, &dump);
        } catch (const std::exception&) {
            dump = CEnergyDump();
        }
        lock.lock();
        if (given_back_) {
            // Freed before the reader counts as done: a give-back that
            // waits for it then finds the memory back.
            lock.unlock();
            dump = CEnergyDump();
            lock.lock();
        }
        slot.dump = std::move(dump);
        slot.read = read;
        slot.state = State::kDone;
        --reading_;
        // Take waits for one slot and GiveBack for all reads to end, so every waiter is woken to
        // check its own condition.
        done_cv_.notify_all();
    }
}

CEnergyDumpPrefetch::Taken CEnergyDumpPrefetch::Take(int32_t index, std::u16string_view name,
                                                     CEnergyDump* dump) {
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<size_t>(index) >= slots_.size()) {
        return Taken::kNotHeld;
    }
    Slot& slot = slots_[static_cast<size_t>(index)];
    // Place and name are checked before the give-back, so a dump that is not on the list is still
    // left to the caller.
    if (slot.name != name) {
        return Taken::kNotHeld;
    }
    if (given_back_) {
        return Taken::kNoMemory;
    }
    if (slot.state == State::kGone) {
        return Taken::kNotHeld;
    }
    if (slot.state == State::kWaiting) {
        slot.state = State::kGone;  // the caller reads it
        return Taken::kNotHeld;
    }
    // Only slots being read or done get here, and a read that fails also ends as done, so the wait
    // ends.
    done_cv_.wait(lock, [&slot] { return slot.state == State::kDone; });
    slot.state = State::kGone;
    *dump = std::move(slot.dump);
    slot.dump = CEnergyDump();
    switch (slot.read) {
        case EnergyDumpRead::kRead:
            return Taken::kRead;
        case EnergyDumpRead::kNoMemory:
            return Taken::kNoMemory;
        case EnergyDumpRead::kUnreadable:
            break;
    }
    return Taken::kFailed;
}

bool CEnergyDumpPrefetch::AllStarted(size_t count) {
    std::lock_guard lock(mutex_);
    // The count is checked first, as the range below would otherwise run past the list. A slot
    // left to Take's caller counts as started.
    return count <= slots_.size() &&
           std::all_of(slots_.begin(), slots_.begin() + static_cast<ptrdiff_t>(count),
                       [](const Slot& slot) { return slot.state != State::kWaiting; });
}

void CEnergyDumpPrefetch::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Joined without holding the mutex, which the readers need to finish their slots.
    for (auto& reader : readers_) {
        reader->thread.Join();
    }
    // Lets Stop run again, as it does in the destructor after an explicit call.
    readers_.clear();
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
        slot.dump = CEnergyDump();
        slot.state = State::kGone;
    }
}

bool CEnergyDumpPrefetch::GiveBack() {
    std::unique_lock lock(mutex_);
    if (given_back_) {
        return false;
    }
    // Set before the wait, which releases the mutex: readers that finish meanwhile then drop their
    // dumps instead of storing them.
    given_back_ = true;
    stopping_ = true;
    done_cv_.wait(lock, [this] { return reading_ == 0; });
    // The names stay, so that Take still recognises these dumps and answers kNoMemory.
    for (Slot& slot : slots_) {
        slot.dump = CEnergyDump();
    }
    return true;
}

namespace {

bool GiveBackReadAhead() {
    return g_prefetch != nullptr && g_prefetch->GiveBack();
}

}  // namespace

void StartEnergyDumpPrefetch(const ConvConf_t& conf) {
    if (g_prefetch != nullptr || ConvRoadOf(conf) != ConvRoad::kPointData || conf.files.empty()) {
        return;
    }
    // The read-ahead's memory is the export's, also before the model's build.
    HandOverContainerMemoryFailures();
    try {
        auto prefetch = std::make_unique<CEnergyDumpPrefetch>();
        if (prefetch->Start(DistinctDumpNames(conf.files),
                            std::min(ExportWorkers(), kReadAheadThreads))) {
            // Stored before the relief is registered, because the relief looks the read-ahead up
            // here.
            g_prefetch = std::move(prefetch);
            SetStartUpMemoryRelief(GiveBackReadAhead);
        }
    } catch (const std::exception&) {
        // Without the memory for its list no read-ahead runs: the export
        // reads the dumps itself.
    }
}

CEnergyDumpPrefetch* GetEnergyDumpPrefetch() {
    return g_prefetch.get();
}

void EndEnergyDumpPrefetch() {
    // Withdrawn first, so that the relief is not called for a read-ahead that is being destroyed;
    // the reset then waits for the readers.
    SetStartUpMemoryRelief(nullptr);
    g_prefetch.reset();
}
