// Feeds arbitrary bytes to the accounts loader as the content of
// /FLASH/KroAuth.dat (packed with zlib's gzip mode, as the controller stores
// it).  A refused file must leave exactly the defaults; a taken one only
// preferences within their ranges.  Every query is asked for a spread of ids
// so that a record left half-built shows up under the sanitizers.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/crypto/crypto_start.h"
#include "foundation/files/ffs_ops.h"
#include "platform/host_file.h"
#include "stores/accounts/kro_auth_manager.h"
#include "tests/support/fuzz_scratch.h"

namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

void Prepare() {
    Root() = fuzz_support::ScratchDir("auth_load_fuzz") / "DBdata/sflfs";
    std::filesystem::create_directories(Root() / "FLASH");
    FfsSetRoot(platform::Utf8ToUtf16(Root().string()).c_str());
    StartCryptoProviders();
}

void PutPacked(const uint8_t* data, size_t size) {
    z_stream s{};
    deflateInit2(&s, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&s, size) + 32, '\0');
    s.next_in = const_cast<Bytef*>(data);
    s.avail_in = static_cast<uInt>(size);
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    std::ofstream(Root() / "FLASH/KroAuth.dat.gz", std::ios::binary | std::ios::trunc) << out;
}

bool InRange(const UserPrefs_t& p) {
    static const int32_t lo[7] = {-1, 0, 0, 0, 0, 0, 0};
    static const int32_t hi[7] = {9, 2, 1, 1, 1, 1, 1};
    for (int i = 0; i < 7; ++i) {
        if (p[i] < lo[i] || p[i] > hi[i]) {
            return false;
        }
    }
    return true;
}

bool SamePrefs(const UserPrefs_t& a, const UserPrefs_t& b) {
    for (int i = 0; i < 7; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    PutPacked(data, size);

    // One manager for every input: each load starts from the defaults, so
    // what an earlier input left must not show either.
    static CKroAuthManager m;
    const bool taken = m.Load();
    int32_t web_found = 0;
    // The built-in ids and the web-user ids of the seed files.
    for (int32_t id : {-2, -1, 0, 1, 2, 9, 10, 11, 12, 13, 14, 15, 99, 100, 101, 102}) {
        UserPrefs_t prefs;
        const int32_t result = m.GetUserPrefs(id, prefs);
        if (result == kAuthUserFound && !InRange(prefs)) {
            std::abort();
        }
        AuthUserInfo_t info;
        if (m.GetUserInfo(id, info) != result) {
            std::abort();
        }
        if (info.identifiers.GetSize() > 60 || info.name.GetLength() > 31) {
            std::abort();
        }
        AuthUserPermission_t permission;
        m.GetUserPermission(id, 0, 0, permission);
        if (m.FindWebUserIndex(id) >= 0) {
            ++web_found;
        }
    }
    if (!taken) {
        UserPrefs_t prefs;
        for (int32_t id : {0, 1, 10, 11, 14}) {
            m.GetUserPrefs(id, prefs);
            if (!SamePrefs(prefs, kDefaultUserPrefs)) {
                std::abort();
            }
        }
        const AuthLockState_t locks = m.GetLockState();
        if (web_found != 0 || locks.screen_enabled || locks.hws_enabled || locks.third_enabled) {
            std::abort();
        }
    }
    return 0;
}
