// A password digest holder: the 32-byte SHA-256 digest of a password, or the
// empty digest of the empty password.  The digest is never printed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/var_buf.h"
#include "foundation/strings/basic_str.h"

class CUtlHashStr : public CFrmRootObject {
public:
    static constexpr size_t kDigestSize = 32;
    static constexpr int32_t kStateUnset = 0;
    static constexpr int32_t kStateSet = 2;

    CUtlHashStr();
    CUtlHashStr(const CUtlHashStr& other) = default;
    CUtlHashStr& operator=(const CUtlHashStr& other) = default;
    ~CUtlHashStr() override = default;

    // Digests the text (up to its first NUL).  The empty text leaves the
    // buffer empty and marks the holder set; a failing digest leaves it
    // empty and unset.  True when set.
    bool SetFromText(const CBasicStr<char>& text);
    bool SetFromText(const char* text);
    // Takes a stored digest: 0 or 32 bytes are accepted (true, set), any
    // other length is refused (false, nothing changed).
    bool SetFromDigest(const uint8_t* bytes, size_t n);

    // Empty and unset.
    void Clear();

    bool IsSet() const { return state_ == kStateSet; }
    int32_t GetState() const { return state_; }
    const CUtlVarBuf& GetDigest() const { return digest_; }

private:
    CUtlVarBuf digest_;
    int32_t state_ = kStateUnset;
};
