/*
 * Writes, for the point kinds of the table, the run state that StartRun leaves a newly made point
 * in, one line per kind. The first test tries five starting states, and the second tries
 * kDataBeforeStart alone and writes to a file of its own. Neither asserts anything: the result is
 * the files that the environment variables name.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include "points/core/loader/point_kinds.h"
#include "points/core/mira_point.h"
#include "points/kind/io_point_test_support.h"

TEST(ZzStartProbe, Dump) {
    FILE* out = std::fopen(getenv("PROBE_OUT"), "w");
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < kPointKindCount; ++i) {
        int r[6];
        const RunState starts[] = {RunState::kConstructed, RunState::kDataBeforeStart, RunState::kAwaitingData,
                                   RunState::kRunning, RunState::kRestrictedStrict, RunState::kRestrictedTolerant};
        // Column 1 belongs to kDataBeforeStart, which the loop skips, so this filler is printed
        // there.
        r[1] = -9;
        for (int s = 0; s < 6; ++s) {
            if (s == 1) continue;
            std::unique_ptr<CMiraPoint> p(kinds[i].make());
            p->SetRunState(starts[s]);
            p->StartRun();
            r[s] = static_cast<int>(p->GetRunState());
        }
        std::fprintf(out, "%s %d %d %d %d %d %d\n", kinds[i].tag, r[0], r[1], r[2], r[3], r[4], r[5]);
    }
    std::fclose(out);
}
TEST(ZzStartProbe, DataFirst) {
    FILE* out = std::fopen(getenv("PROBE_OUT2"), "w");
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < kPointKindCount; ++i) {
        // The tag is searched with a comma on both sides, so the list needs outer commas too, as
        // in ",A,B,".
        if (getenv("PROBE_SKIP") && std::strstr(getenv("PROBE_SKIP"), (std::string(",") + kinds[i].tag + ",").c_str())) continue;
        // Flushed before the run, so that the file names the current kind even if StartRun ends
        // the process.
        std::fprintf(out, "%s ", kinds[i].tag); std::fflush(out);
        std::unique_ptr<CMiraPoint> p(kinds[i].make());
        p->SetRunState(RunState::kDataBeforeStart);
        p->StartRun();
        std::fprintf(out, "%d\n", static_cast<int>(p->GetRunState())); std::fflush(out);
    }
    std::fclose(out);
}
