/*
 * Stores each byte sequence as a gzip scratch file, opens it under its name without the ".gz" and
 * compares the result of Load, the item and the file position.
 */
#include "foundation/containers/area_pnt_id.h"

#include <gtest/gtest.h>

#include "foundation/files/files_test_fixture.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "tests/support/le_writer.h"

namespace {

using AreaPntIdTest = ScratchFfsTest;

TEST_F(AreaPntIdTest, LoadReadsTypeThenIdentifierAndRefusesABadType) {
    const struct {
        const char* what;
        LeWriter bytes;
        bool loads;
        CMiraCtrlAreaPntID after;
        // Counted in unpacked bytes: 8 after both fields, 4 after a refused type, and 5 where the
        // short read used up the single byte left.
        int32_t position;
    } cases[] = {
        {"a point", LeWriter().I32(2).I32(-9), true, {2, -9}, 8},
        {"an area", LeWriter().I32(1).I32(101), true, {1, 101}, 8},
        {"none", LeWriter().I32(0).I32(5), true, {0, 5}, 8},
        {"type 3: the identifier is not read", LeWriter().I32(3).I32(5), false, {7, 70}, 4},
        {"a negative type", LeWriter().I32(-1).I32(5), false, {7, 70}, 4},
        {"no identifier", LeWriter().I32(2).U8(1), false, {2, 70}, 5},
        {"nothing", LeWriter(), false, {7, 70}, 0},
    };
    for (const auto& c : cases) {
        Put("/id.dat.gz", GzipText(c.bytes.bytes()));
        CUtlFFSFileExt file;
        ASSERT_EQ(file.Open("/id.dat", kFfsRead), 0);
        // These starting values occur in no record, so a field that Load left alone shows up as 7
        // or 70.
        CMiraCtrlAreaPntID item{7, 70};
        EXPECT_EQ(item.Load(file), c.loads) << c.what;
        EXPECT_EQ(item, c.after) << c.what;
        EXPECT_EQ(file.GetPosition(), c.position) << c.what;
    }
}

}  // namespace
