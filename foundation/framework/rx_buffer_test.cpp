/*
 * Drives PostTaskRxData against running tasks whose probes record each message as a line of text.
 * The cases cover padding and wake-ups, the exact limit and the overflow report, and an overflow
 * with nobody to report to.
 */
#include "foundation/framework/rx_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/base/error_report.h"
#include "foundation/framework/task_test_support.h"

namespace {

// A probe task with a receive buffer; a plain ProbeTask has none, which the first test uses for
// the kRxNoBuffer case.
class RxTask : public ProbeTask {
public:
    RxTask(const FrmTaskParam_t& param, TaskProbe* probe) : ProbeTask(param, probe) {
        createRxBuffer();
    }
};

std::vector<uint8_t> Header(int32_t first) {
    // The bytes after the first word are filler, so the comparison of taken bytes shows that the
    // whole header was stored.
    std::vector<uint8_t> header(CFrmRxBuffer::kHeaderSize, 0xee);
    std::memcpy(header.data(), &first, 4);
    return header;
}

// A payload whose first word is its length.
std::vector<uint8_t> Payload(uint32_t length, uint8_t fill) {
    // At least four bytes, since the length word must fit even when the length is smaller. The
    // length counts that word as well.
    std::vector<uint8_t> payload(length < 4 ? 4 : length, fill);
    std::memcpy(payload.data(), &length, 4);
    return payload;
}

std::vector<uint8_t> Taken(CFrmAbstTask* task) {
    CUtlVarBuf out(16);
    task->GetRxBuffer()->Take(&out);
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetLength());
}

TEST(RxBufferTest, RecordsArePaddedToWordsAndTheFirstIntoAnEmptyBufferWakesTheTask) {
    TaskFrameworkScope scope;
    TaskProbe probe;
    TaskRunner<RxTask> task(TaskParam("Rx"), &probe);
    ProbeTask no_rx(TaskParam("NoRx"), &probe);
    EXPECT_EQ(PostTaskRxData(&no_rx, Header(1).data(), nullptr), kRxNoBuffer);
    EXPECT_EQ(PostTaskRxData(nullptr, Header(1).data(), nullptr), kRxNoBuffer);

    const std::vector<uint8_t> payload = Payload(5, 0xab);
    // The 5 payload bytes are stored as 8, so this record takes 20 bytes and the header-only one
    // after it 12.
    EXPECT_EQ(PostTaskRxData(task.get(), Header(41).data(), payload.data()), kRxAppended);
    EXPECT_EQ(PostTaskRxData(task.get(), Header(42).data(), nullptr), kRxAppended);
    // A marker: messages are handled in order, so once its line appears, every wake-up posted
    // before it has been recorded.
    ASSERT_EQ(PostWord(task.get(), 0), kFrmPostOk);
    ASSERT_TRUE(probe.WaitForLine("msg 0"));
    // One wake-up for the burst, holding the first header's first word.
    EXPECT_EQ(probe.Lines(), (std::vector<std::string>{"start", "msg 41", "msg 0"}));

    // Built as one string of bytes: g++ 12 at -O3 misreads the bounds of a
    // vector grown by inserts here (a known false -Warray-bounds).
    const std::vector<uint8_t> first = Header(41);
    const std::vector<uint8_t> second = Header(42);
    std::string bytes(first.begin(), first.end());
    bytes.append(payload.begin(), payload.begin() + 5);
    // The padding that takes the 5 payload bytes to two words.
    bytes.append(3, '\0');
    bytes.append(second.begin(), second.end());
    const std::vector<uint8_t> expected(bytes.begin(), bytes.end());
    EXPECT_EQ(Taken(task.get()), expected);

    // Emptied by the task: the next record wakes it again.
    EXPECT_EQ(PostTaskRxData(task.get(), Header(43).data(), nullptr), kRxAppended);
    ASSERT_TRUE(probe.WaitForLine("msg 43"));
}

TEST(RxBufferTest, AnAppendPastTheBoundEmptiesTheBufferAndReportsTheOverflow) {
    TaskFrameworkScope scope;
    TaskProbe report_probe;
    std::string event_text;
    TaskRunner<ProbeTask> reporter(TaskParam("ErrReport", 0, 0, true), &report_probe,
                                   ProbeTask::Hook{},
                                   [&](ProbeTask&, const void* data, uint32_t, CFrmAbstTask*) {
                                       event_text = static_cast<const FrmErrorEvent_t*>(data)->text;
                                   });
    TaskProbe probe;
    TaskRunner<RxTask> task(TaskParam("Rx"), &probe);

    // Exactly at the bound it still fits.
    const uint32_t fits = CFrmRxBuffer::kLimit - CFrmRxBuffer::kHeaderSize;
    // 4,194,304 less 12 is 4,194,292, already a multiple of 4, so rounding adds nothing and the
    // record fills the buffer exactly.
    const std::vector<uint8_t> big = Payload(fits, 1);
    EXPECT_EQ(PostTaskRxData(task.get(), Header(1).data(), big.data()), kRxAppended);
    EXPECT_EQ(task->GetRxBuffer()->GetLength(), CFrmRxBuffer::kLimit);
    const std::vector<uint8_t> small = Payload(2050, 2);
    // The buffer is full, so even a bare header would pass the limit; the size is chosen for the
    // figure in the report.
    EXPECT_EQ(PostTaskRxData(task.get(), Header(2).data(), small.data()), kRxOverflow);
    EXPECT_EQ(task->GetRxBuffer()->GetLength(), 0u);
    ASSERT_TRUE(probe.WaitForLine("msg 7"));  // the task is told
    ASSERT_TRUE(report_probe.WaitForLine("msg 717"));
    // The reporter is stopped before event_text is read, because its hook writes that string.
    reporter.Stop();
    // 4,194,304 + 12 + 2,052 bytes would have been 4,098 KB.
    EXPECT_EQ(event_text, "overflow rx4098KB");

    // A length word far beyond the bound is refused without reading the payload.
    uint32_t huge = 0xffffffffu;
    // Only four bytes stand behind this pointer, so copying any payload would run past the
    // variable.
    EXPECT_EQ(PostTaskRxData(task.get(), Header(3).data(), &huge), kRxOverflow);
}

TEST(RxBufferDeathTest, AnOverflowWithoutAnErrorReportTaskEndsTheProcess) {
    // This style runs the test binary anew for the child process, which suits code that starts
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Everything is built inside the lambda, so the tasks exist in the child that is expected to
    // exit.
    auto overflow = [] {
        TaskFrameworkScope scope;
        TaskProbe probe;
        TaskRunner<RxTask> task(TaskParam("Rx"), &probe);
        // Rounds up to 2,147,483,648 bytes, far past the limit, so the first record already
        // overflows.
        uint32_t huge = 0x7fffffffu;
        PostTaskRxData(task.get(), Header(3).data(), &huge);
    };
    EXPECT_EXIT(overflow(), testing::ExitedWithCode(kFatalExitStatus), "");
}

}  // namespace
