/*
 * Holds a password digest and a state that tells an empty password from no password, since both
 * leave the buffer without bytes.
 */
#include "stores/accounts/utl_hash_str.h"

#include "foundation/crypto/sha256_digest.h"

CUtlHashStr::CUtlHashStr() : digest_(kDigestSize) {}

bool CUtlHashStr::SetFromText(const CBasicStr<char>& text) {
    return SetFromText(text.GetString());
}

bool CUtlHashStr::SetFromText(const char* text) {
    // Clearing first means a failed hash cannot leave the previous password's digest in place.
    Clear();
    const int32_t length = CBasicStr<char>::TextLength(text);
    if (length == 0) {
        state_ = kStateSet;
        return true;
    }
    CUtlVarBuf input(static_cast<size_t>(length));
    input.Append(text, static_cast<size_t>(length));
    if (!Sha256Digest(digest_, input)) {
        digest_.Reset();
        return false;
    }
    state_ = kStateSet;
    return true;
}

bool CUtlHashStr::SetFromDigest(const uint8_t* bytes, size_t n) {
    // Checked before Clear, so a refused length or a null pointer with 32 keeps the old digest.
    if (n != 0 && (n != kDigestSize || bytes == nullptr)) {
        return false;
    }
    Clear();
    digest_.Append(bytes, n);
    state_ = kStateSet;
    return true;
}

void CUtlHashStr::Clear() {
    digest_.Reset();
    state_ = kStateUnset;
}
