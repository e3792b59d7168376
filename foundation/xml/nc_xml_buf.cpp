/*
 * Builds XML text in one contiguous block, either heap-owned or a caller's attached memory. Append
 * grows the block in 4,096-byte steps and turns an attached buffer into an own one when the text
 * outgrows it. Operations that replace the block prepare the new one before Release lets go of the
 * old.
 */
#include "foundation/xml/nc_xml_buf.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/xml/xml_line.h"

namespace {

// The largest block a buffer may hold: its length and capacity are 32-bit.
constexpr int64_t kMaxCapacity = INT32_MAX;

}  // namespace

CNcXmlBuf::CNcXmlBuf() {
    m_pData = Allocate(kGrowStep);
    m_nCapacity = kGrowStep;
    Append(kDeclaration, kDeclarationLength);
}

CNcXmlBuf::~CNcXmlBuf() {
    Release();
}

// Clears only the pointer; length, capacity and m_bAttached keep their old values, so a caller
// that goes on using the buffer must set them.
void CNcXmlBuf::Release() {
    if (!m_bAttached) {
        delete[] m_pData;
    }
    m_pData = nullptr;
}

char* CNcXmlBuf::Allocate(int64_t size) {
    if (size <= 0 || size > kMaxCapacity) {
        fatalError();
    }
    char* block = new (std::nothrow) char[static_cast<size_t>(size)]();
    if (block == nullptr) {
        fatalError();
    }
    return block;
}

int64_t CNcXmlBuf::StepsAbove(int64_t size) {
    // The result exceeds the size even on an exact multiple: 4095 gives 4096, 4096 gives 8192, and
    // 0 still gives one step.
    return (size / kGrowStep + 1) * kGrowStep;
}

void CNcXmlBuf::CopyFrom(const CNcXmlBuf& other) {
    if (&other == this) {
        return;
    }
    // The copy is made before the own data goes, so a failure leaves it.
    const int32_t capacity = std::max(other.m_nCapacity, other.m_nLength);
    // Allocate rejects 0, which both counts are after attaching a null block, hence at least one
    // byte.
    char* copy = Allocate(std::max(capacity, int32_t{1}));
    if (other.m_nLength > 0) {
        std::memcpy(copy, other.m_pData, static_cast<size_t>(other.m_nLength));
    }
    Release();
    m_pData = copy;
    m_nCapacity = std::max(capacity, int32_t{1});
    m_nLength = other.m_nLength;
    m_bAttached = false;
}

void CNcXmlBuf::SetData(const char* bytes, int32_t n) {
    n = std::max(n, int32_t{0});
    const int64_t capacity = StepsAbove(n);
    char* block = Allocate(capacity);
    if (n > 0) {
        std::memcpy(block, bytes, static_cast<size_t>(n));
    }
    // Released only after the copy, so the argument may point into this buffer's present text.
    Release();
    m_pData = block;
    m_nCapacity = static_cast<int32_t>(capacity);
    m_nLength = n;
    m_bAttached = false;
}

void CNcXmlBuf::Append(const char* bytes, int32_t n) {
    if (n <= 0) {
        return;
    }
    // The data is null after Attach with a null buffer; the next append then starts an own block.
    if (m_pData == nullptr) {
        const int64_t capacity = StepsAbove(n);
        m_pData = Allocate(capacity);
        m_nCapacity = static_cast<int32_t>(capacity);
        m_nLength = 0;
        m_bAttached = false;
    } else if (int64_t{m_nCapacity} < int64_t{m_nLength} + n) {
        // An attached block is left as it was: the grown text is our own.
        const int64_t capacity = StepsAbove(int64_t{m_nCapacity} + n);
        // The new size counts from the capacity, not the length: 4096 plus 10 bytes gives 8192, so
        // the whole old block fits. The argument must not point into an own old block, which is
        // freed before the final copy.
        char* block = Allocate(capacity);
        std::memcpy(block, m_pData, static_cast<size_t>(m_nCapacity));
        Release();
        m_pData = block;
        m_nCapacity = static_cast<int32_t>(capacity);
        m_bAttached = false;
    }
    std::memcpy(m_pData + m_nLength, bytes, static_cast<size_t>(n));
    m_nLength += n;
}

