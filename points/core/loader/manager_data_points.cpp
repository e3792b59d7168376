// The point blocks of ManagerData.mpd: "BlockPnt" with the point factory,
// then the groups and the areas.
#include <new>

#include "foundation/framework/error_report.h"
#include "foundation/framework/semaphore.h"
#include "platform/stdout.h"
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

// The line of a record whose reader is not part of the system yet.
void PrintNotBuilt(const char* tag) {
    platform::WriteStdout("kind not built: ");
    platform::WriteStdout(tag);
    platform::WriteStdout("\n");
}

}  // namespace

int32_t CPntManager::LoadBlockPnt(CUtlFFSStream& stream) {
    if (!ExpectOrSay(stream, ":S\n", "No StartBlock of PntBlock\n")) {
        return kLoadFrame;
    }
    if (!ExpectOrSay(stream, "BlockPnt\n", "Illegal Start Name of PntBlock\n")) {
        return kLoadFrame;
    }
    const int32_t count = ReadInt(stream);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t code = LoadPnt(stream);
        if (code != kLoadOk) {
            PrintWithInt("Pnt Load Err Order[%d]\n", i);
            return code;
        }
    }
    if (!ExpectOrSay(stream, ":BlockPnt\n", "Illegal End Name of PntBlock\n")) {
        return kLoadFrame;
    }
    return kLoadOk;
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
    if (!IsRoleAllowed(kind->role, PointZorNo())) {
        return kLoadRole;
    }
    if (kind->make == nullptr) {
        PrintNotBuilt(kind->tag);
        PrintLoadDataError(*kind);
        return kLoadPoint;
    }
    CMiraPoint* point = kind->make();
    if (point == nullptr) {
        fatalError();
    }
    if (!point->LoadData(stream, GetPeriodic())) {
        // The point is left as it is: a refused registration may have filed
        // it in some tables, and the process ends through the restart request.
        PrintLoadDataError(*kind);
        return kLoadPoint;
    }
    return kLoadOk;
}

int32_t CPntManager::LoadBlockGrp(CUtlFFSStream& stream) {
    CUtlSemaphore guard(GetGroupLock());
    if (!ExpectOrSay(stream, ":S\n", "No StartBlock of GrpBlock\n")) {
        return kLoadFrame;
    }
    if (!ExpectOrSay(stream, "BlockGrp\n", "Illegal Start Name of GrpBlock\n")) {
        return kLoadFrame;
    }
    const int32_t count = ReadInt(stream);
    for (int32_t i = 0; i < count; ++i) {
        if (!IsMainUnit()) {
            return kLoadRole;
        }
        PrintNotBuilt("Grp");
        return kLoadGroup;
    }
    if (!ExpectOrSay(stream, ":BlockGrp\n", "Illegal End Name of GrpBlock\n")) {
        return kLoadFrame;
    }
    return kLoadOk;
}

int32_t CPntManager::LoadBlockArea(CUtlFFSStream& stream) {
    CUtlSemaphore guard(GetAreaLock());
    if (!ExpectOrSay(stream, ":S\n", "No StartBlock of AreaBlock\n")) {
        return kLoadFrame;
    }
    if (!ExpectOrSay(stream, "BlockArea\n", "Illegal Start Name of AreaBlock\n")) {
        return kLoadFrame;
    }
    const int32_t count = ReadInt(stream);
    // Taken unsigned: a negative count is above the number of area objects.
    if (static_cast<uint32_t>(count) > static_cast<uint32_t>(kAreaObjects)) {
        return kLoadArea;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (!IsMainUnit()) {
            return kLoadRole;
        }
        PrintNotBuilt("Area");
        return kLoadArea;
    }
    if (!ExpectOrSay(stream, ":BlockArea\n", "Illegal End Name of AREABlock\n")) {
        return kLoadFrame;
    }
    return kLoadOk;
}
