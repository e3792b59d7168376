// The hot-water-supply manager: the singleton that files the hot-water
// groups (numbers 0..7) and the hot-water points (tanks, heat sources,
// post-heaters), owns the one lock under which every hot-water point and
// group runs, and loads the groups from /FLASH/HwsManagerData.mpd at start
// on a hot-water system.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/ptr_array.h"
#include "foundation/framework/frm_lock.h"

class CMdlHwsGroup;
class CPntXrHwsAbst;
class CPhysicalInfo;
class CUtlFFSStream;
struct HwsKind_t;

inline constexpr int32_t kHwsGroupNoCount = 8;  // group numbers 0..7
inline constexpr int32_t kHwsUnitCount = 6;     // load results of units 0..5

class CHwsPntManager : public CFrmRootObject {
public:
    // The singleton, made on the first call.
    static CHwsPntManager* create();
    // The singleton; fatalError when it was not created.
    static CHwsPntManager* getObj();
    // Whether the singleton exists (the history texts ask before the start
    // has made it, and in tests).
    static bool IsCreated();
    // The hot-water lock (re-entrant for its holder).
    static CFrmLock* GetLock();
    // The group of that id or number on the singleton, null when none.
    static CMdlHwsGroup* GetHwsGrp(int32_t group_id);
    static CMdlHwsGroup* GetHwsGrpByNo(int32_t group_no);

    ~CHwsPntManager() override;
    CHwsPntManager(const CHwsPntManager&) = delete;
    CHwsPntManager& operator=(const CHwsPntManager&) = delete;

    // The load at start: reads the file only on a hot-water system; a file
    // whose head or group block is rejected ends the process through the
    // restart request.  Returns 1.
    int32_t PowerUp();
    // The load itself, on a hot-water system: false when the file's head or
    // its group block is rejected (PowerUp then requests the restart).
    [[nodiscard]] bool LoadManagerData();
    // Deletes every hot-water point and group.
    void Clear();

    // Files a group; false (with its line) for null, a group id already used
    // by a point or a filed group, or a group number outside 0..7.
    bool AddHwsGrp(CMdlHwsGroup* group);
    // Takes a filed group out of the list (the group is not deleted).
    void RemoveHwsGrp(CMdlHwsGroup* group);
    CMdlHwsGroup* FindHwsGrp(int32_t group_id);
    CMdlHwsGroup* FindHwsGrpByNo(int32_t group_no);

    CPntXrHwsAbst* FindPointByPhysical(const CPhysicalInfo& address);
    // Appends a point to the point list (fatal when the list cannot grow).
    void PushPoint(CPntXrHwsAbst* point);
    // The add rule of the points' registration: refuses null, another kind
    // and a filed physical address, each with its line; otherwise files the
    // point and attaches it to the group of its port number at its index.
    bool AddXrHwsTank(CPntXrHwsAbst* point);
    bool AddXrHwsSource(CPntXrHwsAbst* point);
    bool AddXrHwsPostHeater(CPntXrHwsAbst* point);
    bool AddXrHwsPoint(CPntXrHwsAbst* point, const HwsKind_t& kind);

    // This unit's number, read from the configuration on the first call.
    int32_t GetMyZorNo();
    // 0 before the power-up, then 1 on the main unit and 3 on a sub unit.
    int32_t GetState() const { return m_nState; }
    // The load result of unit 0..5 (0 for any other unit).
    int32_t GetLoadResult(int32_t unit) const;

    int32_t GetGroupCount() const { return m_Groups.GetSize(); }
    CMdlHwsGroup* GetGroupAt(int32_t i) const;
    int32_t GetPointCount() const { return m_Points.GetSize(); }
    CPntXrHwsAbst* GetPointAt(int32_t i) const;

    // Tests: everything cleared and the state as constructed.
    void ResetForTests();

private:
    CHwsPntManager();

    [[nodiscard]] int32_t LoadBlockHws(CUtlFFSStream& stream);
    [[nodiscard]] int32_t LoadHwsGroup(CUtlFFSStream& stream);
    void SetLoadResult(int32_t unit, int32_t code);

    static constexpr int32_t kLineBufferSize = 1024;

    int32_t m_nState = 0;
    char m_LineBuffer[kLineBufferSize] = {};
    CUtlPtrArray<CMdlHwsGroup> m_Groups{0, 32};
    CUtlPtrArray<CPntXrHwsAbst> m_Points{0, 32};
    CFrmLock m_LoadLock;
    int32_t m_LoadResults[kHwsUnitCount] = {};
    CFrmLock m_HwsLock;
    int32_t m_nZorNo = -1;
};
