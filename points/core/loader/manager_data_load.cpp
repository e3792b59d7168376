// The load of ManagerData.mpd: its head and its seven blocks in order, the
// default model when the file is missing and the empty model when it
// cannot be opened.
#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs_stream.h"
#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "platform/memory_advice.h"
#include "platform/stdout.h"
#include "points/core/loader/item_kinds.h"
#include "points/core/loader/loader_lines.h"
#include "points/core/loader/model_load_report.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/core/seq_port/seq_port.h"
#include "points/core/textblock/block_lines.h"

namespace {

constexpr int32_t kNoDefaultModelSystemType = 2;
constexpr int32_t kDefaultFirstManagerValue = 101;

void PrintStamped(const char* head) {
    platform::WriteStdout(head);
    CUtlTime::Now().Print();
    platform::WriteStdout("]\n");
}

// The file head: ":S", "All" and the version 2.
constexpr VersionedHead kFileHead{"No StartBlock of File Head\n", "All\n",
                                  "Illegal Start Name of File\n", 2, "File Vers is not Current\n"};

struct BlockStep {
    int32_t (CPntManager::*load)(CUtlFFSStream& stream);
    const char* error;
};

constexpr BlockStep kBlocks[] = {
    {&CPntManager::LoadManagerInfo, "Load Error in ManagerInfo\n"},
    {&CPntManager::LoadBlockPort, "Load Error in PortBlock\n"},
    {&CPntManager::LoadBlockBACnetDev, "Load Error in BACnetDevBlock\n"},
    {&CPntManager::LoadBlockPnt, "Load Error in PointBlock\n"},
    {&CPntManager::LoadBlockGrp, "Load Error in GroupBlock\n"},
    {&CPntManager::LoadBlockSeqPort, "Load Error in SeqPortBlock\n"},
    {&CPntManager::LoadBlockArea, "Load Error in AreaBlock\n"},
};

}  // namespace

bool CPntManager::LoadManagerData() {
    CUtlSemaphore guard(GetLoadLock());
    const int32_t unit = PointZorNo();
    SetLoadResult(unit, kLoadUnderWay);
    PrintStamped("->->->->->Start Load PntManager[");
    Clear();
    CModelLoad load(kManagerDataPath);

    if (FfsGetFileSize(kManagerDataPath, true) < 0) {
        platform::WriteStdout("There is no ManagerData-FILE\n");
        load.Missing();
        if (PointSystemType() != kNoDefaultModelSystemType) {
            SetDefaultPortMakers(GetItemKinds().default_port, CModbusPort::MakeDefault);
            MakeDefaultModel();
            // The default model's first manager integer.
            SetManagerValues(kDefaultFirstManagerValue, GetManagerValue(1));
        }
        SetLoadResult(unit, kLoadOk);
        return true;
    }

    CUtlFFSStream stream(GetLineBuffer(), kLineBufferSize);
    if (stream.Open("r", kManagerDataPath) != 0) {
        platform::WriteStdout("Could Not Open ManagerData-FILE\n");
        load.Unopenable(stream);
        SetLoadResult(unit, kLoadFrame);
        return true;
    }

    // The model takes about as much memory as the file's text, in many
    // small blocks.
    const platform::LargeHeapGrowth model_memory(static_cast<size_t>(stream.GetSize()));
    int32_t code = ReadVersionedHead(stream, kFileHead);
    for (const BlockStep& block : kBlocks) {
        if (code != kLoadOk) {
            break;
        }
        code = (this->*block.load)(stream);
        if (code != kLoadOk) {
            platform::WriteStdout(block.error);
        }
    }
    if (code != kLoadOk) {
        load.Rejected(code, stream);
    }
    (void)stream.Close();  // a file only read: its close loses nothing
    if (code != kLoadOk) {
        SetLoadResult(unit, code);
        return false;
    }
    SetLoadResult(unit, kLoadOk);
    PrintStamped("->->->->->End Load PntManager[");
    return true;
}
