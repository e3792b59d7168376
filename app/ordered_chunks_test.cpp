#include "app/ordered_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/abst_job.h"
#include "platform/thread.h"

namespace {

// A run of chunks whose bytes name the chunk; records which threads made
// chunks and the order the calling thread took them in.
struct Recorded {
    std::mutex mutex;
    std::set<std::thread::id> makers;
    std::string taken;
    std::atomic<int32_t> new_makers{0};
};

OrderedChunks Work(int32_t chunks, int32_t workers, Recorded* seen) {
    OrderedChunks work;
    work.chunks = chunks;
    work.workers = workers;
    work.new_maker = [seen] {
        ++seen->new_makers;
        return [seen](int32_t chunk, std::string* bytes) {
            {
                std::lock_guard lock(seen->mutex);
                seen->makers.insert(std::this_thread::get_id());
            }
            *bytes = std::to_string(chunk) + ",";
            return chunk % 7 == 6 ? 5 : 0;  // a code travels with its chunk
        };
    };
    work.take = [seen](int32_t chunk, int32_t code, const std::string& bytes) {
        if (code != (chunk % 7 == 6 ? 5 : 0) || bytes != std::to_string(chunk) + ",") {
            return 99;
        }
        seen->taken += bytes;
        return 0;
    };
    work.cancelled = [] { return false; };
    return work;
}

std::string Expected(int32_t chunks) {
    std::string text;
    for (int32_t k = 0; k < chunks; ++k) {
        text += std::to_string(k) + ",";
    }
    return text;
}

// Every chunk taken once, in order, whatever the workers; no more makers
// than chunks, and a single one is the calling thread.
TEST(OrderedChunks, TakesEveryChunkInOrderOnNoMoreThreadsThanChunks) {
    struct Case {
        int32_t chunks, workers, makers;
    };
    const Case cases[] = {
        {0, 4, 0}, {1, 8, 1}, {3, 8, 3}, {100, 1, 1}, {100, 4, 4}, {200, 64, 64}, {5, -1, 1},
    };
    for (const Case& c : cases) {
        Recorded seen;
        EXPECT_EQ(RunOrderedChunks(Work(c.chunks, c.workers, &seen)), kChunksDone) << c.chunks;
        EXPECT_EQ(seen.taken, Expected(c.chunks)) << c.chunks << "/" << c.workers;
        EXPECT_EQ(seen.new_makers.load(), c.makers) << c.chunks << "/" << c.workers;
        EXPECT_LE(static_cast<int32_t>(seen.makers.size()), c.makers);
        if (c.makers == 1) {
            EXPECT_EQ(*seen.makers.begin(), std::this_thread::get_id()) << c.chunks;
        } else if (c.makers > 1) {
            EXPECT_EQ(seen.makers.count(std::this_thread::get_id()), 0u) << c.chunks;
        }
    }
}

// kExportWorkers takes the set number of workers for work of several
// chunks, and a single chunk is still made on the calling thread.
TEST(OrderedChunks, ExportWorkersForWorkOfSeveralChunks) {
    SetExportWorkers(3);
    for (const int32_t chunks : {1, 2, 40}) {
        Recorded seen;
        EXPECT_EQ(RunOrderedChunks(Work(chunks, kExportWorkers, &seen)), kChunksDone);
        EXPECT_EQ(seen.taken, Expected(chunks)) << chunks;
        EXPECT_EQ(seen.new_makers.load(), std::min(chunks, 3)) << chunks;
        if (chunks == 1) {
            EXPECT_EQ(*seen.makers.begin(), std::this_thread::get_id());
        }
    }
    SetExportWorkers(0);
}

// The run ends with the first code take gives, or on a cancel, on one
// worker as on many.
TEST(OrderedChunks, EndsWithTheTakersCodeOrTheCancel) {
    for (int32_t workers : {1, 4}) {
        Recorded seen;
        OrderedChunks work = Work(50, workers, &seen);
        work.take = [&seen](int32_t chunk, int32_t, const std::string& bytes) {
            seen.taken += bytes;
            return chunk == 9 ? 42 : 0;
        };
        EXPECT_EQ(RunOrderedChunks(work), 42) << workers;
        EXPECT_EQ(seen.taken, Expected(10)) << workers;

        Recorded cancelled;
        OrderedChunks stopped = Work(50, workers, &cancelled);
        int32_t asked = 0;
        stopped.cancelled = [&asked] { return ++asked > 3; };
        EXPECT_EQ(RunOrderedChunks(stopped), kChunksCancelled) << workers;
        EXPECT_LE(cancelled.taken.size(), Expected(3).size()) << workers;
    }
}

// The parts of a job: their statuses, in part order, on any worker count.
TEST(OrderedChunks, JobPartsGiveTheFirstStatusInPartOrder) {
    for (int32_t workers : {1, 3}) {
        SetExportWorkers(workers);
        std::string taken;
        std::mutex mutex;
        const int32_t status = RunJobParts(
            6, [](int32_t part) { return part >= 4 ? kJobInvalidData : kJobDone; },
            [&](int32_t part) {
                std::lock_guard lock(mutex);
                taken += std::to_string(part);
                return kJobDone;
            },
            nullptr);
        EXPECT_EQ(status, kJobInvalidData) << workers;
        EXPECT_EQ(taken, "0123") << workers;
    }
    SetExportWorkers(0);
}

// Memory that runs out on a worker, in a worker's set-up or in the taking
// ends the run with kChunksFailed, on one thread as on many, and every
// worker has left its body by then: no maker is still alive.
TEST(OrderedChunks, AStepThatThrowsEndsTheRunFailedWithEveryWorkerEnded) {
    enum class Where { kMaker, kEveryNewMaker, kOneNewMaker, kTake };
    for (const Where where :
         {Where::kMaker, Where::kEveryNewMaker, Where::kOneNewMaker, Where::kTake}) {
        for (const int32_t workers : {1, 4, 16}) {
            std::atomic<int32_t> alive{0};
            std::atomic<int32_t> made{0};
            std::atomic<int32_t> new_makers{0};
            OrderedChunks work;
            work.chunks = 200;
            work.workers = workers;
            work.new_maker = [&] {
                const int32_t n = new_makers++;
                if (where == Where::kEveryNewMaker || (where == Where::kOneNewMaker && n == 0)) {
                    throw std::length_error("no room for the maker");
                }
                // Alive as long as the maker is.
                auto guard = std::shared_ptr<int>(new int(0), [&alive](int* p) {
                    --alive;
                    delete p;
                });
                ++alive;
                return [&, guard](int32_t chunk, std::string* bytes) {
                    ++made;
                    if (where == Where::kMaker && chunk == 37) {
                        throw std::bad_alloc();
                    }
                    *bytes = std::to_string(chunk);
                    return 0;
                };
            };
            work.take = [&](int32_t chunk, int32_t, const std::string&) {
                if (where == Where::kTake && chunk == 5) {
                    throw std::bad_alloc();
                }
                return 0;
            };
            work.cancelled = [] { return false; };
            const std::string what =
                std::to_string(static_cast<int>(where)) + "/" + std::to_string(workers);
            const int32_t result = RunOrderedChunks(work);
            EXPECT_EQ(alive.load(), 0) << what;
            // One worker's set-up that fails only after the others made
            // every chunk leaves a whole run: which comes first is the
            // scheduler's, so that end is taken too, with every chunk made.
            if (where == Where::kOneNewMaker && workers > 1 && result == kChunksDone) {
                EXPECT_EQ(made.load(), 200) << what;
                continue;
            }
            EXPECT_EQ(result, kChunksFailed) << what;
            EXPECT_LT(made.load(), 200) << what;
        }
    }
}

// A part that throws, or the taking of one, is an output error of the job.
TEST(OrderedChunks, JobPartsThatThrowAreAnOutputError) {
    for (const int32_t workers : {1, 3}) {
        SetExportWorkers(workers);
        EXPECT_EQ(RunJobParts(
                      8,
                      [](int32_t part) {
                          if (part == 6) {
                              throw std::bad_alloc();
                          }
                          return kJobDone;
                      },
                      nullptr, nullptr),
                  kJobOutputError)
            << workers;
        EXPECT_EQ(RunJobParts(
                      8, [](int32_t) { return kJobDone; },
                      [](int32_t part) {
                          if (part == 2) {
                              throw std::bad_alloc();
                          }
                          return kJobDone;
                      },
                      nullptr),
                  kJobOutputError)
            << workers;
    }
    SetExportWorkers(0);
}

// Thread starts the host refuses: those after the first `g_starts_allowed`.
std::atomic<int32_t> g_starts_allowed{0};

bool RefuseBeyondTheAllowed() {
    return g_starts_allowed.fetch_sub(1) <= 0;
}

// A worker thread that cannot start is no failure: the workers that did
// start make every chunk, and with none the calling thread makes them all;
// the parts of a job alike.  The job itself runs on the calling thread when
// its own thread cannot start, and has ended with its result when Start
// returns.
TEST(OrderedChunks, WorkersThatCannotStartLeaveTheirWorkToTheOthers) {
    platform::SetThreadStartRefusal(RefuseBeyondTheAllowed);
    for (const int32_t allowed : {0, 1, 3}) {
        g_starts_allowed = allowed;
        Recorded seen;
        EXPECT_EQ(RunOrderedChunks(Work(100, 8, &seen)), kChunksDone) << allowed;
        EXPECT_EQ(seen.taken, Expected(100)) << allowed;
        EXPECT_EQ(seen.new_makers.load(), std::max(allowed, 1)) << allowed;
        EXPECT_EQ(seen.makers.count(std::this_thread::get_id()), allowed == 0 ? 1u : 0u) << allowed;

        g_starts_allowed = allowed;
        SetExportWorkers(8);
        std::string taken;
        EXPECT_EQ(RunJobParts(
                      6, [](int32_t) { return kJobDone; },
                      [&taken](int32_t part) {
                          taken += std::to_string(part);  // on the calling thread
                          return kJobDone;
                      },
                      nullptr),
                  kJobDone)
            << allowed;
        EXPECT_EQ(taken, "012345") << allowed;
        SetExportWorkers(0);
    }

    struct Job : CAbstJob {
        JobResult_t Run() override {
            ran_on = std::this_thread::get_id();
            return JobResult_t{kJobDone, u"saved.csv"};
        }
        std::thread::id ran_on;
    } job;
    g_starts_allowed = 0;
    job.Start();
    EXPECT_EQ(job.GetState(), kJobFinished);
    EXPECT_EQ(job.ran_on, std::this_thread::get_id());
    EXPECT_EQ(job.GetResult().status, kJobDone);
    EXPECT_EQ(job.GetResult().text, u"saved.csv");
    job.Stop();
    platform::SetThreadStartRefusal(nullptr);
}

}  // namespace
