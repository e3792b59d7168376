#include "app/power_up.h"

#include <new>

#include "app/conv_conf.h"
#include "app/format/date_time_format.h"
#include "app/format/name_format.h"
#include "app/format/number_format.h"
#include "app/format/temp_format.h"
#include "foundation/crypto/crypto_start.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/framework/error_report.h"
#include "foundation/messages/string_manager.h"
#include "history/format_queries.h"
#include "history/history_manager.h"
#include "managers/accounts/kro_auth_manager.h"
#include "managers/bbram/bbram.h"
#include "managers/config/sys_init.h"
#include "managers/watly/watly_data_manager.h"
#include "points/core/pnt_manager.h"

namespace {

constexpr char16_t kControllerFileRoot[] = u"DBdata/sflfs";

// The message catalogue, made once and kept for the life of the process.
CStringManager* g_catalogue = nullptr;

}  // namespace

void InstallHistoryFormats() {
    HistoryFormatQueries_t formats;
    formats.format_date_time_of = FormatDateTimeOf;
    formats.format_decimal_float = FormatDecimalFloat;
    formats.format_temp = FormatTemp;
    formats.format_temp_record = FormatTempRecord;
    formats.format_temp_diff = FormatTempDiff;
    formats.get_temp_unit_text = GetTempUnitText;
    formats.format_utl_date = FormatUtlDate;
    formats.format_hour_minute = FormatHourMinute;
    formats.format_hws_equip_name = FormatHwsEquipName;
    formats.format_hex = FormatHex;
    formats.format_unsigned = FormatUnsigned;
    SetHistoryFormatQueries(formats);
}

void PowerUpSystem() {
    // 1. The battery-backed RAM image from BBRAM.dat (an empty one without it);
    //    it also takes the restart request word from here on.
    BbramLoadImage();

    // 2. The hash and cipher providers; the start goes on without them.
    StartCryptoProviders();

    // 3. The controller file system below the working directory, and the file
    //    layer's start: interrupted rewrites are restored, then its lock made.
    FfsSetRoot(kControllerFileRoot);
    FfsInit();

    // 4. The system configuration from the controller's XML files; it also
    //    sets the process time zone.
    CSysInit::create();

    // 5. The account manager and its load (results ignored); the energy-data
    //    export asks it for the settings file user's preferences.
    if (CKroAuthManager* accounts = CKroAuthManager::create()) {
        accounts->Load();
    }
    SetConvConfUserSource([] { return GetConvConf()->user_no; });

    // 6. The message catalogue; without it the run cannot go on.
    if (g_catalogue == nullptr) {
        g_catalogue = new (std::nothrow) CStringManager();
        if (g_catalogue == nullptr) {
            fatalError();
        }
    }

    // 7. The history manager (its result is ignored); the history texts take
    //    their dates, times, numbers, temperatures and equipment names from
    //    the display formatting.
    CKroHistoryManager::create();
    InstallHistoryFormats();

    // 8. The point manager (fatal when it cannot be made) and its power-up,
    //    which loads ManagerData.mpd; a rejected file ends the process
    //    through the restart request.
    CPntManager::create()->PowerUp();
    // 9. The hot-water-supply manager (fatal when it cannot be made) and
    //    10. its power-up: created here once it exists.
    // 11. The energy-data manager with its three files (its result is
    //     ignored).
    CWatlyDataManager::create();
}
