/*
 * Keeps one lazily made database manager; a failed allocation leaves null, so the next Ensure
 * retries.
 */
#include "history/db_manager.h"

#include <new>

namespace {

CDBManager* g_db_manager = nullptr;

}  // namespace

CDBManager* CDBManager::Ensure() {
    if (g_db_manager == nullptr) {
        g_db_manager = new (std::nothrow) CDBManager();
    }
    return g_db_manager;
}

CDBManager* CDBManager::Get() {
    return g_db_manager;
}
