#include "app/power_up.h"

#include <new>

#include "app/model_hooks.h"
#include "app/start_up_memory.h"
#include "foundation/base/error_report.h"
#include "foundation/base/run_notes.h"
#include "foundation/crypto/crypto_start.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/messages/string_manager.h"
#include "history/history_manager.h"
#include "managers/hws/hws_pnt_manager.h"
#include "managers/watly/watly_data_manager.h"
#include "points/core/pnt_manager.h"
#include "stores/accounts/kro_auth_manager.h"
#include "stores/bbram/bbram.h"
#include "stores/config/sys_init.h"

namespace {

constexpr char16_t kControllerFileRoot[] = u"DBdata/sflfs";

// The message catalogue, made once and kept for the life of the process.
CStringManager* g_catalogue = nullptr;

}  // namespace

void PowerUpServices(const char16_t* controller_root) {
    // 1. The battery-backed RAM image from BBRAM.dat (an empty one without it);
    //    it also takes the restart request word from here on.
    BbramLoadImage();

    // 2. The hash and cipher providers; the start goes on without them.
    StartCryptoProviders();

    // 3. The controller file system below the working directory, and the file
    //    layer's start: interrupted rewrites are restored, then its lock made.
    //    What the restores changed is said at every end of the run.
    FfsSetRoot(controller_root);
    {
        const run_notes::CEveryEndLines every_end;
        FfsInit();
    }

    // 4. The system configuration from the controller's XML files; it also
    //    sets the process time zone.
    CSysInit::create();

    // 5. The account manager and its load (results ignored); the exports ask
    //    it for the preferences of the settings file's user.
    if (CKroAuthManager* accounts = CKroAuthManager::create()) {
        (void)accounts->Load();  // without its file the defaults stand
    }

    // 6. The message catalogue; without it the run cannot go on.
    if (g_catalogue == nullptr) {
        g_catalogue = new (std::nothrow) CStringManager();
        if (g_catalogue == nullptr) {
            fatalError();
        }
    }

    // 7. The history manager (its result is ignored).
    CKroHistoryManager::create();

    // 8. The point manager (fatal when it cannot be made).  Once it exists
    //    the lower layers get their hooks to the point model and to the
    //    display formatting.
    CPntManager::create();
    InstallModelHooks();
}

void PowerUpSystem() {
    // Memory that runs out here ends the start as the fatal error.
    const CStartUpMemoryGuard memory;
    PowerUpServices(kControllerFileRoot);
    //    The point manager's power-up loads ManagerData.mpd; a rejected file
    //    ends the process through the restart request.
    CPntManager::getObj()->PowerUp();
    // 9. The hot-water-supply manager (fatal when it cannot be made) and
    // 10. its power-up, which reads HwsManagerData.mpd on a hot-water system
    //     only; a rejected file ends the process through the restart request.
    CHwsPntManager::create()->PowerUp();
    // 11. The energy-data manager with its three files (its result is
    //     ignored).
    CWatlyDataManager::create();
}
