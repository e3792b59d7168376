// CMdlBACnetDev: a BACnet device whose objects the BACnet points mirror.
// The loader reads the devices from "BACnetDev" before the points; each
// BACnet point joins the point list of its device when it registers, and
// after loading the point manager drops every device that no point joined.
#pragma once

#include <cstdint>

#include "foundation/containers/pnt_ptr_array.h"
#include "points/core/mdl_abst.h"

class CMiraPoint;
class CPntManager;
class CUtlFFSStream;

// The four integers of a device's "BACnetDev" record: its object identifier
// (object type 8 in bits 22..31, the instance in bits 0..21) and three
// integers that nothing here interprets.
struct BACnetDevRec_t {
    int32_t object_id = -1;
    int32_t values[3] = {0, 0, 0};
};

inline constexpr int32_t kBACnetDeviceObjectType = 0x2000000;
inline constexpr int32_t kBACnetInstanceMask = 0x3FFFFF;

class CMdlBACnetDev : public CMdlAbst {
public:
    CMdlBACnetDev() = default;
    ~CMdlBACnetDev() override = default;
    CMdlBACnetDev(const CMdlBACnetDev&) = delete;
    CMdlBACnetDev& operator=(const CMdlBACnetDev&) = delete;

    // The change hook: no effect in this system.
    virtual void OnChange();

    // Reads a "BACnetDev" item after its kind line: version 0, the four
    // integers and ":BACnetDev"; 0, or the block's failure code 4 after the
    // item's line.
    int32_t LoadItem(CUtlFFSStream& stream);

    int32_t GetObjectId();
    BACnetDevRec_t GetRecord();
    // A copy of the device's point list.
    CPntPtrArray GetPointList();
    // Appends a point that registered for this device (not owned).
    void AddPoint(CMiraPoint* point);

private:
    CPntPtrArray m_Points;
    BACnetDevRec_t m_Rec;
    int32_t m_nValue5 = 4;
    int32_t m_nValue6 = -1;
};

// Reports a device removed at start because no point uses it: the history
// event of a BACnet server (E212) with the device's instance and its three
// further integers.  The history subsystem installs it; without one the
// removal is recorded nowhere.
using BACnetDevRemovedReporter = void (*)(int32_t instance, int32_t value1, int32_t value2,
                                          int32_t value3);
// Hook (a lower layer calling a higher one): the start-up installs it.
void SetBACnetDevRemovedReporter(BACnetDevRemovedReporter reporter);

// The kind registry's loader of a "BACnetDev" item (points/core/loader/
// item_kinds.h): a new device and its LoadItem; the device is handed back
// on success (0), else deleted.  An allocation failure ends the process
// through fatalError.
int32_t LoadBACnetDevItem(CUtlFFSStream& stream, CMdlAbst** device);
