// The hot-water tests' fixture: a scratch controller file system, a fresh
// battery-backed RAM image, the point manager and a cleared hot-water
// manager, the configuration's answers the test sets, and the text of
// HwsManagerData.mpd written with the test support's text-block writer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "managers/hws/hws_config.h"
#include "managers/hws/hws_manager_data_test_text.h"
#include "managers/hws/hws_pnt_manager.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "stores/bbram/bbram.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

class HwsTest : public ::testing::Test {
protected:
    struct Loaded {
        bool ok = false;
        std::string out;  // stamps blanked
        int32_t result = -1;
    };

    void SetUp() override {
        BbramLoadImage();
        CPntManager::create();
        SetPointConfigAnswers(&point_answers_);
        SetHwsConfigAnswers(&answers_);
        manager_ = CHwsPntManager::create();
        manager_->ResetForTests();
    }
    void TearDown() override {
        manager_->ResetForTests();
        SetHwsConfigAnswers(nullptr);
        SetPointConfigAnswers(nullptr);
    }

    Loaded Load(const std::string& text) {
        files_.Put("/FLASH/HwsManagerData.mpd", text);
        return LoadAsItStands();
    }
    Loaded LoadAsItStands() {
        Loaded loaded;
        testing::internal::CaptureStdout();
        loaded.ok = manager_->LoadManagerData();
        loaded.out = WithoutLoadTimes(testing::internal::GetCapturedStdout());
        loaded.result = manager_->GetLoadResult(answers_.zor_no);
        return loaded;
    }

    static inline const std::string kStart = kStartLoadLine;
    static inline const std::string kEnd = kEndLoadLine;

    HwsConfigAnswers answers_;
    PointConfigAnswers point_answers_;
    ScratchControllerFiles files_;
    CHwsPntManager* manager_ = nullptr;
};
