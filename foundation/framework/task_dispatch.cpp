// What the task loop does with one message, by its kind.  A message too
// short for its kind's record is dropped.
#include <cstring>

#include "foundation/base/error_report.h"
#include "foundation/framework/abst_task.h"
#include "foundation/framework/watch_dog.h"
#include "foundation/time/utl_time.h"

namespace {

// The 32-bit value at a word index of the payload; false when the payload
// is shorter.
bool Word(const FrmTaskMsg_t& msg, uint32_t index, int32_t* value) {
    // The whole word must be present: index 1 needs a length of at least 8.
    if (msg.length < (index + 1) * 4) {
        return false;
    }
    // Copied bytewise, so the payload needs no particular alignment.
    std::memcpy(value, msg.data + index * 4, 4);
    return true;
}

// Values of the first payload word of a power-watch message; they decide how the rest is read.
enum PowerWatchKind : int32_t { kPowerState = 0, kPowerSubState = 1, kPowerNotify = 2 };

}  // namespace

// Each watchdog lives in the scope of its case, so it spans just the callback and carries that
// callback's name. Where a length is checked here, the check comes before the watchdog is made, so
// a dropped message starts none.
void CFrmAbstTask::Dispatch(const FrmTaskMsg_t& msg) {
    switch (msg.kind) {
        case kFrmMsgUser: {
            CFrmWatchDog watchdog(m_nWatchDogTime, this, "msgRead");
            if (IsRunning()) {
                onMsgFrom(msg.data, msg.length, msg.sender);
            }
            break;
        }
        case kFrmMsgChangeDate: {
            int32_t now = 0, before = 0;
            // Word 0 is the new time and word 1 the old one, in the order onChangeDate takes them.
            if (!Word(msg, 0, &now) || !Word(msg, 1, &before)) {
                break;
            }
            CFrmWatchDog watchdog(m_nWatchDogTime, this, "changeDate");
            if (IsRunning()) {
                onChangeDate(CUtlTime(now), CUtlTime(before));
            }
            break;
        }
        case kFrmMsgPowerWatch: {
            // One watchdog covers whichever power callback DispatchPowerWatch picks.
            CFrmWatchDog watchdog(m_nWatchDogTime, this, "powerWatch");
            if (IsRunning()) {
                DispatchPowerWatch(msg);
            }
            break;
        }
        case kFrmMsgChangeDST: {
            if (msg.length < 8) {
                break;
            }
            CFrmWatchDog watchdog(m_nWatchDogTime, this, "changeDST");
            if (IsRunning()) {
                onChangeDST(msg.data, msg.data + 8);
            }
            break;
        }
        case kFrmMsgBiDir: {
            int32_t v[5];
            // All five words are required even for a disconnect, which uses only the first. The
            // return leaves Dispatch before any callback.
            for (uint32_t i = 0; i < 5; ++i) {
                if (!Word(msg, i, &v[i])) {
                    return;
                }
            }
            // Word 0 chooses the callback: zero means connected, and the other four words are then
            // its arguments.
            if (v[0] != 0) {
                CFrmWatchDog watchdog(m_nWatchDogTime, this, "biDirDisConnected");
                onBiDirDisConnected();
            } else {
                CFrmWatchDog watchdog(m_nWatchDogTime, this, "biDirConnected");
                onBiDirConnected(v[1], v[2], v[3], v[4]);
            }
            break;
        }
        default:
            break;
    }
}

// Word 0 picks the state, the sub-state or a notification; for the first two, word 1 is the new
// value. Callbacks run only on a change and are given the value before it.
void CFrmAbstTask::DispatchPowerWatch(const FrmTaskMsg_t& msg) {
    int32_t sub_kind = 0, value = 0;
    if (!Word(msg, 0, &sub_kind)) {
        return;
    }
    // Handled before word 1 is looked at, because a notification needs only the first word.
    if (sub_kind == kPowerNotify) {
        onPowerNotify();
        return;
    }
    if ((sub_kind != kPowerState && sub_kind != kPowerSubState) || !Word(msg, 1, &value)) {
        return;
    }
    if (sub_kind == kPowerState) {
        const int32_t previous = m_nPowerState;
        // Stored before the callback runs, so code called from it already finds the new state in
        // the member.
        m_nPowerState = value;
        if (value == previous) {
            return;
        }
        switch (value) {
            case 1:
                onPowerState1(previous);
                break;
            case 2:
                onPowerState2(previous);
                break;
            case 3:
                onPowerState3(previous);
                break;
            default:
                // An unknown value is undone without a callback: in state 2, a message with 5
                // leaves the state at 2.
                m_nPowerState = previous;
                break;
        }
        return;
    }
    const int32_t previous = m_nPowerSubState;
    m_nPowerSubState = value;
    // A repeated value ends here, so a 1 received while the sub-state is 1 does not reach the
    // default case below.
    if (value == previous) {
        return;
    }
    // Stricter than the power state: a change to a value other than 2, 3 or 4 is fatal instead of
    // being undone.
    switch (value) {
        case 2:
            onPowerSubState2(previous);
            break;
        case 3:
            onPowerSubState3(previous);
            break;
        case 4:
            onPowerSubState4(previous);
            break;
        default:
            fatalError();  // back to 1, or outside 1..4
    }
}
