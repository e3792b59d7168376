/*
 * Both queries build their answer in a local that starts as the unknown-user result, so a missing
 * account manager needs no path of its own and a null output pointer still gets the result code.
 */
#include "history/account_queries.h"

#include "stores/accounts/kro_auth_manager.h"

int32_t HistoryGetUserInfo(int32_t user_id, HistoryUserInfo_t* info) {
    HistoryUserInfo_t found;
    int32_t result = kAccountUnknown;
    if (CKroAuthManager* accounts = CKroAuthManager::getInstance()) {
        AuthUserInfo_t account;
        // Copied only on success: a failed lookup leaves the empty name and kind 0.
        if (accounts->GetUserInfo(user_id, account) == kAuthUserFound) {
            found.name = account.name;
            found.kind = account.kind;
            result = kAccountFound;
        }
    }
    if (info != nullptr) {
        *info = found;
    }
    return result;
}

int32_t HistoryGetUserPrefs(int32_t user_id, UserPrefs_t* prefs) {
    UserPrefs_t answer{-1, 0, 0, 0, 0, 0, 1};
    int32_t result = kAccountUnknown;
    if (CKroAuthManager* accounts = CKroAuthManager::getInstance()) {
        result = accounts->GetUserPrefs(user_id, answer) == kAuthUserFound ? kAccountFound
                                                                           : kAccountUnknown;
    }
    if (prefs != nullptr) {
        *prefs = answer;
    }
    return result;
}
