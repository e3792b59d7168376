// The element writers of the XML buffer: one element a line, each ended by
// CR LF, appended to the buffer.  A null buffer is left alone.
#pragma once

#include <cstdint>

class CNcXmlBuf;

// "<name>value</name>", or "<name attr=\"value\">value</name>" with an
// attribute name.
void XmlWriteInt(CNcXmlBuf* buffer, const char* name, int32_t value,
                 const char* attr_name = nullptr, const char* attr_value = nullptr);
// "<name>YYYY.MM.DD hh:mm:ss</name>" of the seconds since 1970, in UTC.
void XmlWriteTime(CNcXmlBuf* buffer, const char* name, int32_t time);
// "<name>1</name>" for a non-zero flag, else "<name>0</name>".
void XmlWriteFlag(CNcXmlBuf* buffer, const char* name, int32_t flag);
// "<name encoding=\"BASE64\">" and CR LF, the Base64 of the n bytes, then
// "</name>" and CR LF.
void XmlWriteBase64(CNcXmlBuf* buffer, const char* name, const void* bytes, int32_t n);
// Standard Base64 of the n bytes, '=' padded, without line breaks:
// 4 x ceil(n / 3) characters.
void XmlAppendBase64(CNcXmlBuf* buffer, const void* bytes, int32_t n);

// Byte length of the UTF-16 characters before the first 0 among the first
// count characters (2 x count when there is none).
int32_t WideByteLength(int32_t count, const char16_t* text);
inline int32_t WideByteLength(const char16_t* text, int32_t count) {
    return WideByteLength(count, text);
}
