// Test-only helpers of the programs' tests: a scratch controller file system
// in which a hand-made record is loaded, and in which what a save writes is
// read back as plain bytes (the files are compressed; the bytes compared are
// the content).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/files/ffs_ops.h"
#include "foundation/files/files_test_fixture.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "tests/support/le_writer.h"

// A 4-byte single-precision value in the stored form.
inline LeWriter& F32(LeWriter& writer, float value) {
    return writer.I32(std::bit_cast<int32_t>(value));
}

class ProgramFileTest : public ScratchFfsTest {
protected:
    void SetUp() override {
        ScratchFfsTest::SetUp();
        dir_.MakeDir("FLASH");
    }

    // Loads the record from a file that holds exactly these bytes; the
    // position reached after the load is kept in position_.
    bool LoadFrom(const std::string& bytes, const std::function<bool(CUtlFFSFileExt&)>& load) {
        Put("/FLASH/prog.dat.gz", GzipText(bytes));
        CUtlFFSFileExt file;
        EXPECT_EQ(file.Open("/FLASH/prog.dat", kFfsRead), 0);
        const bool loaded = load(file);
        position_ = file.GetPosition();
        return loaded;
    }
    bool LoadFrom(const LeWriter& record, const std::function<bool(CUtlFFSFileExt&)>& load) {
        return LoadFrom(record.bytes(), load);
    }

    // The bytes that the save wrote into a new file ("" when it failed).
    std::string SavedBy(const std::function<bool(CUtlFFSFileExt&)>& save) {
        {
            CUtlFFSFileExt file;
            EXPECT_EQ(file.Open("/FLASH/out.dat", kFfsStartEmpty | kFfsWrite), 0);
            if (!save(file)) {
                return "";
            }
            EXPECT_EQ(file.Close(), 0);
        }
        return GunzipText(Slurp("/FLASH/out.dat.gz"));
    }

    int32_t position_ = 0;
};

// The fields of one stored action, written independently of the program's
// own saver; the defaults are those of a new action.
struct ActionRecord {
    int32_t type = 0;
    int32_t id = -1;
    uint8_t bytes[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0};
    float t[6] = {25.0f, 25.0f, 70.0f, -30.0f, 70.0f, -30.0f};
    float float1 = -1.0f;
    float float2 = 0.0f;
    int32_t mode = 3;

    LeWriter Bytes() const {
        LeWriter w;
        w.I32(type).I32(id);
        for (int i = 0; i < 10; ++i) {
            w.U8(bytes[i]);
        }
        F32(F32(F32(w, t[0]), t[1]), float1).I32(mode);
        for (int i = 10; i < 17; ++i) {
            w.U8(bytes[i]);
        }
        F32(w, float2).U8(bytes[17]);
        for (int i = 2; i < 6; ++i) {
            F32(w, t[i]);
        }
        return w;
    }
};
