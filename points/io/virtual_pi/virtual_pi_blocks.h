// The battery-backed RAM blocks that keep the virtual pulse points' totals,
// "VPiDB_Main" and "VPiDB_Sub": 640 bytes each, one 8-byte little-endian
// double (kilowatt-hours) for each of 4 ports x 20 addresses.  The blocks
// are reached through one replaceable store whose program form is the
// battery-backed RAM image (stores/bbram), so tests can hand the points
// an image of their own, damaged blocks included.
#pragma once

#include <cstdint>

inline constexpr char kVirtualPiMainBlock[] = "VPiDB_Main";
inline constexpr char kVirtualPiSubBlock[] = "VPiDB_Sub";
inline constexpr int32_t kVirtualPiPorts = 4;
inline constexpr int32_t kVirtualPiAddresses = 20;
inline constexpr int32_t kVirtualPiSlotSize = 8;
inline constexpr int32_t kVirtualPiBlockSize =
    kVirtualPiPorts * kVirtualPiAddresses * kVirtualPiSlotSize;

// The operations of the battery-backed RAM image that the totals use, with
// their results (stores/bbram/bbram.h).
class CVirtualPiBlockStore {
public:
    virtual ~CVirtualPiBlockStore() = default;
    virtual int32_t Find(const char* name) = 0;
    virtual int32_t Create(const char* name, int32_t size) = 0;
    virtual void Delete(const char* name) = 0;
    virtual int32_t Size(int32_t id) = 0;
    virtual int32_t Read(int32_t count, int32_t id, void* buffer) = 0;
    virtual int32_t ReadAt(int32_t count, int32_t id, int32_t offset, void* buffer) = 0;
    virtual int32_t Write(int32_t id, const void* data, int32_t length) = 0;
    virtual int32_t WriteAt(int32_t count, int32_t offset, int32_t id, const void* data) = 0;
};

// Null puts the battery-backed RAM image back.
void SetVirtualPiBlocks(CVirtualPiBlockStore* store);
CVirtualPiBlockStore& VirtualPiBlocks();

// The point's two block identifiers (-1: not yet found or made).
struct VirtualPiBlockIds {
    int32_t main = -1;
    int32_t sub = -1;
};

// The byte offset of the slot of a port-no 0..3 and concent-addr 0..19,
// -1 for any other pair.
int32_t VirtualPiSlotOffset(int32_t port_no, int32_t concent_addr);

// The total of the slot from the blocks, repairing them on the way: a sub
// block of another size is deleted; a missing block is made (zero-filled);
// a block whose slot cannot be read is bad; the main block's value wins;
// a bad block is filled from the good one, and both bad ones are zeroed.
// Without a slot: 0.0 and no block touched.  A block that cannot be had
// leaves the value found so far.
double VirtualPiLoadTotal(VirtualPiBlockIds& ids, int32_t offset);
// Writes the total into the slot of every block found or made (none
// without a slot).
void VirtualPiStoreTotal(const VirtualPiBlockIds& ids, int32_t offset, double total);