void CNcXmlBuf::Reserve(int32_t n) {
    if (m_bAttached) {
        return;
    }
    // The length is the floor, so Reserve(0) trims the block to the text and cuts nothing.
    const int32_t capacity = std::max({n, m_nLength, int32_t{1}});
    char* block = Allocate(capacity);
    if (m_nLength > 0) {
        std::memcpy(block, m_pData, static_cast<size_t>(m_nLength));
    }
    Release();
    m_pData = block;
    m_nCapacity = capacity;
}

void CNcXmlBuf::Attach(char* buffer, int32_t size) {
    size = buffer == nullptr ? 0 : std::max(size, int32_t{0});
    // Text beyond the size is dropped: 100 bytes attached to a 40-byte block leave 40.
    const int32_t count = std::min(m_nLength, size);
    if (count > 0) {
        // The given block may overlap the one already attached, hence memmove.
        std::memmove(buffer, m_pData, static_cast<size_t>(count));
    }
    Release();
    m_pData = buffer;
    m_nCapacity = size;
    m_nLength = count;
    m_bAttached = true;
}

int32_t CNcXmlBuf::GetLength() const {
    return m_nLength;
}

int32_t CNcXmlBuf::CopyOut(char* buffer, int32_t n) const {
    const int32_t count = std::clamp(n, int32_t{0}, m_nLength);
    if (count > 0) {
        std::memcpy(buffer, m_pData, static_cast<size_t>(count));
    }
    return count;
}

int32_t CNcXmlBuf::GetBodyLength() const {
    // The declaration takes 23 bytes: a length of 30 gives 7, a length of 10 gives 0.
    return std::max(m_nLength - kDeclarationLength, int32_t{0});
}

int32_t CNcXmlBuf::CopyBodyOut(char* buffer, int32_t n) const {
    const int32_t count = std::clamp(n, int32_t{0}, GetBodyLength());
    if (count > 0) {
        std::memcpy(buffer, GetBody(), static_cast<size_t>(count));
    }
    return count;
}

const char* CNcXmlBuf::GetData() const {
    return m_pData;
}

const char* CNcXmlBuf::GetBody() const {
    if (m_pData == nullptr) {
        return nullptr;
    }
    return m_pData + std::min(m_nLength, kDeclarationLength);
}

void CNcXmlBuf::Reset() {
    if (m_bAttached) {
        if (m_nCapacity > 0) {
            std::memset(m_pData, 0, static_cast<size_t>(m_nCapacity));
        }
    } else {
        char* block = Allocate(kGrowStep);
        Release();
        m_pData = block;
        m_nCapacity = kGrowStep;
    }
    m_nLength = 0;
    m_nParsePos = 0;
    m_nParseDepth = 0;
    // An attached block under 23 bytes cannot hold the declaration, so this Append then moves to
    // an own heap block.
    Append(kDeclaration, kDeclarationLength);
}

void CNcXmlBuf::StartTag(const char* name, const char* attr_name, const char* attr_value) {
    // A null value still writes the attribute, with empty quotes. The CR LF after the tag lies
    // outside the reader's 0x20..0x7E, so it adds nothing to parsed values.
    if (attr_name != nullptr) {
        AppendXmlLine(*this, "<%s %s=\"%s\">\r\n", name, attr_name,
                      attr_value != nullptr ? attr_value : "");
    } else {
        AppendXmlLine(*this, "<%s>\r\n", name);
    }
}

void CNcXmlBuf::EndTag(const char* name) {
    AppendXmlLine(*this, "</%s>\r\n", name);
}
