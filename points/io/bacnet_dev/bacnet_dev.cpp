/*
 * Loads BACnet devices, finds them by instance for the points, and deletes those left without a
 * point. The order matters: devices are loaded first, points then join through AddPoint, and
 * RemoveUnusedBACnetDev runs last, because before that every device has an empty list and would be
 * deleted.
 */
#include "points/io/bacnet_dev/bacnet_dev.h"

#include <memory>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "platform/stdout.h"
#include "points/core/pnt_manager.h"
#include "points/core/textblock/block_lines.h"

namespace {

BACnetDevRemovedReporter g_removed_reporter = nullptr;

}  // namespace

void SetBACnetDevRemovedReporter(BACnetDevRemovedReporter reporter) {
    g_removed_reporter = reporter;
}

void CMdlBACnetDev::OnChange() {}

int32_t CMdlBACnetDev::LoadItem(CUtlFFSStream& stream) {
    constexpr int32_t kFailed = 4;
    CUtlSemaphore guard(this);
    if (ReadInt(stream) != 0) {
        platform::WriteStdout("Illegal Data Version of CMdlBACnetDev\n");
        return kFailed;
    }
    // The values go straight into m_Rec, so a bad end line leaves them changed; LoadBACnetDevItem
    // then discards the whole device.
    m_Rec.object_id = ReadInt(stream);
    for (int32_t& value : m_Rec.values) {
        value = ReadInt(stream);
    }
    if (ExpectLine(stream, ":BACnetDev\n") == 0) {
        platform::WriteStdout("Illegal End Name of CMdlBACnetDev\n");
        return kFailed;
    }
    return 0;
}

int32_t CMdlBACnetDev::GetObjectId() {
    CUtlSemaphore guard(this);
    return m_Rec.object_id;
}

BACnetDevRec_t CMdlBACnetDev::GetRecord() {
    CUtlSemaphore guard(this);
    return m_Rec;
}

CPntPtrArray CMdlBACnetDev::GetPointList() {
    CUtlSemaphore guard(this);
    return m_Points;
}

void CMdlBACnetDev::AddPoint(CMiraPoint* point) {
    CUtlSemaphore guard(this);
    m_Points.Add(point);
}

// The mask keeps the low 22 bits before the device type is added: 1234 becomes 0x20004D2, and an
// unset instance of -1 becomes 0x23FFFFF. Returns null when no device matches.
CMdlBACnetDev* CPntManager::FindBACnetDevice(int32_t instance) {
    // Widened: the instance comes from a point's record.
    const int32_t object_id = kBACnetDeviceObjectType | (instance & kBACnetInstanceMask);
    CObjPtrArray& devices = GetBACnetDevList();
    for (int32_t i = 0; i < devices.GetSize(); ++i) {
        // The cast goes through CMdlAbst, the type in which LoadBACnetDevItem hands a device over,
        // before narrowing to the device class.
        auto* device = static_cast<CMdlBACnetDev*>(static_cast<CMdlAbst*>(devices[i]));
        if (device != nullptr && device->GetObjectId() == object_id) {
            return device;
        }
    }
    return nullptr;
}

void CPntManager::RemoveUnusedBACnetDev() {
    CObjPtrArray& devices = GetBACnetDevList();
    // Runs from the end, so that RemoveAt shifts only entries already visited.
    for (int32_t i = devices.GetSize() - 1; i >= 0; --i) {
        auto* device = static_cast<CMdlBACnetDev*>(static_cast<CMdlAbst*>(devices[i]));
        if (device == nullptr || device->GetPointList().GetSize() != 0) {
            continue;
        }
        // The entry leaves the list before the device is deleted, so the list does not keep a
        // dangling pointer.
        devices.RemoveAt(i);
        const BACnetDevRec_t record = device->GetRecord();
        if (g_removed_reporter != nullptr) {
            // The mask strips the object type again, so 0x20004D2 is reported as 1234.
            g_removed_reporter(record.object_id & kBACnetInstanceMask, record.values[0],
                               record.values[1], record.values[2]);
        }
        delete device;
    }
}

int32_t LoadBACnetDevItem(CUtlFFSStream& stream, CMdlAbst** device) {
    // The owner deletes the device when LoadItem fails, and the caller's pointer is then left
    // untouched.
    std::unique_ptr<CMdlBACnetDev> made(new (std::nothrow) CMdlBACnetDev());
    if (made == nullptr) {
        fatalError();
    }
    const int32_t code = made->LoadItem(stream);
    if (code == 0) {
        *device = made.release();
    }
    return code;
}
