/*
 * Formats single values as XML elements and appends them to the caller's buffer. The integer, time
 * and flag writers each make one AppendXmlLine call, while XmlWriteBase64 puts XmlAppendBase64's
 * output between a start and an end tag. That encoder works through a fixed stack block, so its
 * memory use does not grow with the input. WriteText is the writer here that escapes its content.
 */
#include "foundation/xml/xml_writers.h"

#include <cstdint>
#include <cstring>

#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_line.h"
#include "platform/time_zone.h"

namespace {

// The '=' at index 64 is out of reach of the 6-bit indexes, which end at 63; padding comes from
// kBase64Pad.
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr char kBase64Pad = '=';

// Input bytes encoded per append: a multiple of 3, so only the last chunk
// is padded.
constexpr int32_t kBase64Chunk = 3 * 256;

// Encodes up to three bytes into four characters.
void EncodeGroup(const uint8_t* in, int32_t count, char* out) {
    // count must be at least 1, as in[0] is read regardless. Missing bytes count as zero bits: "f"
    // (0x66) makes the group 0x660000, whose top two indexes are 25 and 32, giving "Zg" and then
    // two pads.
    const uint32_t b0 = in[0];
    const uint32_t b1 = count > 1 ? in[1] : 0;
    const uint32_t b2 = count > 2 ? in[2] : 0;
    const uint32_t group = (b0 << 16) | (b1 << 8) | b2;
    out[0] = kBase64Alphabet[(group >> 18) & 0x3F];
    out[1] = kBase64Alphabet[(group >> 12) & 0x3F];
    out[2] = count > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : kBase64Pad;
    out[3] = count > 2 ? kBase64Alphabet[group & 0x3F] : kBase64Pad;
}

}  // namespace

void XmlWriteInt(CNcXmlBuf* buffer, const char* name, int32_t value, const char* attr_name,
                 const char* attr_value) {
    if (buffer == nullptr) {
        return;
    }
    if (attr_name != nullptr) {
        // A null attribute value is written as an empty one, since "%s" must not be given a null
        // pointer.
        AppendXmlLine(*buffer, "<%s %s=\"%s\">%d</%s>\r\n", name, attr_name,
                      attr_value != nullptr ? attr_value : "", static_cast<int>(value), name);
    } else {
        AppendXmlLine(*buffer, "<%s>%d</%s>\r\n", name, static_cast<int>(value), name);
    }
}

void XmlWriteTime(CNcXmlBuf* buffer, const char* name, int32_t time) {
    if (buffer == nullptr) {
        return;
    }
    const platform::CalendarFields utc = platform::CivilFromSeconds(time);
    // The year field counts from 1900 and the month from 0, so 70 and 0 print as 1970.01.
    AppendXmlLine(*buffer, "<%s>%04d.%02d.%02d %02d:%02d:%02d</%s>\r\n", name,
                  static_cast<int>(utc.year + 1900), static_cast<int>(utc.month + 1),
                  static_cast<int>(utc.day), static_cast<int>(utc.hour),
                  static_cast<int>(utc.minute), static_cast<int>(utc.second), name);
}

void XmlWriteFlag(CNcXmlBuf* buffer, const char* name, int32_t flag) {
    if (buffer == nullptr) {
        return;
    }
    AppendXmlLine(*buffer, "<%s>%d</%s>\r\n", name, flag != 0 ? 1 : 0, name);
}

void XmlAppendBase64(CNcXmlBuf* buffer, const void* bytes, int32_t n) {
    if (buffer == nullptr || bytes == nullptr || n <= 0) {
        return;
    }
    const auto* in = static_cast<const uint8_t*>(bytes);
    char out[kBase64Chunk / 3 * 4];
    for (int32_t done = 0; done < n;) {
        // For n = 2000 the chunks are 768, 768 and 464 bytes. The first two divide by 3 and end
        // without padding; the last leaves 2 bytes over and ends in one '='.
        const int32_t chunk = n - done < kBase64Chunk ? n - done : kBase64Chunk;
        int32_t written = 0;
        for (int32_t i = 0; i < chunk; i += 3) {
            const int32_t count = chunk - i < 3 ? chunk - i : 3;
            EncodeGroup(in + done + i, count, out + written);
            written += 4;
        }
        buffer->Append(out, written);
        done += chunk;
    }
}

void XmlWriteBase64(CNcXmlBuf* buffer, const char* name, const void* bytes, int32_t n) {
    if (buffer == nullptr) {
        return;
    }
    buffer->StartTag(name, "encoding", "BASE64");
    // With null bytes or n <= 0 this appends nothing, and the element is still closed.
    XmlAppendBase64(buffer, bytes, n);
    buffer->EndTag(name);
}

int32_t WideByteLength(int32_t count, const char16_t* text) {
    if (text == nullptr || count <= 0) {
        return 0;
    }
    // Held so that the byte length stays a 32-bit count.
    const int32_t limit = count < INT32_MAX / 2 ? count : INT32_MAX / 2;
    int32_t units = 0;
    // The limit is tested before the unit is read, so text need not be terminated when count is
    // its true size.
    while (units < limit && text[units] != 0) {
        ++units;
    }
    return 2 * units;
}

void CNcXmlBuf::WriteText(const char* name, const char* text) {
    AppendXmlLine(*this, "<%s>", name);
    if (text != nullptr) {
        const char* run = text;
        for (const char* p = text; *p != '\0'; ++p) {
            const char* entity = *p == '&' ? "&amp;" : *p == '<' ? "&lt;" : nullptr;
            if (entity == nullptr) {
                continue;
            }
            // Plain stretches are copied whole up to each escaped character: "a<b" appends "a",
            // "&lt;" and, after the loop, "b". '>' and quotes pass through unchanged.
            Append(run, static_cast<int32_t>(p - run));
            Append(entity, static_cast<int32_t>(std::strlen(entity)));
            run = p + 1;
        }
        Append(run, static_cast<int32_t>(std::strlen(run)));
    }
    AppendXmlLine(*this, "</%s>\r\n", name);
}
