/*
 * Stores the bytes of a node's name or value in one heap block with an explicit length and no
 * promised NUL. Set rewinds the length and reuses Append, so a block once grown is kept for
 * shorter text.
 */
#include "foundation/xml/nc_dom_string.h"

#include <cstring>
#include <new>

#include "foundation/base/error_report.h"

CNcDomString::~CNcDomString() {
    delete[] m_pBytes;
}

void CNcDomString::Append(const char* bytes, int32_t n) {
    if (n <= 0) {
        return;
    }
    const int64_t needed = int64_t{m_nLength} + n;
    if (needed > m_nCapacity) {
        // Rounds up to whole steps: 33 bytes give (33 + 31) / 32 * 32 = 64, while 32 stay 32.
        const int64_t capacity = (needed + kGrowStep - 1) / kGrowStep * kGrowStep;
        if (capacity > INT32_MAX) {
            fatalError();
        }
        char* grown = new (std::nothrow) char[static_cast<size_t>(capacity)]();
        if (grown == nullptr) {
            fatalError();
        }
        if (m_nLength > 0) {
            std::memcpy(grown, m_pBytes, static_cast<size_t>(m_nLength));
        }
        // The argument must not point into the old block, which is gone before the new text is
        // copied.
        delete[] m_pBytes;
        m_pBytes = grown;
        m_nCapacity = static_cast<int32_t>(capacity);
    }
    std::memcpy(m_pBytes + m_nLength, bytes, static_cast<size_t>(n));
    m_nLength += n;
}

void CNcDomString::Set(const char* bytes, int32_t n) {
    m_nLength = 0;
    Append(bytes, n);
}

std::string_view CNcDomString::View() const {
    if (m_pBytes == nullptr) {
        return {};
    }
    return std::string_view(m_pBytes, static_cast<size_t>(m_nLength));
}
