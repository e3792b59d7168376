#include "foundation/strings/basic_str.h"

#include <algorithm>
#include <cstring>

namespace {

// Largest capacity a string takes: a multiple of 64 that fits the 32-bit
// capacity field.  Requests above it (counts near 2^31) change nothing.
constexpr int64_t kMaxCapacity = 0x7FFFFFC0;

// Index of the first NUL among the first limit + 1 characters; the caller
// guarantees that text[limit] exists.
template <class T>
int32_t FirstNul(const T* text, int32_t limit) {
    int32_t i = 0;
    while (i < limit && text[i] != 0) {
        ++i;
    }
    return i;
}

}  // namespace

template <class T>
CBasicStr<T>::CBasicStr() {
    delete[] Regrow(32, false);
}

template <class T>
CBasicStr<T>::CBasicStr(int32_t capacity_bytes) {
    Reserve(capacity_bytes, false);
}

template <class T>
CBasicStr<T>::CBasicStr(const T* text) {
    SetText(text);
}

template <class T>
CBasicStr<T>::CBasicStr(const T* text, int32_t count) {
    Assign(text, count);
}

template <class T>
CBasicStr<T>::CBasicStr(const CBasicStr& other) : CFrmRootObject() {
    Assign(other.GetString(), other.m_nLength);
}

template <class T>
CBasicStr<T>::~CBasicStr() {
    delete[] m_pText;
    m_pText = nullptr;
    m_nCapacity = 0;
}

template <class T>
CBasicStr<T>& CBasicStr<T>::operator=(const CBasicStr& other) {
    Assign(other.GetString(), other.m_nLength);
    return *this;
}

template <class T>
CBasicStr<T>& CBasicStr<T>::operator+=(const CBasicStr& other) {
    Append(other.GetString(), other.m_nLength);
    return *this;
}

template <class T>
T* CBasicStr<T>::Regrow(int64_t bytes, bool keep) {
    int64_t capacity = bytes;
    if (m_nCapacity != 0 && capacity % 64 != 0) {
        capacity = capacity - capacity % 64 + 64;
    }
    if (sizeof(T) == 2) {
        capacity += capacity & 1;
    }
    capacity = std::clamp<int64_t>(capacity, sizeof(T), kMaxCapacity);

    T* fresh = new T[static_cast<size_t>(capacity) / sizeof(T)]();
    int32_t kept = 0;
    if (keep && m_nLength > 0 && m_pText != nullptr) {
        // Text that the new buffer cannot hold with its terminator is cut.
        kept = std::min<int32_t>(m_nLength, static_cast<int32_t>(capacity / sizeof(T)) - 1);
        std::memcpy(fresh, m_pText, static_cast<size_t>(kept) * sizeof(T));
    }
    m_nLength = kept;
    T* old = m_pText;
    m_pText = fresh;
    m_nCapacity = static_cast<int32_t>(capacity);
    return old;
}

template <class T>
void CBasicStr<T>::Reserve(int32_t bytes, bool keep) {
    if (bytes <= 0) {
        delete[] m_pText;
        m_pText = nullptr;
        m_nCapacity = 0;
        m_nLength = 0;
        return;
    }
    delete[] Regrow(bytes, keep);
}

template <class T>
void CBasicStr<T>::Assign(const T* text, int32_t count) {
    if (text == nullptr || count < 0) {
        return;
    }
    const int64_t needed = (static_cast<int64_t>(count) + 1) * static_cast<int64_t>(sizeof(T));
    if (needed > kMaxCapacity) {
        return;
    }
    const size_t copy_bytes = static_cast<size_t>(count) * sizeof(T);
    if (m_pText != nullptr && m_nCapacity >= needed) {
        // The source may lie inside this buffer (a part of the own text).
        // Past the old text the buffer is zero already: only what is left
        // of the old text after the new one is cleared.
        const int32_t old_length = m_nLength;
        std::memmove(m_pText, text, copy_bytes);
        if (old_length > count) {
            std::memset(m_pText + count, 0, static_cast<size_t>(old_length - count) * sizeof(T));
        }
    } else {
        T* old = Regrow(needed, false);
        std::memcpy(m_pText, text, copy_bytes);  // the zero fill terminates it
        delete[] old;
    }
    m_nLength = FirstNul(m_pText, count);
    // Characters after a NUL inside the run are cleared too, so every byte
    // after the terminator is zero.
    std::memset(m_pText + m_nLength, 0, static_cast<size_t>(count - m_nLength) * sizeof(T));
}

