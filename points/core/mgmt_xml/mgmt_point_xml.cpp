// The point base's description of itself to the building-automation
// network: the "management-point" element with its common children and the
// "mgmtpt-daily-data" element of its four daily entries.
#include <cstdio>

#include "foundation/framework/semaphore.h"
#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_writers.h"
#include "points/core/mira_point.h"
#include "points/core/point_clock.h"

namespace {

// A fixed UTF-16 field of the common record as Base64 of its little-endian
// bytes, up to its first 0 unit; the field's own size bounds it.
template <size_t N>
void WriteWideField(CNcXmlBuf* buffer, const char* name, const char16_t (&field)[N]) {
    // Two bytes for each unit, so even a full field without a terminating 0 fits. The text "ab"
    // becomes 61 00 62 00.
    uint8_t bytes[2 * N];
    const int32_t n = WideByteLength(static_cast<int32_t>(N), field);
    for (int32_t i = 0; i < n / 2; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(field[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(field[i] >> 8);
    }
    XmlWriteBase64(buffer, name, bytes, n);
}

// "equipment-type": k for the value 2^k (k = 1..8), 0 for any other value.
int32_t EquipmentTypeExponent(int32_t value) {
    // 8 gives 3, while 3 and 512 match no step and give 0. The value 1 also ends as 0, so a
    // written 0 does not tell these cases apart.
    for (int32_t k = 1; k <= 8; ++k) {
        if (value == (int32_t{1} << k)) {
            return k;
        }
    }
    return 0;
}

// The children of "ba-malfunc-setting", each present when its bit is set.
enum class MalfuncValue { kCom, kEquipment, kFailureDelay, kOverRunningLimit };
// Pairs a setting bit with its element and with the source of its value. The source is a selector
// because the table is constant and shared, while the values belong to the point being written.
struct MalfuncSettingChild {
    uint32_t bit;
    const char* name;
    MalfuncValue value;
};
// The row order is the order of the elements in the message and does not follow the bit values:
// on-fail (0x80) comes before illegal-on (0x20). Sorting the rows would change the output.
constexpr MalfuncSettingChild kMalfuncSettingChildren[] = {
    {0x1, "com", MalfuncValue::kCom},
    {0x2, "equipment", MalfuncValue::kEquipment},
    {0x80, "on-fail", MalfuncValue::kFailureDelay},
    {0x100, "off-fail", MalfuncValue::kFailureDelay},
    {0x20, "illegal-on", MalfuncValue::kFailureDelay},
    {0x40, "illegal-off", MalfuncValue::kFailureDelay},
    {0x10, "over-running", MalfuncValue::kOverRunningLimit},
};

constexpr uint32_t kReportEquipmentDaily = 0x1;
constexpr int32_t kFixedPortType = 7;
constexpr int32_t kEquipmentDaily = 4;

}  // namespace

void CMiraPoint::WriteMgmtPointXml(CNcXmlBuf* buffer) {
    if (buffer == nullptr) {
        return;
    }
    // WriteMgmtPtCommon and WriteMgmtPtChildren take the same guard again inside this one, so the
    // semaphore must let its holder enter repeatedly. The outer guard keeps the whole element
    // under one hold.
    CUtlSemaphore guard(this);
    buffer->StartTag("management-point");
    WriteMgmtPtCommon(buffer);
    XmlWriteInt(buffer, "mgmtpt-subtype", 0);
    XmlWriteInt(buffer, "vistra-addr", 0);
    buffer->EndTag("management-point");
}

void CMiraPoint::WriteMgmtPtCommon(CNcXmlBuf* buffer) {
    CUtlSemaphore guard(this);
    WriteMgmtPtChildren(buffer, m_PCom.port_type, GetType(), m_PCom.concent_addr);
}

// Lets the caller put another type and concent address into the message; the remaining children
// still come from the point itself.
void CMiraPoint::WriteMgmtPtCommon(CNcXmlBuf* buffer, int32_t mgmt_type, int32_t concent_addr) {
    CUtlSemaphore guard(this);
    WriteMgmtPtChildren(buffer, m_PCom.port_type, mgmt_type, concent_addr);
}

// Writes port type 7 in place of the stored one, which stays unchanged.
void CMiraPoint::WriteMgmtPtCommonFixedPort(CNcXmlBuf* buffer) {
    CUtlSemaphore guard(this);
    WriteMgmtPtChildren(buffer, kFixedPortType, GetType(), m_PCom.concent_addr);
}

void CMiraPoint::WriteMgmtPtChildren(CNcXmlBuf* buffer, int32_t port_type_value, int32_t mgmt_type,
                                     int32_t concent_addr) {
    // The WriteMgmtPtCommon variants pass their buffer on unchecked and rely on this test for
    // null.
    if (buffer == nullptr) {
        return;
    }
    CUtlSemaphore guard(this);
    const PCom_t& com = m_PCom;
    XmlWriteInt(buffer, "mgmtpt-id", com.mgmtpt_id);
    XmlWriteInt(buffer, "mira-no", com.mira_no);
    // Repeats the point id; no separate key is read.
    XmlWriteInt(buffer, "station-key", com.mgmtpt_id);
    char port_type[16];
    // The precision is a minimum: 5 gives 05, but -1 becomes ffffffff. The array has room for
    // those eight digits and the terminator.
    std::snprintf(port_type, sizeof port_type, "%.2x", static_cast<unsigned>(port_type_value));
    buffer->WriteText("port-type", port_type);
    XmlWriteInt(buffer, "port-no", com.port_no);
    WriteWideField(buffer, "mgmtpt-name", com.mgmtpt_name);
    WriteWideField(buffer, "short-name", com.short_name);
    XmlWriteInt(buffer, "mgmtpt-type", mgmt_type);
    XmlWriteInt(buffer, "concent-addr", concent_addr);
    XmlWriteInt(buffer, "if-addr", GetIfAddr());
    WriteWideField(buffer, "device-name", com.device_name);
    WriteWideField(buffer, "maker-name", com.maker_name);
    WriteWideField(buffer, "serial-no", com.serial_no);
    // The clock is read at the moment of writing, so the same point gives different text at
    // different times.
    XmlWriteTime(buffer, "install-dt", PointNow());
    WriteWideField(buffer, "location", com.location);
    XmlWriteInt(buffer, "durable-year", com.durable_year);
    XmlWriteInt(buffer, "data-ctrl-off", com.data_ctrl_off != 0 ? 1 : 0);
    XmlWriteFlag(buffer, "rate-split-flg", com.rate_split_flg);
    if (com.equipment_type != 0) {
        XmlWriteInt(buffer, "equipment-type", EquipmentTypeExponent(com.equipment_type));
    }
    // With none of the table's bits set, for instance 0x200 alone, the element is still written,
    // but empty.
    if (com.ba_malfunc_setting != 0) {
        buffer->StartTag("ba-malfunc-setting");
        for (const MalfuncSettingChild& child : kMalfuncSettingChildren) {
            if ((com.ba_malfunc_setting & child.bit) == 0) {
                continue;
            }
            int32_t value = 0;
            switch (child.value) {
                case MalfuncValue::kCom:
                    value = com.com_value;
                    break;
                case MalfuncValue::kEquipment:
                    value = com.equipment_value;
                    break;
                // The four on, off and illegal children share this one delay, so their values are
                // equal within a message.
                case MalfuncValue::kFailureDelay:
                    value = m_Wat.failure_delay;
                    break;
                case MalfuncValue::kOverRunningLimit:
                    value = m_Lim.over_running_limit;
                    break;
            }
            XmlWriteInt(buffer, child.name, value);
        }
        buffer->EndTag("ba-malfunc-setting");
    }
    if (com.ba_report_setting != 0) {
        buffer->StartTag("ba-report-setting");
        if ((com.ba_report_setting & kReportEquipmentDaily) != 0) {
            XmlWriteInt(buffer, "equipment-daily", kEquipmentDaily);
        }
        buffer->EndTag("ba-report-setting");
    }
}

void CMiraPoint::WriteDailyDataXml(CNcXmlBuf* buffer) {
    if (buffer == nullptr) {
        return;
    }
    CUtlSemaphore guard(this);
    // Without any report setting even the outer element is left out; with other bits than 0x1 it
    // is written with just the point id.
    if (m_PCom.ba_report_setting == 0) {
        return;
    }
    buffer->StartTag("mgmtpt-daily-data");
    XmlWriteInt(buffer, "mgmtpt-id", m_PCom.mgmtpt_id);
    if ((m_PCom.ba_report_setting & kReportEquipmentDaily) != 0) {
        for (const DailyData_t& entry : m_DailyData) {
            // A create time of 0 marks an entry as not filled, whatever its other fields hold. The
            // rest go out in array order, not sorted by time.
            if (entry.create_time == 0) {
                continue;
            }
            buffer->StartTag("daily-data");
            XmlWriteTime(buffer, "create-dt", entry.create_time);
            XmlWriteInt(buffer, "integrating-count", entry.count);
            XmlWriteInt(buffer, "integrating-time", entry.time);
            XmlWriteInt(buffer, "max-run-time", entry.max_run_time);
            buffer->EndTag("daily-data");
        }
    }
    buffer->EndTag("mgmtpt-daily-data");
}
