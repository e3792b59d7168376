// Test-side receiver of the building-automation reports: the task channels
// are present, the clock stands still at a settable time, and every report
// posted to the network task is taken back as its text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/nc_xml_buf.h"
#include "points/core/mgmt_xml/ba_net_task.h"
#include "points/core/point_clock.h"
#include "points/core/point_test_support.h"
#include "points/core/requests/captured_channels_test_support.h"

inline int32_t g_ba_test_now = 0;

// A point whose watch settings and limits tests can set.
class BaTestPoint : public TestPoint {
public:
    using TestPoint::TestPoint;
    Wat_t& Wat() { return m_Wat; }
    Lim_t& Lim() { return m_Lim; }
    void SetStatusRaw(int32_t word) { m_nStatus = word; }
    void SetErrorCodeRaw(int32_t code) { m_nErrorCode = code; }
    void SetCommStateRaw(CommState state) { m_nCommState = state; }
    void SetBaReportRaw(const BaReportState_t& state) { m_BaReport = state; }
};

class BaReportTest : public testing::Test {
protected:
    void SetUp() override {
        g_ba_test_now = 1000000000;  // 2001.09.09 01:46:40 UTC
        SetPointClock([] { return g_ba_test_now; });
    }
    void TearDown() override {
        TakeReports();
        SetPointClock(nullptr);
    }

    // The texts of the reports posted since the last call, in order; the
    // posted copies are taken over and freed.
    std::vector<std::string> TakeReports() {
        std::vector<std::string> texts;
        for (const PostedMessage& message : channels_.On(TaskChannel::kBaNet)) {
            BaNetMsg_t posted;
            EXPECT_EQ(message.Size(), static_cast<int32_t>(sizeof posted));
            std::memcpy(&posted, message.bytes.data(), sizeof posted);
            EXPECT_EQ(posted.kind, kBaNetSendErr);
            std::unique_ptr<CNcXmlBuf> copy(posted.xml);
            texts.emplace_back(copy->GetData(), static_cast<size_t>(copy->GetLength()));
        }
        channels_.messages.clear();
        return texts;
    }

    CCapturedChannels channels_;
};

// The declaration line and the lines given, each ended by CR LF.
inline std::string XmlLines(std::initializer_list<const char*> lines) {
    std::string text = "<?xml version=\"1.0\"?>\r\n";
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
