// What the start does to the working directory before the export runs.
#include "tests/e2e/e2e_site.h"

namespace {

class StartupE2e : public E2eSite {};

TEST_F(StartupE2e, InterruptedRewritesAreRestored) {
    // A rewrite that stopped half-way left the previous content under ".ORG".
    site_.Write("DBdata/sflfs/FLASH/KroAuth.dat.gz", "half-written");
    site_.Write("DBdata/sflfs/FLASH/KroAuth.dat.gz.ORG", "previous content");
    site_.Write("DBdata/sflfs/FLASH/Mail.dat.gz.ORG", "only the backup");
    const ProgramRun run = Run();  // no settings file: the start runs all the same
    EXPECT_EQ(run.exit_status, 65);
    // The refused run says what the restores changed, then its cause.
    EXPECT_EQ(run.err,
              "DBdata/sflfs/FLASH/KroAuth.dat.gz: replaced by its backup "
              "DBdata/sflfs/FLASH/KroAuth.dat.gz.ORG (16 bytes), left by an interrupted rewrite\n"
              "DBdata/sflfs/FLASH/Mail.dat.gz: restored from its backup "
              "DBdata/sflfs/FLASH/Mail.dat.gz.ORG (15 bytes), left by an interrupted rewrite\n" +
                  kNoSettingsFile);
    EXPECT_EQ(site_.List("DBdata/sflfs/FLASH"), "KroAuth.dat.gz Mail.dat.gz");
    EXPECT_EQ(site_.Read("DBdata/sflfs/FLASH/KroAuth.dat.gz"), "previous content");
    EXPECT_EQ(site_.Read("DBdata/sflfs/FLASH/Mail.dat.gz"), "only the backup");
}

}  // namespace
