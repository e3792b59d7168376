/*
 * Builds the XML malfunction messages and passes them to CBANetTask. Each sender opens its own
 * root tag, adds the data of its kind, closes the tag and requests the sending. All but the
 * buffer-overflow message share the common block of time, point and send type. Two lookups over
 * one table translate between status bits and malfunction kinds.
 */
#include "points/core/mgmt_xml/ba_malfunc.h"

#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_writers.h"
#include "points/core/mgmt_xml/ba_net_task.h"
#include "points/core/point_clock.h"

namespace {

// Each line holds a single status bit and each kind occurs once, so a search in either direction
// has at most one result.
constexpr BaStatusMalfunc_t kStatusMalfuncs[] = {
    {4, kBaMalfuncIllegalOn, 3},   {8, kBaMalfuncIllegalOff, 4},   {16, kBaMalfuncOnFailure, 1},
    {32, kBaMalfuncOffFailure, 2}, {64, kBaMalfuncOverRunning, 0},
};

// First character of "malfunc-cd" by bits 12..15 of the code: [bits][bit 0].
// A code with both high nibbles set and bit 0 gives a blank.
constexpr char kMalfuncFirstChars[16][2] = {
    {'0', '3'}, {'A', '2'}, {'C', '1'}, {'E', 'G'}, {'H', 'K'}, {'F', 'M'}, {'J', 'N'}, {'L', 'R'},
    {'P', 'T'}, {'U', 'V'}, {'9', 'W'}, {'8', 'X'}, {'7', 'Y'}, {'6', 'Z'}, {'5', ' '}, {'4', ' '},
};
// Second character by bits 8..11.
constexpr char kMalfuncSecondChars[] = "0123456789AHCJEF";

constexpr int32_t kTypeXrUnitCode = 9;

// Any nonzero resend flag gives 2, a first sending 1.
int32_t SendTypeOf(int32_t resend) {
    return resend != 0 ? 2 : 1;
}

}  // namespace

int32_t MalfuncKindOfStatusBit(int32_t status_bit) {
    for (const BaStatusMalfunc_t& entry : kStatusMalfuncs) {
        // Compared as a whole value, not as a mask: 4 finds its line, but 12, which is 4 and 8
        // together, finds none. The caller has to pass one bit at a time.
        if (entry.status_bit == status_bit) {
            return entry.kind;
        }
    }
    return kBaMalfuncNone;
}

// The result points into the constant table, so it stays valid and must not be freed; null means
// the kind has no status bit.
const BaStatusMalfunc_t* FindStatusMalfunc(int32_t kind) {
    for (const BaStatusMalfunc_t& entry : kStatusMalfuncs) {
        if (entry.kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

// Writes a complete element, so the caller must have its root tag open and may add its own fields
// after it.
void WriteMalfuncCommonData(CNcXmlBuf* buffer, int32_t time, int32_t point_id, int32_t resend) {
    if (buffer == nullptr) {
        return;
    }
    buffer->StartTag("malfunc-common-data");
    XmlWriteTime(buffer, "occur-dt", time);
    XmlWriteInt(buffer, "mgmtpt-id", point_id);
    XmlWriteInt(buffer, "send-type", SendTypeOf(resend));
    buffer->EndTag("malfunc-common-data");
}

// For any type but 9 nothing is written, and the message goes out without a "malfunc-cd" element.
void WriteXrMalfuncCode(int32_t code, CNcXmlBuf* buffer, int32_t type) {
    if (buffer == nullptr || type != kTypeXrUnitCode) {
        return;
    }
    // The cast and the mask keep the table indexes in range for negative codes too. Code 0x1301
    // has high bits 1 and bit 0 set, which gives '2', and its next four bits are 3, so the text is
    // "23". Bits 1 to 7 have no influence.
    const uint32_t word = static_cast<uint32_t>(code) & 0xFFFF;
    const char text[3] = {kMalfuncFirstChars[word >> 12][word & 1],
                          kMalfuncSecondChars[(word >> 8) & 0xF], '\0'};
    buffer->WriteText("malfunc-cd", text);
}

int32_t SendBaComMalfunc(int32_t point_id, int32_t time, int32_t resend) {
    CNcXmlBuf buffer;
    buffer.StartTag("ba-com-malfunc");
    WriteMalfuncCommonData(&buffer, time, point_id, resend);
    buffer.EndTag("ba-com-malfunc");
    CBANetTask::ReqSendErr(buffer);
    // The result is 0 in every case, here and in the other senders, so it tells the caller nothing
    // about the sending.
    return 0;
}

int32_t SendBaEquipmentMalfunc(int32_t point_id, int32_t time, int32_t resend, int32_t code,
                               int32_t type) {
    CNcXmlBuf buffer;
    buffer.StartTag("ba-equipment-malfunc");
    WriteMalfuncCommonData(&buffer, time, point_id, resend);
    // Follows the common block, inside the same root element.
    WriteXrMalfuncCode(code, &buffer, type);
    buffer.EndTag("ba-equipment-malfunc");
    CBANetTask::ReqSendErr(buffer);
    return 0;
}

int32_t SendBaOnOffMalfunc(int32_t point_id, int32_t time, int32_t resend, int32_t on_off_type,
                           const Wat_t& watch) {
    CNcXmlBuf buffer;
    buffer.StartTag("ba-on-off-malfunc");
    WriteMalfuncCommonData(&buffer, time, point_id, resend);
    XmlWriteInt(&buffer, "type", on_off_type);
    // The value sent is the failure delay of the point's watch settings.
    XmlWriteInt(&buffer, "setting-value", watch.failure_delay);
    buffer.EndTag("ba-on-off-malfunc");
    CBANetTask::ReqSendErr(buffer);
    return 0;
}

int32_t SendBaOverRunningMalfunc(int32_t point_id, int32_t time, int32_t resend,
                                 const Lim_t& limits) {
    CNcXmlBuf buffer;
    buffer.StartTag("ba-over-running-malfunc");
    WriteMalfuncCommonData(&buffer, time, point_id, resend);
    // The same tag as in the on-off message, but here it carries the over-running limit.
    XmlWriteInt(&buffer, "setting-value", limits.over_running_limit);
    buffer.EndTag("ba-over-running-malfunc");
    CBANetTask::ReqSendErr(buffer);
    return 0;
}

int32_t SendBaBufferOverflowMalfunc(int32_t mira_no, int32_t port_no) {
    CNcXmlBuf buffer;
    buffer.StartTag("ba-buffer-overflow-malfunc");
    // The time is taken at the call, not passed in. The message names a unit and a port instead of
    // a point, so it leaves out the common block and has no send type.
    XmlWriteTime(&buffer, "occur-dt", PointNow());
    XmlWriteInt(&buffer, "mira-no", mira_no);
    XmlWriteInt(&buffer, "port-no", port_no);
    buffer.EndTag("ba-buffer-overflow-malfunc");
    CBANetTask::ReqSendErr(buffer);
    return 0;
}
