// The loader's test fixture: a scratch controller file system, a point
// manager of the test's own, the configuration's answers the test sets,
// and loads that give back their result, their lines and the load state.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "points/core/loader/manager_data_test_file.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/core/textblock/block_frame.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

class LoaderTest : public ::testing::Test {
protected:
    struct Loaded {
        bool ok = false;
        std::string out;  // stamps blanked
        int32_t state = -1;
    };

    void SetUp() override {
        // Group members are looked up in the manager singleton.
        CPntManager::create();
        SetPointConfigAnswers(&answers_);
        fatal_calls_ = 0;
        SetSectionFatalHandler([] { ++fatal_calls_; });
    }
    void TearDown() override {
        SetSectionFatalHandler(nullptr);
        SetPointConfigAnswers(nullptr);
    }

    Loaded Load(const std::string& text) {
        files_.Put("/FLASH/ManagerData.mpd", text);
        return LoadAsItStands();
    }
    Loaded LoadAsItStands() {
        Loaded loaded;
        testing::internal::CaptureStdout();
        loaded.ok = manager_.LoadManagerData();
        loaded.out = WithoutLoadTimes(testing::internal::GetCapturedStdout());
        loaded.state = manager_.GetLoadResult(answers_.zor_no);
        return loaded;
    }

    template <class Object>
    Object* Entry(CObjPtrArray& list, int32_t i) {
        return dynamic_cast<Object*>(static_cast<CMdlAbst*>(list[i]));
    }
    template <class Object>
    Object* Slot(CPntPtrArray& slots, int32_t i) {
        return dynamic_cast<Object*>(static_cast<CMdlAbst*>(slots[i]));
    }

    static inline const std::string kPeriodic = "->->->->->Manager Load Periodic File\n";

    static inline int fatal_calls_ = 0;
    PointConfigAnswers answers_;
    ScratchControllerFiles files_;
    CPntManager manager_;
};

// The start of the point model, with its lines (stamps blanked).
class PowerUpTest : public LoaderTest {
protected:
    std::string PowerUp() {
        testing::internal::CaptureStdout();
        EXPECT_EQ(manager_.PowerUp(), 1);
        return WithoutLoadTimes(testing::internal::GetCapturedStdout());
    }
};
