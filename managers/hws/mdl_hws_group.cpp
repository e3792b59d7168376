/*
 * Runs one hot-water group: it starts the group from its property record, keeps pointers to the
 * points in its slots and answers requests for settings and source states. The record must be set
 * before StartUp, because the group number and the point counts come from it. StartUp then files
 * the group, makes the points, loads the trend store and reads the settings. The methods share the
 * manager's one lock, and since StartUp reaches SaveSettings while holding it, that lock must let
 * the same thread enter again.
 */
#include "managers/hws/mdl_hws_group.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "foundation/framework/semaphore.h"
#include "managers/hws/hws_config.h"
#include "managers/hws/hws_pnt_manager.h"
#include "managers/hws/mdl_hws_trend_db.h"
#include "managers/hws/points/hws_kind.h"
#include "managers/hws/points/pnt_xr_hws_abst.h"
#include "platform/stdout.h"

namespace {

constexpr uint8_t kFrameMark = 0xA5;
constexpr int32_t kFirstSourceByte = 7;

// The source-state byte of a slot: 1 empty, else by the source's state.
uint8_t SourceStateByte(CPntXrHwsAbst* source) {
    // The null test must come first, as an empty slot has no state to ask for. A source in a state
    // other than 1 or 3 gives 0 and so stays distinct from an empty slot.
    if (source == nullptr) {
        return 1;
    }
    switch (source->GetOpState()) {
        case 1:
            return 2;
        case 3:
            return 3;
        default:
            return 0;
    }
}

bool Attach(CUtlPtrArray<CPntXrHwsAbst>& slots, CPntXrHwsAbst* point, int32_t index, int32_t type) {
    // The lock covers both the tests and the store, so two callers cannot both find the slot
    // empty. The order of the tests matters: the index is checked before GetAt uses it, and the
    // point before its type is read.
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    if (!slots.IsValidIndex(index) || slots.GetAt(index) != nullptr || point == nullptr ||
        point->GetType() != type) {
        return false;
    }
    slots.SetAt(index, point);
    return true;
}

void Detach(CUtlPtrArray<CPntXrHwsAbst>& slots, int32_t index) {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    if (slots.IsValidIndex(index)) {
        slots.SetAt(index, nullptr);
    }
}

CPntXrHwsAbst* SlotAt(CUtlPtrArray<CPntXrHwsAbst>& slots, int32_t index) {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    return slots.IsValidIndex(index) ? slots.GetAt(index) : nullptr;
}

}  // namespace

CMdlHwsGroup::CMdlHwsGroup() = default;

CMdlHwsGroup::~CMdlHwsGroup() {
    // The store is still null if StartUp never got that far, and deleting null does nothing.
    delete m_pTrendDB;
}

PHwsPrp_t CMdlHwsGroup::GetData() {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    return m_Data;
}

void CMdlHwsGroup::SetData(const PHwsPrp_t& data) {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    m_Data = data;
}

bool CMdlHwsGroup::AttachTank(CPntXrHwsAbst* point, int32_t index) {
    return Attach(m_Tanks, point, index, kTypeHwsTank);
}

bool CMdlHwsGroup::AttachSource(CPntXrHwsAbst* point, int32_t index) {
    return Attach(m_Sources, point, index, kTypeHwsSource);
}

bool CMdlHwsGroup::AttachPostHeater(CPntXrHwsAbst* point, int32_t index) {
    return Attach(m_PostHeaters, point, index, kTypeHwsPostHeater);
}

void CMdlHwsGroup::DetachTank(int32_t index) {
    Detach(m_Tanks, index);
}

void CMdlHwsGroup::DetachSource(int32_t index) {
    Detach(m_Sources, index);
}

void CMdlHwsGroup::DetachPostHeater(int32_t index) {
    Detach(m_PostHeaters, index);
}

CPntXrHwsAbst* CMdlHwsGroup::GetTank(int32_t index) {
    return SlotAt(m_Tanks, index);
}

CPntXrHwsAbst* CMdlHwsGroup::GetSource(int32_t index) {
    return SlotAt(m_Sources, index);
}

CPntXrHwsAbst* CMdlHwsGroup::GetPostHeater(int32_t index) {
    return SlotAt(m_PostHeaters, index);
}

