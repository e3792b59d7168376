// One hot-water-supply group: its property record from
// HwsManagerData.mpd, its slots for up to 2 tanks, 12 heat sources and 12
// post-heaters (the points are owned by the manager), its trend store and
// its 80-byte settings kept in two battery-backed RAM blocks.  Every method
// runs under the hot-water lock.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/containers/ptr_array.h"
#include "managers/hws/hws_grp_setting.h"
#include "points/core/mdl_abst.h"
#include "points/core/textblock/holder_records.h"

class CMdlHwsTrendDB;
class CPntXrHwsAbst;

inline constexpr int32_t kHwsTankSlots = 2;
inline constexpr int32_t kHwsSourceSlots = 12;
inline constexpr int32_t kHwsSourceStateFrameSize = 29;

class CMdlHwsGroup : public CMdlAbst {
public:
    static constexpr int32_t kBlockNameRoom = 13;  // at most 12 characters

    CMdlHwsGroup();
    ~CMdlHwsGroup() override;
    CMdlHwsGroup(const CMdlHwsGroup&) = delete;
    CMdlHwsGroup& operator=(const CMdlHwsGroup&) = delete;

    PHwsPrp_t GetData();
    void SetData(const PHwsPrp_t& data);

    // Put the point into the slot when the index is in range, the slot is
    // empty and the point is of the slot's kind; otherwise nothing happens.
    bool AttachTank(CPntXrHwsAbst* point, int32_t index);
    bool AttachSource(CPntXrHwsAbst* point, int32_t index);
    bool AttachPostHeater(CPntXrHwsAbst* point, int32_t index);
    // Empty the slot of that index (any index outside the slots: nothing).
    void DetachTank(int32_t index);
    void DetachSource(int32_t index);
    void DetachPostHeater(int32_t index);

    CPntXrHwsAbst* GetTank(int32_t index);
    CPntXrHwsAbst* GetSource(int32_t index);
    CPntXrHwsAbst* GetPostHeater(int32_t index);

    HwsTankSetting_t GetTankSetting(int32_t tank);
    HwsPostHeaterSetting_t GetPostHeaterSetting(int32_t post_heater);
    // The group-state frame of the tank: every byte 0 but the mark, bytes
    // 3..5 and one byte per source slot from byte 7; bytes 1 and 2 are the
    // sender's.
    void MakeSourceStateFrame(std::span<uint8_t, kHwsSourceStateFrameSize> frame);

    HwsGrpSetting_t GetSettings();
    void SetTankSettingSelector(int32_t selector);
    // Writes the settings into both blocks.
    void SaveSettings();
    // Files the group with the manager, makes its points, its trend store
    // and its settings; false at the first step that fails.
    bool StartUp();

    CMdlHwsTrendDB* GetTrendDB() { return m_pTrendDB; }
    const char* GetMainBlockName() const { return m_szMainBlock; }
    const char* GetSecondBlockName() const { return m_szSecondBlock; }

private:
    bool MakePoints();
    void LoadSettings();

    PHwsPrp_t m_Data;
    CUtlPtrArray<CPntXrHwsAbst> m_Tanks{kHwsTankSlots};
    CUtlPtrArray<CPntXrHwsAbst> m_Sources{kHwsSourceSlots};
    CUtlPtrArray<CPntXrHwsAbst> m_PostHeaters{kHwsPostHeaterSlots};
    CMdlHwsTrendDB* m_pTrendDB = nullptr;
    char m_szMainBlock[kBlockNameRoom] = {};
    char m_szSecondBlock[kBlockNameRoom] = {};
    HwsGrpSetting_t m_Setting;
    int32_t m_nTankSettingSelector = 0;
};
