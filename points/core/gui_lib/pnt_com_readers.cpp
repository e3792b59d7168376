/*
 * Routes a request for a point's record to the function installed for the point's type. The Set
 * functions store into fixed tables, one per sort of record, and the Read functions find the
 * point's type there and call its reader. Hot-water-supply groups are not looked up by type, so a
 * single pointer serves them. The pointers are atomic because installing and reading share them.
 */
#include "points/core/gui_lib/pnt_com_readers.h"

#include <atomic>

#include "points/core/mira_point.h"

namespace {

// One reader slot per type code that may have that record.
template <class Reader>
struct ReaderSlot {
    int32_t type;
    std::atomic<Reader> reader;
};

ReaderSlot<AiComReader> g_ai_readers[] = {
    {kTypePAi, nullptr}, {kTypeWagoAi, nullptr}, {kTypeBACnetAi, nullptr}};
ReaderSlot<AoComReader> g_ao_readers[] = {{kTypeWagoAo, nullptr}, {kTypeBACnetAo, nullptr}};
ReaderSlot<PiComReader> g_pi_readers[] = {
    {kTypeCorePi, nullptr}, {kTypeVirtualPi, nullptr}, {kTypeWagoPi, nullptr}};
std::atomic<HwsGroupReader> g_hws_reader{nullptr};

template <class Reader, size_t N>
void Install(ReaderSlot<Reader> (&slots)[N], int32_t type, Reader reader) {
    // A type without a slot matches nothing and the call has no effect, as when 28 is passed to
    // SetAiComReader.
    for (ReaderSlot<Reader>& slot : slots) {
        if (slot.type == type) {
            slot.reader.store(reader);
        }
    }
}

template <class Reader, size_t N, class Record>
bool Read(ReaderSlot<Reader> (&slots)[N], CMiraPoint& point, Record& record) {
    const int32_t type = point.GetType();
    for (ReaderSlot<Reader>& slot : slots) {
        if (slot.type == type) {
            // Loaded once, so the null test and the call use the same pointer even if another
            // thread removes the reader in between.
            const Reader reader = slot.reader.load();
            return reader != nullptr && reader(point, record);
        }
    }
    return false;
}

}  // namespace

void SetAiComReader(int32_t type, AiComReader reader) {
    Install(g_ai_readers, type, reader);
}

void SetAoComReader(int32_t type, AoComReader reader) {
    Install(g_ao_readers, type, reader);
}

void SetPiComReader(int32_t type, PiComReader reader) {
    Install(g_pi_readers, type, reader);
}

void SetHwsGroupReader(HwsGroupReader reader) {
    g_hws_reader.store(reader);
}

bool ReadAiCom(CMiraPoint& point, AiCom_t& record) {
    return Read(g_ai_readers, point, record);
}

bool ReadAoCom(CMiraPoint& point, AoCom_t& record) {
    return Read(g_ao_readers, point, record);
}

bool ReadPiCom(CMiraPoint& point, PiCom_t& record) {
    return Read(g_pi_readers, point, record);
}

bool ReadHwsGroup(int32_t group_id, HwsGroupListInfo_t& info) {
    // One load here too, for the same reason as in Read.
    const HwsGroupReader reader = g_hws_reader.load();
    return reader != nullptr && reader(group_id, info);
}