HwsTankSetting_t CMdlHwsGroup::GetTankSetting(int32_t tank) {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    HwsTankSetting_t setting;
    setting.mode = m_Setting.tank_value1;
    setting.percentage = m_Setting.tank_value2;
    // Only four tanks have a byte of their own.
    if (tank >= 0 && tank < kHwsTankBytes) {
        setting.tank_flag = m_Setting.tank_bytes[tank];
    }
    // Any selector but 0 picks set value A: with the default settings, selector 0 gives 65 and
    // selector 1 gives 70.
    setting.set_value1 = static_cast<float>(m_nTankSettingSelector != 0 ? m_Setting.tank_set_a
                                                                        : m_Setting.tank_set_b);
    setting.set_value2 = static_cast<float>(m_Setting.tank_value6);
    setting.setting_bits = m_Setting.tank_value7;
    return setting;
}

HwsPostHeaterSetting_t CMdlHwsGroup::GetPostHeaterSetting(int32_t post_heater) {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    HwsPostHeaterSetting_t setting;
    setting.group_value = m_Setting.tank_value1;
    // Only the twelve post-heaters have a set value.
    if (post_heater >= 0 && post_heater < kHwsPostHeaterSlots) {
        setting.set_value = m_Setting.post_heater_set[post_heater];
    }
    return setting;
}

void CMdlHwsGroup::MakeSourceStateFrame(std::span<uint8_t, kHwsSourceStateFrameSize> frame) {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    // Clears whatever the caller's buffer held, so the sender must fill bytes 1 and 2 after this
    // call, not before.
    std::fill(frame.begin(), frame.end(), uint8_t{0});
    frame[0] = kFrameMark;
    frame[3] = 0x14;
    frame[4] = 0x18;
    frame[5] = 0x44;
    for (int32_t n = 0; n < kHwsSourceSlots; ++n) {
        // Slot 0 lands in byte 7 and slot 11 in byte 18, so bytes 19 to 28 stay 0.
        frame[kFirstSourceByte + n] = SourceStateByte(m_Sources.GetAt(n));
    }
}

HwsGrpSetting_t CMdlHwsGroup::GetSettings() {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    return m_Setting;
}

void CMdlHwsGroup::SetTankSettingSelector(int32_t selector) {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    m_nTankSettingSelector = selector;
}

void CMdlHwsGroup::SaveSettings() {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    SaveHwsGrpSetting(m_szMainBlock, m_szSecondBlock, m_Setting);
}

bool CMdlHwsGroup::StartUp() {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    if (!CHwsPntManager::getObj()->AddHwsGrp(this)) {
        platform::WriteStdout("Could not Add to Manager HwsGroup\n");
        return false;
    }
    if (!MakePoints()) {
        return false;
    }
    char file_name[CMdlHwsTrendDB::kFileNameRoom];
    std::snprintf(file_name, sizeof file_name, "/FLASH/HwsTrendDB%d.dat",
                  static_cast<int>(m_Data.group_no));
    // A repeated start would otherwise leak the earlier store.
    delete m_pTrendDB;
    m_pTrendDB = new (std::nothrow) CMdlHwsTrendDB(file_name);
    // The nothrow new gives null when memory runs out, so a failed allocation ends in false like
    // the other steps.
    if (m_pTrendDB == nullptr || !m_pTrendDB->IsValid()) {
        return false;
    }
    m_pTrendDB->Load();
    // LoadSettings finds the blocks by these names, so they must be written first. Group 3 gives
    // hwsGrp_M3 and hwsGrp_S3; the prefix takes 8 of the 12 characters, which leaves room for four
    // digits.
    std::snprintf(m_szMainBlock, sizeof m_szMainBlock, "hwsGrp_M%d",
                  static_cast<int>(m_Data.group_no));
    std::snprintf(m_szSecondBlock, sizeof m_szSecondBlock, "hwsGrp_S%d",
                  static_cast<int>(m_Data.group_no));
    LoadSettings();
    return true;
}

// The tanks, then the sources, then the post-heaters, each with this unit's
// number, the group number, its index and the group's mode; the first point
// that cannot be made fails the start-up (those made stay filed).
bool CMdlHwsGroup::MakePoints() {
    const int32_t unit = HwsSysZorNo();
    const int32_t mode = m_Data.flag != 0 ? 2 : 1;
    for (const HwsKind_t* kind : kHwsKinds) {
        // A count of 0 makes no point of that kind and is not a failure.
        const int32_t count = kind->count(m_Data);
        for (int32_t index = 0; index < count; ++index) {
            if (AddHwsPoint(*kind, unit, m_Data.group_no, index, mode) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

void CMdlHwsGroup::LoadSettings() {
    // When neither block can be used, the defaults are stored at once, so the next start finds
    // both blocks with the right size.
    if (!LoadHwsGrpSetting(m_szMainBlock, m_szSecondBlock, m_Setting)) {
        m_Setting = HwsGrpSetting_t();
        SaveSettings();
    }
}
