// What the port forms do at run time: switching communication through the
// port's driver or, for the Proxy, through the sub unit; the status word;
// the Proxy's link to its sub unit and the buffer-overflow report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/error_report.h"
#include "points/core/loader/point_config.h"
#include "points/core/mgmt_xml/ba_report_test_support.h"
#include "points/core/requests/captured_channels_test_support.h"
#include "points/network/port/captured_xr_drivers_test_support.h"
#include "points/network/port/xr_port.h"

namespace {

// The task channels are present; the building-automation reports are
// taken back as their texts.
class XrPortCommTest : public BaReportTest {
protected:
    void SetUp() override {
        BaReportTest::SetUp();
        SetPointConfigAnswers(&answers_);
    }
    void TearDown() override {
        SetPointConfigAnswers(nullptr);
        BaReportTest::TearDown();
    }

    // The buffer-overflow reports since the last call, each as its unit and
    // port number.
    std::vector<std::pair<int32_t, int32_t>> OverflowReports() {
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const std::string& text : TakeReports()) {
            EXPECT_NE(text.find("<ba-buffer-overflow-malfunc>"), std::string::npos) << text;
            const auto value = [&text](const std::string& tag) {
                const size_t at = text.find("<" + tag + ">");
                return at == std::string::npos ? -1 : std::stoi(text.substr(at + tag.size() + 2));
            };
            found.emplace_back(value("mira-no"), value("port-no"));
        }
        return found;
    }

    PointConfigAnswers answers_;
};

enum class Form { kLocal, kProxy, kRemote };

std::unique_ptr<CXrPort> Make(Form form, const XrPortIdent_t& ident) {
    std::unique_ptr<CXrPort> port;
    switch (form) {
        case Form::kLocal:
            port = std::make_unique<CXrPortLocal>();
            break;
        case Form::kProxy:
            port = std::make_unique<CXrPortProxy>();
            break;
        case Form::kRemote:
            port = std::make_unique<CXrPortRemote>();
            break;
    }
    port->SetIdent(ident);
    return port;
}

const std::vector<uint8_t> kOnRequest{1, 0, 0, 0, 1, 0, 0, 0};
const std::vector<uint8_t> kOffRequest{1, 0, 0, 0, 0, 0, 0, 0};

TEST_F(XrPortCommTest, OwnDriverForms) {
    struct Case {
        int32_t comm_off;  // before
        int32_t on;
        int32_t running;
        std::vector<uint8_t> request;  // empty: nothing posted
        int32_t comm_off_after;
    };
    const Case cases[] = {
        {1, 1, 1, kOnRequest, 0}, {1, 9, 1, kOnRequest, 0}, {0, 0, 1, kOffRequest, 1},
        {1, 1, 0, {}, 0},  // a driver that does not run: the state follows all the same
        {0, 0, 0, {}, 1},
    };
    for (Form form : {Form::kLocal, Form::kRemote}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "remote " << (form == Form::kRemote) << " from "
                                            << c.comm_off << " on " << c.on);
            CCapturedXrDrivers drivers;
            drivers.drivers[6].m_nRunning = c.running;
            std::unique_ptr<CXrPort> port = Make(form, {2, 6, 0, c.comm_off});
            port->EnableComm(c.on);
            EXPECT_EQ(port->GetIdent().comm_off, c.comm_off_after);
            std::vector<std::vector<uint8_t>> expected;
            if (!c.request.empty()) {
                expected.push_back(c.request);
            }
            EXPECT_EQ(drivers.drivers[6].requests, expected);
            for (int32_t other = 0; other < kXrPortDriverSlots; ++other) {
                EXPECT_TRUE(other == 6 || drivers.drivers[other].requests.empty()) << other;
            }
        }
    }
}

TEST_F(XrPortCommTest, UnchangedStateLooksUpNoDriver) {
    // No driver in any slot: a request that changes nothing does not end the process.
    for (Form form : {Form::kLocal, Form::kRemote}) {
        for (const auto& [comm_off, on] : {std::pair{1, 0}, {0, 1}, {0, -4}, {5, 1}}) {
            std::unique_ptr<CXrPort> port = Make(form, {0, 2, 0, comm_off});
            port->EnableComm(on);
            EXPECT_EQ(port->GetIdent().comm_off, comm_off);
        }
    }
    std::unique_ptr<CXrPort> port = Make(Form::kLocal, {0, 2, 0, 1});
    EXPECT_EXIT(port->EnableComm(1), testing::ExitedWithCode(kFatalExitStatus), "");
}

TEST_F(XrPortCommTest, ProxySendsThePortMessageAndStoresNothing) {
    for (const auto& [on, comm_off_field] : {std::pair{0, 1}, {1, 0}, {7, 0}}) {
        SCOPED_TRACE(on);
        channels_.messages.clear();
        CCapturedXrDrivers drivers;
        std::unique_ptr<CXrPort> port = Make(Form::kProxy, {3, 5, 0, 0});
        port->EnableComm(on);
        EXPECT_EQ(port->GetIdent().comm_off, 0);
        EXPECT_TRUE(drivers.drivers[5].requests.empty());
        const std::vector<PostedMessage> sent = channels_.On(TaskChannel::kProxyRequest);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].unit, 3);
        ASSERT_EQ(sent[0].Size(), 32);
        EXPECT_EQ(sent[0].Int(0), 32);
        EXPECT_EQ(sent[0].Int(4), 12004);
        EXPECT_EQ(sent[0].Int(8), 0);
        EXPECT_EQ(sent[0].Int(16), 3);
        EXPECT_EQ(sent[0].Int(20), 5);
        EXPECT_EQ(sent[0].Int(24), comm_off_field);
        EXPECT_EQ(sent[0].Int(28), 0);
    }
    channels_.Remove(TaskChannel::kProxyRequest);
    std::unique_ptr<CXrPort> port = Make(Form::kProxy, {3, 5, 0, 0});
    EXPECT_EXIT(port->EnableComm(0), testing::ExitedWithCode(kFatalExitStatus), "");
}

