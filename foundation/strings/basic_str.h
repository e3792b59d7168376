// Owned, NUL-terminated character buffer: 8-bit text (file names, paths,
// format results, XML text) in CBasicStr<char>, display text in
// CBasicStr<char16_t>.
//
// The capacity counts BYTES, the length counts characters.  Whenever a buffer
// exists the text is terminated inside it and every byte after the terminator
// is zero.  The first allocation of a string is exact; every later one is
// rounded up to a multiple of 64 bytes.  A string belongs to one owner at a
// time; nothing here locks.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"

// Every operation serves both widths.
template <class T>
class CBasicStr : public CFrmRootObject {
public:
    // A zero-filled buffer of 32 bytes, length 0.
    CBasicStr();
    // A zero-filled buffer of that many bytes (16-bit: odd counts rounded up
    // to even); 0 or less leaves the string without a buffer.
    explicit CBasicStr(int32_t capacity_bytes);
    // No buffer, then SetText.
    CBasicStr(const T* text);
    // No buffer, then Assign (fixed-size name fields of records).
    CBasicStr(const T* text, int32_t count);
    // No buffer, then Assign of the source's text and length.
    CBasicStr(const CBasicStr& other);
    ~CBasicStr() override;

    CBasicStr& operator=(const CBasicStr& other);
    CBasicStr& operator+=(const CBasicStr& other);

    // The text; null while the string has no buffer.
    const T* GetString() const { return m_nCapacity == 0 ? nullptr : m_pText; }
    int32_t GetLength() const { return m_nLength; }
    int32_t GetCapacity() const { return m_nCapacity; }

    // Replaces the text by count characters (the source must hold that
    // many).  The length is the position of the first NUL among them (count
    // when there is none); what follows that NUL is not kept.  A null pointer
    // or a negative count changes nothing.
    void Assign(const T* text, int32_t count);
    void SetText(const T* text) { Assign(text, TextLength(text)); }

    // Replaces the buffer by a zero-filled one of (about) that many bytes,
    // keeping the text when asked.  Kept text that would not fit is cut.
    // 0 bytes or less frees the buffer.
    void Reserve(int32_t bytes, bool keep);

    // Adds count characters at the end; the length grows by count (a NUL
    // among them is not looked for).  A null pointer or a negative count
    // changes nothing.
    void Append(const T* text, int32_t count);
    void AppendText(const T* text) { Append(text, TextLength(text)); }
    // One character; NUL appends nothing.
    void AppendChar(T ch);

    // Zeroes the whole buffer, keeps the capacity, length 0.
    void Empty() {
        // Every byte past the text is zero already.
        if (m_nLength > 0 && m_pText != nullptr) {
            ClearText();
        }
        m_nLength = 0;
    }

    // The character at the index; 0 for an index outside 0 .. length-1.
    T GetAt(int32_t index) const;
    // count characters from start when the whole range lies inside the text;
    // otherwise an empty string.
    CBasicStr Mid(int32_t start, int32_t count) const;
    // First index at or after start that holds the character; -1 if none.
    int32_t Find(T ch, int32_t start) const;
    // First index p >= start with p + count <= length where the count
    // characters equal the run; -1 if none or the run is null.
    int32_t Find(const T* run, int32_t count, int32_t start) const;

    // Makes room for at least that many bytes, zero-filled, length 0, and
    // hands the buffer to a caller to fill; ReleaseBuffer then sets the
    // length to the smaller of n and the first NUL, with n kept inside the
    // buffer.
    T* GetBuffer(int32_t bytes);
    void ReleaseBuffer(int32_t n);

    // Characters before the first NUL of a raw text; 0 for null.
    static int32_t TextLength(const T* text);

    friend CBasicStr operator+(const CBasicStr& left, const CBasicStr& right) {
        CBasicStr result(left);
        result += right;
        return result;
    }

private:
    // Zeroes the text's characters.
    void ClearText();
    int32_t CharCapacity() const { return m_nCapacity / static_cast<int32_t>(sizeof(T)); }
    // Makes a new zero-filled buffer of the capacity Reserve computes and
    // returns the old one for the caller to free, so a source inside it stays
    // readable until the copy is done.
    T* Regrow(int64_t bytes, bool keep);

    T* m_pText = nullptr;
    int32_t m_nCapacity = 0;  // bytes; 0 = no buffer
    int32_t m_nLength = 0;    // characters before the terminator
};

extern template class CBasicStr<char>;
extern template class CBasicStr<char16_t>;