template <class T>
void CBasicStr<T>::Append(const T* text, int32_t count) {
    if (text == nullptr || count < 0) {
        return;
    }
    const int64_t needed =
        (static_cast<int64_t>(m_nLength) + count + 1) * static_cast<int64_t>(sizeof(T));
    if (needed > kMaxCapacity) {
        return;
    }
    T* old = nullptr;
    if (m_pText == nullptr || m_nCapacity < needed) {
        old = Regrow(needed, true);
    }
    // The source may be this string's own text: the old buffer is freed only
    // after the copy.
    std::memmove(m_pText + m_nLength, text, static_cast<size_t>(count) * sizeof(T));
    m_pText[m_nLength + count] = 0;
    m_nLength += count;
    delete[] old;
}

template <class T>
void CBasicStr<T>::AppendChar(T ch) {
    if (ch != 0) {
        Append(&ch, 1);
    }
}

template <class T>
void CBasicStr<T>::ClearText() {
    std::memset(m_pText, 0, static_cast<size_t>(m_nLength) * sizeof(T));
}

template <class T>
T CBasicStr<T>::GetAt(int32_t index) const {
    if (index < 0 || index >= m_nLength) {
        return 0;
    }
    return m_pText[index];
}

template <class T>
CBasicStr<T> CBasicStr<T>::Mid(int32_t start, int32_t count) const {
    CBasicStr result;
    // Compared unsigned and without wrap-around: a negative start or count
    // reads as a huge one and gives the empty string.
    const uint64_t ustart = static_cast<uint32_t>(start);
    const uint64_t ucount = static_cast<uint32_t>(count);
    const uint64_t ulength = static_cast<uint32_t>(m_nLength);
    if (ustart < ulength && ustart + ucount <= ulength) {
        result.Assign(m_pText + start, count);
    }
    return result;
}

template <class T>
int32_t CBasicStr<T>::Find(T ch, int32_t start) const {
    if (static_cast<uint32_t>(start) >= static_cast<uint32_t>(m_nLength)) {
        return -1;
    }
    for (int32_t p = start; p < m_nLength; ++p) {
        if (m_pText[p] == ch) {
            return p;
        }
    }
    return -1;
}

template <class T>
int32_t CBasicStr<T>::Find(const T* run, int32_t count, int32_t start) const {
    if (run == nullptr || count < 0) {
        return -1;
    }
    start = std::max(start, 0);
    if (static_cast<int64_t>(start) + count > m_nLength) {
        return -1;
    }
    if (count == 0) {
        return start;
    }
    const size_t run_bytes = static_cast<size_t>(count) * sizeof(T);
    for (int32_t p = start; p <= m_nLength - count; ++p) {
        if (std::memcmp(m_pText + p, run, run_bytes) == 0) {
            return p;
        }
    }
    return -1;
}

template <class T>
T* CBasicStr<T>::GetBuffer(int32_t bytes) {
    if (m_nCapacity >= bytes) {
        Empty();
    } else {
        delete[] Regrow(bytes, false);
    }
    m_nLength = 0;
    return m_pText;
}

template <class T>
void CBasicStr<T>::ReleaseBuffer(int32_t n) {
    if (m_pText == nullptr) {
        return;
    }
    // The terminator stays inside the buffer whatever n the caller passes.
    n = std::clamp(n, 0, CharCapacity() - 1);
    m_pText[n] = 0;
    m_nLength = FirstNul(m_pText, n);
    // The caller may have written anywhere in the buffer: what lies past
    // the text is cleared, so that the rest of the class can rely on it.
    std::memset(reinterpret_cast<char*>(m_pText + m_nLength), 0,
                static_cast<size_t>(m_nCapacity) - static_cast<size_t>(m_nLength) * sizeof(T));
}

template <class T>
int32_t CBasicStr<T>::TextLength(const T* text) {
    if (text == nullptr) {
        return 0;
    }
    int32_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}

template class CBasicStr<char>;
template class CBasicStr<char16_t>;
