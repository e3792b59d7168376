// The growable buffer into which the point model writes its XML documents
// (management-point descriptions, malfunction reports).  The text always
// begins with the XML declaration line; the length is authoritative, the
// text is not kept NUL-terminated.  The buffer is either its own (from the
// heap) or, after Attach, a caller's block, which it leaves as it was once
// it has to grow beyond it.
//
// Growth: a buffer that is too small for an append is re-made at whole
// 4,096-byte steps; a buffer that cannot grow ends the process through
// fatalError.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"

class CNcDomDocument;

class CNcXmlBuf : public CFrmRootObject {
public:
    // "<?xml version=\"1.0\"?>" and CR LF.
    static constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>\r\n";
    static constexpr int32_t kDeclarationLength = sizeof kDeclaration - 1;
    static constexpr int32_t kGrowStep = 4096;

    // 4,096 zeroed bytes holding the declaration line.
    CNcXmlBuf();
    ~CNcXmlBuf() override;
    CNcXmlBuf(const CNcXmlBuf&) = delete;
    CNcXmlBuf& operator=(const CNcXmlBuf&) = delete;

    // Replaces the content by a zeroed copy of the other buffer with the
    // other's capacity and length; the copy is always its own.
    virtual void CopyFrom(const CNcXmlBuf& other);
    // Replaces the content by the n bytes (an own buffer of whole steps).
    virtual void SetData(const char* bytes, int32_t n);
    // Appends n bytes, growing first when they do not fit.
    virtual void Append(const char* bytes, int32_t n);
    // Sets the capacity to n, never below the length (the text is kept);
    // nothing for an attached buffer.
    virtual void Reserve(int32_t n);
    // Copies as much of the text as fits into the caller's block and from
    // then on writes into that block (capacity = size); the length becomes
    // the copied count.
    virtual void Attach(char* buffer, int32_t size);
    // "<name attr=\"value\">" or, without an attribute name, "<name>", and CR LF.
    virtual void StartTag(const char* name, const char* attr_name = nullptr,
                          const char* attr_value = nullptr);
    // "</name>" and CR LF.
    virtual void EndTag(const char* name);
    virtual int32_t GetLength() const;
    // Copies min(n, length) bytes of the text; returns the count.
    virtual int32_t CopyOut(char* buffer, int32_t n) const;
    // The length after the declaration line (0 when the text is shorter).
    virtual int32_t GetBodyLength() const;
    // Copies min(n, body length) bytes that follow the declaration line.
    virtual int32_t CopyBodyOut(char* buffer, int32_t n) const;
    virtual const char* GetData() const;
    // The text after the declaration line.
    virtual const char* GetBody() const;
    // Back to the declaration line alone; an own buffer is re-made at 4,096
    // bytes, an attached one is zeroed and kept.
    virtual void Reset();
    // The text parsed into a new document tree (owned by the caller); null
    // on any error.
    virtual CNcDomDocument* ParseDom();

    // "<name>", the text with '&' written "&amp;" and '<' written "&lt;",
    // "</name>" and CR LF.  A null text writes an empty element.
    void WriteText(const char* name, const char* text);

    int32_t GetCapacity() const { return m_nCapacity; }
    bool IsAttached() const { return m_bAttached; }

private:
    friend class CNcDomReader;

    // Frees the data unless it is the caller's.
    void Release();
    // A zeroed block of the size; fatalError when there is no memory.
    static char* Allocate(int64_t size);
    // Whole grow steps above the size: ((size / 4096) + 1) x 4096.
    static int64_t StepsAbove(int64_t size);

    char* m_pData = nullptr;
    int32_t m_nLength = 0;
    int32_t m_nCapacity = 0;
    bool m_bAttached = false;
    int32_t m_nParsePos = 0;
    int32_t m_nParseDepth = 0;
};
