#include "app/power_up.h"

#include <new>

#include "foundation/framework/error_report.h"
#include "foundation/messages/string_manager.h"
#include "managers/watly/watly_data_manager.h"

namespace {

// The message catalogue, made once and kept for the life of the process.
CStringManager* g_catalogue = nullptr;

}  // namespace

void PowerUpSystem() {
    // 1. The battery-backed RAM image: loaded here once the image exists.
    // 2. The hash and cipher providers: started here once they exist.
    // 3. The controller file-system root "DBdata/sflfs" and the file layer's
    //    start: set here once the controller file system exists.
    // 4. The system configuration (its result is ignored): created here once
    //    it exists.
    // 5. The account manager and its load (results ignored): created here
    //    once it exists.

    // 6. The message catalogue; without it the run cannot go on.
    if (g_catalogue == nullptr) {
        g_catalogue = new (std::nothrow) CStringManager();
        if (g_catalogue == nullptr) {
            fatalError();
        }
    }

    // 7. The history manager (its result is ignored): created here once it
    //    exists.
    // 8. The point manager (fatal when it cannot be made) and its power-up,
    //    which loads ManagerData.mpd: created here once it exists.
    // 9. The hot-water-supply manager (fatal when it cannot be made) and
    //    10. its power-up: created here once it exists.
    // 11. The energy-data manager with its three files (its result is
    //     ignored).
    CWatlyDataManager::create();
}