// A port whose status word holds every bit that can be stored: 0x5F.
void FillStatus(CXrPort& port) {
    for (int32_t bit : {1, 2, 4, 8, 16, 64}) {
        port.UpdateStatusBit(bit, 1);
    }
}

TEST_F(XrPortCommTest, UpdateStatusBit) {
    struct Case {
        int32_t bit;
        int32_t flag;
        int32_t from_zero;
        int32_t from_full;
    };
    const Case cases[] = {
        {1, 1, 1, 0x5F},   {1, 0, 1, 0x5F},   {2, 0, 2, 0x5F},
        {4, 2, 4, 0x5F},   {8, 0, 8, 0x5F},  // set on both sides
        {16, 1, 16, 0x5F}, {16, 0, 0, 0x4F},  {64, 1, 64, 0x5F},
        {64, 5, 0, 0x1F},  {32, 1, 0, 0x5F},  {32, 0, 0, 0x5F},
        {3, 1, 0, 0x5F},   {128, 1, 0, 0x5F}, {0, 1, 0, 0x5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bit " << c.bit << " flag " << c.flag);
        CXrPortLocal empty;
        empty.UpdateStatusBit(c.bit, c.flag);
        EXPECT_EQ(empty.GetStatusWord(), c.from_zero);
        CXrPortLocal full;
        FillStatus(full);
        full.UpdateStatusBit(c.bit, c.flag);
        EXPECT_EQ(full.GetStatusWord(), c.from_full);
    }
}

TEST_F(XrPortCommTest, SetAndClearStatusBitByForm) {
    struct Case {
        Form form;
        bool reports;  // bit 32 raises the buffer-overflow report
        bool clears;   // ClearStatusBit (16) clears bit 16
    };
    const Case cases[] = {
        {Form::kLocal, true, true},
        {Form::kProxy, true, true},
        {Form::kRemote, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        std::unique_ptr<CXrPort> port = Make(c.form, {4, 7, 0, 0});
        port->SetStatusBit(16);
        port->SetStatusBit(4);
        EXPECT_EQ(port->GetStatusWord(), 0x14);
        port->SetStatusBit(32);
        port->SetStatusBit(32);
        EXPECT_EQ(port->GetStatusWord(), 0x14);
        using Reports = std::vector<std::pair<int32_t, int32_t>>;
        const Reports expected = c.reports ? Reports{{4, 7}, {4, 7}} : Reports{};
        EXPECT_EQ(OverflowReports(), expected);
        port->ClearStatusBit(4);  // stays set
        port->ClearStatusBit(16);
        EXPECT_EQ(port->GetStatusWord(), c.clears ? 0x04 : 0x14);
    }
    // Without the building-automation task the report ends with its line
    // and the port goes on.
    channels_.Remove(TaskChannel::kBaNet);
    CXrPortLocal port;
    EXPECT_EQ(PrintedBy([&] { port.SetStatusBit(32); }), "No object CBANetTask::ReqSendErr\n");
    EXPECT_TRUE(channels_.messages.empty());
    EXPECT_EQ(port.GetStatusWord(), 0);
}

TEST_F(XrPortCommTest, ProxyLink) {
    CXrPortProxy port;
    port.SetIdent({3, 1, 0, 1});
    EXPECT_EQ(port.GetLinkFlag(), 0);
    // A report of the sub unit brings the link up and its comm-off flag.
    port.OnLinkRestored(0);
    EXPECT_EQ(port.GetLinkFlag(), 1);
    EXPECT_TRUE(port.IsCommEnabled());
    port.OnLinkRestored(1);
    EXPECT_EQ(port.GetLinkFlag(), 1);
    EXPECT_FALSE(port.IsCommEnabled());
    port.OnLinkRestored(7);  // any flag but 1 is on
    EXPECT_TRUE(port.IsCommEnabled());
    // Only the loss of the port's own unit, not flagged, takes the link down.
    port.OnLinkLost(2, 0);
    port.OnLinkLost(3, 1);
    EXPECT_EQ(port.GetLinkFlag(), 1);
    port.OnLinkLost(3, 0);
    EXPECT_EQ(port.GetLinkFlag(), 0);
    EXPECT_TRUE(port.IsCommEnabled());  // the communication flag stays as reported
    port.OnLinkLost(3, 0);
    EXPECT_EQ(port.GetLinkFlag(), 0);
}

TEST_F(XrPortCommTest, RemoteStateOfTheSubUnitsPort) {
    struct Case {
        int32_t state;
        int32_t word;
        size_t reports;
    };
    const Case cases[] = {{1, 1, 0}, {2, 2, 0}, {3, 0, 1}, {0, 0, 0}, {4, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CXrPortProxy proxy;
        proxy.SetIdent({3, 1, 0, 0});
        proxy.OnRemoteState(c.state);
        EXPECT_EQ(proxy.GetStatusWord(), c.word);
        EXPECT_EQ(OverflowReports().size(), c.reports);
        // The ports this unit drives itself take no remote state or link.
        for (Form form : {Form::kLocal, Form::kRemote}) {
            std::unique_ptr<CXrPort> port = Make(form, {3, 1, 0, 0});
            port->OnRemoteState(c.state);
            port->OnLinkRestored(1);
            EXPECT_EQ(port->GetStatusWord(), 0);
            EXPECT_TRUE(port->IsCommEnabled());
        }
        EXPECT_TRUE(OverflowReports().empty());
    }
}

}  // namespace
