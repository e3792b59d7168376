// The text of a document-tree node: a byte string that grows in 32-byte
// steps.
#pragma once

#include <cstdint>
#include <string_view>

// Owns its block, hence no copying; a View points into that block and becomes invalid with the
// next growth or the string's destruction.
class CNcDomString {
public:
    static constexpr int32_t kGrowStep = 32;

    CNcDomString() = default;
    ~CNcDomString();
    CNcDomString(const CNcDomString&) = delete;
    CNcDomString& operator=(const CNcDomString&) = delete;

    void Append(const char* bytes, int32_t n);
    void Append(char c) { Append(&c, 1); }
    void Set(const char* bytes, int32_t n);

    int32_t GetLength() const { return m_nLength; }
    int32_t GetCapacity() const { return m_nCapacity; }
    std::string_view View() const;
    bool operator==(std::string_view text) const { return View() == text; }

private:
    int32_t m_nLength = 0;
    // Never below m_nLength, and zero as long as m_pBytes is null, so the first non-empty Append
    // has to allocate.
    int32_t m_nCapacity = 0;
    char* m_pBytes = nullptr;
};
