// The point blocks of ManagerData.mpd: "BlockPnt" with the point factory,
// then the groups and the areas.
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "platform/memory_advice.h"
#include "platform/stdout.h"
#include "points/core/area/area_access.h"
#include "points/core/area/ctrl_group.h"
#include "points/core/loader/loader_lines.h"
#include "points/core/loader/point_config.h"
#include "points/core/loader/point_kinds.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"
#include "points/core/textblock/block_lines.h"

namespace {

void PrintLoadDataError(const PointKind& kind) {
    platform::WriteStdout("LoadData Err ");
    platform::WriteStdout(kind.class_name);
    platform::WriteStdout("\n");
}

}  // namespace

int32_t CPntManager::LoadBlockPnt(CUtlFFSStream& stream) {
    constexpr ListBlock kBlock{"No StartBlock of PntBlock\n", "BlockPnt\n",
                               "Illegal Start Name of PntBlock\n", ":BlockPnt\n",
                               "Illegal End Name of PntBlock\n"};
    return LoadListBlock(stream, kBlock, [&](int32_t i) {
        platform::HeapGrown();
        const int32_t code = LoadPnt(stream);
        if (code != kLoadOk) {
            PrintWithInt("Pnt Load Err Order[%d]\n", i);
        }
        return code;
    });
}

int32_t CPntManager::LoadPnt(CUtlFFSStream& stream) {
    if (!ExpectOrSay(stream, ":S\n", "No StartBlock of Pnt\n")) {
        return kLoadFrame;
    }
    char line[kKindLineRoom];
    if (!ReadKindLine(stream, line)) {
        return kLoadPoint;
    }
    const PointKind* kind = FindPointKind(line);
    if (kind == nullptr) {
        platform::WriteStdout("UnKnown Pnt Type Name\n");
        return kLoadUnknownKind;
    }
    SetModelItemKind(line);
    if (!IsRoleAllowed(kind->role, PointZorNo())) {
        return kLoadRole;
    }
    CMiraPoint* point = kind->make();
    if (point == nullptr) {
        fatalError();
    }
    if (!point->LoadData(stream, GetPeriodic())) {
        // A point registers itself last in its load, so a point that got as
        // far as the registration is the last registered one and stays with
        // the model (deleted with it); any other is held by no table and is
        // deleted here.
        const CPntPtrArray& registered = GetAllPoints();
        const int32_t last = registered.GetSize() - 1;
        if (last < 0 || registered.GetAt(last) != point) {
            delete point;
        }
        PrintLoadDataError(*kind);
        return kLoadPoint;
    }
    return kLoadOk;
}

int32_t CPntManager::LoadBlockGrp(CUtlFFSStream& stream) {
    CUtlSemaphore guard(GetGroupLock());
    constexpr ListBlock kBlock{"No StartBlock of GrpBlock\n", "BlockGrp\n",
                               "Illegal Start Name of GrpBlock\n", ":BlockGrp\n",
                               "Illegal End Name of GrpBlock\n"};
    return LoadListBlock(stream, kBlock, [&](int32_t) {
        if (!IsMainUnit()) {
            return int32_t{kLoadRole};
        }
        auto* group = new (std::nothrow) CMiraCtrlGroup();
        if (group == nullptr) {
            fatalError();
        }
        // A failed record has printed its own line.
        if (!group->LoadData(stream)) {
            delete group;
            return int32_t{kLoadGroup};
        }
        GetGroupList().Add(AsEntry(group));
        return int32_t{kLoadOk};
    });
}

int32_t CPntManager::LoadBlockArea(CUtlFFSStream& stream) {
    CUtlSemaphore guard(GetAreaLock());
    ResetAreas();
    // A count above the number of area objects (a negative one included)
    // fails without a line of its own.
    constexpr ListBlock kBlock{"No StartBlock of AreaBlock\n",
                               "BlockArea\n",
                               "Illegal Start Name of AreaBlock\n",
                               ":BlockArea\n",
                               "Illegal End Name of AREABlock\n",
                               kAreaObjects,
                               kLoadArea};
    return LoadListBlock(stream, kBlock, [&](int32_t i) {
        if (!IsMainUnit()) {
            return int32_t{kLoadRole};
        }
        return LoadAreaRecordAt(*this, i, stream) ? int32_t{kLoadOk} : int32_t{kLoadArea};
    });
}
