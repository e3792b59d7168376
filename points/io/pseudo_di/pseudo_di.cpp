// The computed digital point's kind: what its three forms share, and the
// evaluation of its two sources.
#include "points/io/pseudo_di/pseudo_di.h"

#include <cmath>

#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/core/gui_lib/round_hundredths.h"
#include "points/core/pnt_manager.h"
#include "points/core/requests/message_bytes.h"
#include "points/core/requests/task_channels.h"
#include "points/io/pseudo_di/pseudo_di_sources.h"
#include "points/kind/fixed_port_xml.h"

namespace {

// The store's entries: port-no 0..8 and Vistra addresses 0..128, both
// taken as unsigned; three sub-records.
constexpr uint32_t kStoreMaxPort = 8;
constexpr uint32_t kStoreMaxAddress = 128;
constexpr uint32_t kStoreSubRecords = 3;

}  // namespace

int32_t CPntPseudoDi::GetType() {
    CUtlSemaphore guard(this);
    return kTypePDi;
}

void CPntPseudoDi::RequestOnOff(int32_t /*on_off*/, int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

void CPntPseudoDi::WriteMgmtPointXml(CNcXmlBuf* buffer) {
    CUtlSemaphore guard(this);
    WriteFixedPortMgmtPoint(*this, buffer, m_Values.vistra_address);
}

void CPntPseudoDi::RegisterWithComputedTask() {
    CUtlSemaphore guard(this);
    // Kind 0 is a real value here, the data store, so -1 marks a source setting for which nothing
    // is posted.
    int32_t kind = -1;
    if (m_Values.source_setting == kPseudoDiPulseSource) {
        kind = 1;
    } else if (m_Values.source_setting == kPseudoDiStoreSource) {
        kind = 0;
    }
    if (kind == -1) {
        return;
    }
    constexpr int32_t kSize = 8;
    // Bytes 0 to 3 carry the kind and bytes 4 to 7 the point's id.
    uint8_t message[kSize];
    PutMessageInt(message, kind);
    PutMessageInt(message + 4, m_PCom.mgmtpt_id);
    PostAtRegistration(TaskChannel::kComputed, message, kSize);
}

void CPntPseudoDi::Evaluate() {
    CUtlSemaphore guard(this);
    if (m_Values.source_setting == kPseudoDiPulseSource) {
        EvaluatePulse();
    } else if (m_Values.source_setting == kPseudoDiStoreSource) {
        EvaluateStore();
    }
}

void CPntPseudoDi::EvaluatePulse() {
    CUtlSemaphore guard(this);
    CMiraPoint* source = CPntManager::getObj()->FindPointById(m_Values.source_id);
    PulseSourceReading reading;
    // With no usable source point the return comes before m_nLastAmount is touched, so the next
    // usable reading is compared with the amount from before the gap.
    if (source == nullptr || !ReadPulseSource(*source, reading)) {
        OnCommValue(CommState::kLost);
        return;
    }
    if (reading.usable) {
        // The scale is rounded to hundredths before the multiplication, then the amount is rounded
        // half up: count 106 at scale 0.25 gives 26.5, so 27.
        const double scaled = static_cast<double>(RoundToHundredths(reading.scale)) * reading.count;
        const int32_t amount = TruncToInt32(std::floor(scaled + 0.5));
        // A negative last amount, such as the initial -1, means there is nothing to compare with
        // yet: the point goes off and this amount becomes the base.
        if (m_nLastAmount < 0) {
            SetOnOff(0);
        } else if (m_Values.eval_mode == 1) {
            // Widened: amounts of any sign from the source cannot overflow.
            const int64_t rise = static_cast<int64_t>(amount) - m_nLastAmount;
            // The hourly rate is cut to one minute's share and rounded: 90 gives floor(1.5 + 0.5)
            // = 2, so a rise from 25 to 27 is on and one from 27 to 28 is off.
            const int64_t needed = TruncToInt64(std::floor(m_Values.rate / 60.0 + 0.5));
            SetOnOff(rise >= needed ? 1 : 0);
        }
        m_nLastAmount = amount;
    }
    // Passed on after the state is settled, because the Local form's OnCommValue reports m_nState
    // when communication becomes normal.
    OnCommValue(reading.usable ? source->GetCommState() : CommState::kLost);
}

void CPntPseudoDi::EvaluateStore() {
    CUtlSemaphore guard(this);
    CNetworkDataStore* store = NetworkDataStore();
    // Without a store the communication state stays as it was, whereas a missing entry below
    // reports kNeverReported.
    if (store == nullptr) {
        return;
    }
    double value = 0.0;
    int32_t status = 0;
    CommState entry_state = CommState::kNeverReported;
    // As unsigned, a port of -1 becomes 4294967295 and fails the upper bound, so one comparison
    // covers both ends.
    const auto port = static_cast<uint32_t>(m_PCom.port_no);
    const auto address = static_cast<uint32_t>(m_Values.vistra_address);
    DataStoreEntry entry;
    if (m_Values.suspend == 0 && port <= kStoreMaxPort && address <= kStoreMaxAddress &&
        store->FindEntry(port, address, entry)) {
        entry_state = CommStateFromNumber(entry.state);  // as the store holds it
        const auto sub = static_cast<uint32_t>(m_Values.sub_index);
        // A sub-index outside 0..2 leaves value and status at 0 but still passes on the entry's
        // communication state.
        if (sub < kStoreSubRecords) {
            value = entry.value[sub];
            status = entry.status[sub];
        }
    }
    // The status number marks a new report: a value falling from 5.0 to 0.0 under the same status
    // 7 keeps the point on until the status changes. An entry that is not normal leaves
    // m_nLastStatus alone, so its status still counts as new later.
    if (entry_state == CommState::kNormal && status != m_nLastStatus) {
        m_nLastStatus = status;
        if (m_Values.eval_mode != 1) {
            SetOnOff(value > 0.0 ? 1 : 0);
        }
    }
    OnCommValue(entry_state);
}

int32_t CPntPseudoDi::GetState() {
    CUtlSemaphore guard(this);
    return m_nState;
}

PseudoDiValues_t CPntPseudoDi::GetValues() {
    CUtlSemaphore guard(this);
    return m_Values;
}

// Gives -1 until a usable pulse reading has been recorded.
int32_t CPntPseudoDi::GetLastAmount() {
    CUtlSemaphore guard(this);
    return m_nLastAmount;
}

int32_t CPntPseudoDi::GetLastStatus() {
    CUtlSemaphore guard(this);
    return m_nLastStatus;
}
