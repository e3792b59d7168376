/*
 * Builds a small tree in a scratch folder and asks for the note on paths whose case is wrong,
 * right or beside the point. Each path goes through both CaseTwinNote and WithCaseTwinNote, and
 * the expectations switch to "no note" on a host whose names ignore case.
 */
#include "foundation/files/case_twin.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host_file.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(CaseTwin, AMissingComponentNamesItsTwinInItsFolder) {
    ScratchDir dir;
    dir.Write("DBDATA/conv.conf", "1\n");
    dir.Write("site/sflfs/timezoneconfig.xml", "");
    dir.Write("site/sflfs/FLASH/MANAGERDATA.MPD.GZ", "");
    dir.Write("site/energy/2026-11-12.TXT", "");
    // Shares its beginning with the entry above but is longer, so it must not be taken for a twin
    // of 2026-11-12.txt.
    dir.Write("site/energy/2026-11-12.txt.bak", "");
    dir.Write("site/history.txt", "");
    const std::string note = " is there; names are case-sensitive here";
    // The walk stops at the first missing component: site/Sflfs/FLASH/ManagerData.mpd.gz is wrong
    // in two places, yet only "sflfs/" is named, with the slash because more of the path follows.
    const struct {
        const char* path;  // below the scratch folder
        std::string twin;  // on a host whose names are case-sensitive
    } cases[] = {
        {"DBdata/conv.conf", "DBDATA/" + note},
        {"site/sflfs/timezoneConfig.xml", "timezoneconfig.xml" + note},
        {"site/sflfs/FLASH/ManagerData.mpd.gz", "MANAGERDATA.MPD.GZ" + note},
        {"site/Sflfs/FLASH/ManagerData.mpd.gz", "sflfs/" + note},
        {"site/energy/2026-11-12.txt", "2026-11-12.TXT" + note},
        // No twin: a name that differs in more than its case, a path that
        // is there, a folder that is missing without one.
        {"site/energy/2026-11-13.txt", ""},
        {"site/history.txt", ""},
        {"site/histories.txt", ""},
        {"other/history.txt", ""},
    };
    const bool case_sensitive = !platform::HostNamesIgnoreCase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::u16string path = platform::Utf8ToUtf16((dir.path() / c.path).generic_string());
        EXPECT_EQ(CaseTwinNote(path), case_sensitive ? c.twin : std::string());
        EXPECT_EQ(WithCaseTwinNote("no such file", path), case_sensitive && !c.twin.empty()
                                                              ? "no such file (" + c.twin + ")"
                                                              : std::string("no such file"));
    }
}

}  // namespace
