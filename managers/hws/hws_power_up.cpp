// The load of the hot-water-supply groups at start: the head of
// /FLASH/HwsManagerData.mpd, its "BlockHws" list and each group record.
#include <cstring>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs_stream.h"
#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "managers/hws/hws_config.h"
#include "managers/hws/hws_pnt_manager.h"
#include "managers/hws/mdl_hws_group.h"
#include "platform/stdout.h"
#include "points/core/loader/loader_lines.h"
#include "points/core/loader/model_load_report.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/holder_sections.h"

namespace {

constexpr char kHwsManagerDataPath[] = "/FLASH/HwsManagerData.mpd";
constexpr uint32_t kRejectedFileRestart = 0x80000000u;

// Each expected line stands beside the message printed when it does not match; the file version
// must be exactly 2.
constexpr VersionedHead kFileHead{"No StartBlock of File Head\n", "All\n",
                                  "Illegal Start Name of File\n", 2, "File Vers is not Current\n"};

void PrintStamped(const char* head) {
    platform::WriteStdout(head);
    CUtlTime::Now().Print();
    platform::WriteStdout("]\n");
}

}  // namespace

// Runs once per manager. The result is 1 on every return, so callers learn the outcome from
// GetState and GetLoadResult.
int32_t CHwsPntManager::PowerUp() {
    platform::WriteStdout("->->->->->CHwsPntManager::PowerUp Called\n");
    // A second call must not load again, since LoadManagerData would delete the groups and points
    // already in use.
    if (m_nState != 0) {
        platform::WriteStdout("Manager Called PowerUp in IllegalState\n");
        return 1;
    }
    // Set before the system check, so a unit without hot water also leaves state 0: unit 0 gets 1,
    // any other unit 3.
    m_nState = GetMyZorNo() != 0 ? 3 : 1;
    CUtlSemaphore guard(&m_LoadLock);
    if (!HwsIsHwsSystem()) {
        return 1;
    }
    if (!LoadManagerData()) {
        RequestRestart(kRejectedFileRestart);
    }
    return 1;
}

// False when the file's head or its group block is rejected.
bool CHwsPntManager::LoadManagerData() {
    const int32_t unit = GetMyZorNo();
    // Marks the load as under way; each return below replaces this with the final code.
    SetLoadResult(unit, kLoadUnderWay);
    PrintStamped("->->->->->Start Load PntManager[");
    // Empties the manager before the file is looked for, so a missing file leaves no groups from
    // an earlier load.
    Clear();
    CModelLoad load(kHwsManagerDataPath);

    // A missing file is an ordinary case: it counts as a good load of nothing and the start goes
    // on.
    if (FfsGetFileSize(kHwsManagerDataPath, true) < 0) {
        platform::WriteStdout("There is no ManagerData-FILE\n");
        load.Missing();
        SetLoadResult(unit, kLoadOk);
        return true;
    }
    CUtlFFSStream stream(m_LineBuffer, kLineBufferSize);
    if (stream.Open("r", kHwsManagerDataPath) != 0) {
        platform::WriteStdout("Could Not Open ManagerData-FILE\n");
        load.Unopenable(stream);
        // The failure is recorded in the result, but true is returned, so a file that cannot be
        // opened does not lead to a restart.
        SetLoadResult(unit, kLoadFrame);
        return true;
    }
    int32_t code = ReadVersionedHead(stream, kFileHead);
    if (code == kLoadOk) {
        code = LoadBlockHws(stream);
        if (code != kLoadOk) {
            platform::WriteStdout("Load Error in HwsBlock\n");
        }
    }
    if (code != kLoadOk) {
        // Reported before the close because the report is handed the stream.
        load.Rejected(code, stream);
    }
    (void)stream.Close();  // a file only read: its close loses nothing
    SetLoadResult(unit, code);
    // Groups filed before the bad record are not taken back here; they stay until the next Clear.
    if (code != kLoadOk) {
        return false;
    }
    PrintStamped("->->->->->End Load PntManager[");
    return true;
}

int32_t CHwsPntManager::LoadBlockHws(CUtlFFSStream& stream) {
    static constexpr ListBlock kBlock{"No StartBlock of HwsBlock\n", "BlockHws\n",
                                      "Illegal Start Name of HwsBlock\n", ":BlockHws\n",
                                      "Illegal End Name of HwsBlock\n"};
    // The lambda adds the record's zero-based place to the messages: a bad second record prints
    // Order[1] after its own line.
    return LoadListBlock(stream, kBlock, [&](int32_t i) {
        const int32_t code = LoadHwsGroup(stream);
        if (code != kLoadOk) {
            PrintWithInt("Hws Load Err Order[%d]\n", i);
        }
        return code;
    });
}

// Reads one record and, on success, leaves a started group filed with the manager. On any error
// the group is deleted here, and the code returned becomes the result of the whole load.
int32_t CHwsPntManager::LoadHwsGroup(CUtlFFSStream& stream) {
    if (!ExpectOrSay(stream, ":S\n", "No StartBlock of Hws\n")) {
        return kLoadFrame;
    }
    char kind[kKindLineRoom];
    // A kind line that cannot be read gives the point code without a line of its own.
    if (!ReadKindLine(stream, kind)) {
        return kLoadPoint;
    }
    if (std::strcmp(kind, "HwsGroup\n") != 0) {
        platform::WriteStdout("UnKnown Pnt Type Name\n");
        return kLoadUnknownKind;
    }
    // Groups are loaded on the main unit only.
    if (GetMyZorNo() != 0) {
        return kLoadRole;
    }
    auto* group = new (std::nothrow) CMdlHwsGroup();
    if (group == nullptr) {
        fatalError();
    }
    bool loaded = false;
    {
        // Held over the reading and the start-up, which files the group and its points, so others
        // under this lock never see a half-started group. It is released before the delete below.
        CUtlSemaphore guard(&m_HwsLock);
        PHwsPrp_t data;
        // The record's version must be 0.
        loaded = ReadInt(stream) == 0;
        if (!loaded) {
            platform::WriteStdout("Illegal Data Vaersion of CMdlHwsGroup\n");
        }
        // Each step runs only if the one before succeeded, so the end line is not looked for after
        // a bad property block. The block reader signals success with 1, not 0.
        loaded = loaded && LoadPHwsPrpBlock(stream, data) == 1 &&
                 ExpectOrSay(stream, ":HwsGroup\n", "Illegal End Name of CMdlHwsGroup\n");
        if (loaded) {
            group->SetData(data);
            // Data must be set first, because filing checks the group's id and number.
            loaded = group->StartUp();
        }
        if (!loaded) {
            // A group filed before its start-up failed leaves the list with it.
            RemoveHwsGrp(group);
        }
    }
    if (!loaded) {
        platform::WriteStdout("LoadData Err CMdlHwsGroup\n");
        // The group is already out of the list, so Clear cannot delete it a second time. Points it
        // had filed before failing stay in the point list.
        delete group;
        return kLoadPoint;
    }
    return kLoadOk;
}
