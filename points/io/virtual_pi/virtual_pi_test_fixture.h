// The fixture of the virtual pulse point's tests: its records, an image of
// blocks whose check sums a test can spoil, and outdoor units with their
// currents.
#pragma once

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/little_endian.h"
#include "points/io/virtual_pi/virtual_pi.h"
#include "points/io/virtual_pi/virtual_pi_test_records.h"
#include "points/kind/outdoor_current.h"
#include "stores/bbram/bbram.h"
#include "tests/support/scratch_dir.h"

namespace virtual_pi_test {

using namespace io_test;

// The id doubles as the Vistra address, and id % 20 keeps the concentrator address in 0..19, so
// the point has a slot. Id 35 gets address 15; ids 20 apart share one slot.
inline VirtualPiDef Def(int32_t id, const std::string& tag = "VirtualPi") {
    VirtualPiDef def;
    def.tag = tag;
    def.pcom.id = id;
    def.pcom.port_type = 4;
    def.pcom.port_no = 1;
    def.pcom.concent = id % 20;
    def.vistra = id;
    def.picom.third = 20;
    def.picom.scale = 0.1;
    return def;
}

// An image of named blocks whose check sums a test can spoil: a damaged
// block's reads copy the bytes and fail, as the image's reads do.
class CFakeBlocks : public CVirtualPiBlockStore {
public:
    // Construction makes this image the store in use. Destruction puts back the battery-backed
    // image, not an earlier fake, so an outer fake has to be set again before it can serve more
    // loads.
    CFakeBlocks() { SetVirtualPiBlocks(this); }
    ~CFakeBlocks() override { SetVirtualPiBlocks(nullptr); }

    struct FakeBlock {
        std::string name;
        std::vector<uint8_t> bytes;
        bool damaged = false;
    };

    // An identifier is the index plus one. Deleted blocks leave a null entry, which the search
    // skips.
    int32_t Find(const char* name) override {
        for (size_t k = 0; k < blocks.size(); ++k) {
            if (blocks[k] && blocks[k]->name == name) {
                return static_cast<int32_t>(k) + 1;
            }
        }
        return -1;
    }
    // An existing name returns its block whatever the size, so a block of the wrong size must be
    // deleted before it can be made anew. A full image refuses only new names.
    int32_t Create(const char* name, int32_t size) override {
        const int32_t found = Find(name);
        if (found != -1) {
            return found;
        }
        if (full) {
            return -1;
        }
        blocks.push_back(std::make_unique<FakeBlock>(
            FakeBlock{name, std::vector<uint8_t>(static_cast<size_t>(size), 0)}));
        return static_cast<int32_t>(blocks.size());
    }
    void Delete(const char* name) override {
        const int32_t id = Find(name);
        if (id != -1) {
            // The entry is emptied rather than erased, so the identifiers of later blocks do not
            // shift.
            blocks[static_cast<size_t>(id - 1)].reset();
            deleted.push_back(name);
        }
    }
    int32_t Size(int32_t id) override {
        FakeBlock* b = At(id);
        return b != nullptr ? static_cast<int32_t>(b->bytes.size()) : -1;
    }
    int32_t Read(int32_t count, int32_t id, void* buffer) override {
        return ReadAt(count, id, 0, buffer);
    }
    int32_t ReadAt(int32_t count, int32_t id, int32_t offset, void* buffer) override {
        FakeBlock* b = At(id);
        if (b == nullptr || offset > static_cast<int32_t>(b->bytes.size())) {
            return -1;
        }
        // A read past the end is cut short: 16 bytes asked at offset 632 of a 640-byte block give
        // 8.
        const int32_t n = std::min(count, static_cast<int32_t>(b->bytes.size()) - offset);
        std::memcpy(buffer, b->bytes.data() + offset, static_cast<size_t>(n));
        return b->damaged ? -1 : n;
    }
    // Needs data for the whole block and copies exactly the block's size. A successful write
    // clears the damage, as WriteAt does, but is not counted in slot_writes.
    int32_t Write(int32_t id, const void* data, int32_t length) override {
        FakeBlock* b = At(id);
        if (b == nullptr || length < static_cast<int32_t>(b->bytes.size())) {
            return -1;
        }
        std::memcpy(b->bytes.data(), data, b->bytes.size());
        b->damaged = false;
        return static_cast<int32_t>(b->bytes.size());
    }
    int32_t WriteAt(int32_t count, int32_t offset, int32_t id, const void* data) override {
        FakeBlock* b = At(id);
        if (b == nullptr || offset + count > static_cast<int32_t>(b->bytes.size())) {
            return -1;
        }
        std::memcpy(b->bytes.data() + offset, data, static_cast<size_t>(count));
        b->damaged = false;
        // Only successful slot writes count, which lets a test see when a total was saved.
        ++slot_writes;
        return count;
    }

    // The pointer survives later Create calls, because the vector holds each block through its own
    // unique_ptr; Delete ends it.
    FakeBlock* Named(const char* name) {
        const int32_t id = Find(name);
        return id != -1 ? At(id) : nullptr;
    }
    // The block with the total in the slot (the rest zero).
    void Put(const char* name, int32_t offset, double total, int32_t size = kVirtualPiBlockSize) {
        // An existing block is reused, so only this slot changes. The bytes are set directly:
        // slot_writes and the damaged flag stay as they were.
        const int32_t id = Create(name, size);
        FakeBlock* b = At(id);
        const uint64_t bits = std::bit_cast<uint64_t>(total);
        // The low half of the double's bits goes first, giving the little-endian slot layout.
        PutLE32(b->bytes.data() + offset, static_cast<uint32_t>(bits));
        PutLE32(b->bytes.data() + offset + 4, static_cast<uint32_t>(bits >> 32));
    }
    // Reads the bytes past the damaged flag, and needs a block that exists.
    double Total(const char* name, int32_t offset) {
        FakeBlock* b = Named(name);
        const uint64_t bits = static_cast<uint64_t>(GetLE32(b->bytes.data() + offset)) |
                              static_cast<uint64_t>(GetLE32(b->bytes.data() + offset + 4)) << 32;
        return std::bit_cast<double>(bits);
    }

    std::vector<std::unique_ptr<FakeBlock>> blocks;
    std::vector<std::string> deleted;
    bool full = false;
    int32_t slot_writes = 0;

private:
    // Null for an identifier out of range and for a deleted block.
    FakeBlock* At(int32_t id) {
        if (id < 1 || id > static_cast<int32_t>(blocks.size())) {
            return nullptr;
        }
        return blocks[static_cast<size_t>(id - 1)].get();
    }
};

// Outdoor units of the test and their measured currents.
inline std::map<CMiraPoint*, float> g_currents;
// A unit without an entry has no measurable current, which the false return reports.
inline bool FakeCurrent(CMiraPoint& unit, float& current) {
    auto it = g_currents.find(&unit);
    if (it == g_currents.end()) {
        return false;
    }
    current = it->second;
    return true;
}

class VirtualPiTest : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        SetOutdoorCurrentReader(FakeCurrent);
    }
    void TearDown() override {
        SetOutdoorCurrentReader(nullptr);
        // The keys are unit addresses, so entries must not outlast the test: a later unit could
        // get the same address.
        g_currents.clear();
        IoPointTest::TearDown();
    }

    // Loads the record as the given form, expecting success and no printed line. The tag in def
    // must fit Point, since Body leaves out the pulse part for "VirtualPi-R". A failed load gives
    // null, so callers assert on the result.
    template <class Point = CPntVirtualPiLocal>
    Point* Filed(const VirtualPiDef& def) {
        Loaded<Point> loaded = Load<Point>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
    // An outdoor unit at the port and Vistra address, communicating, with
    // the current.
    TestPoint* OutdoorUnit(int32_t id, int32_t port_no, int32_t vistra, float current) {
        auto unit = std::make_unique<TestPoint>(kTypeXrOuter, id);
        unit->At(0, 4, port_no, 60 + id % 60).Vistra(vistra);
        unit->SetCommState(CommState::kNormal);
        EXPECT_EQ(manager_->AddPoint(unit.get(), AddRuleOf("XrOut")), 1);
        g_currents[unit.get()] = current;
        return unit.release();
    }
    static int32_t Offset(const VirtualPiDef& def) {
        return VirtualPiSlotOffset(def.pcom.port_no, def.pcom.concent);
    }

    // Built with the fixture, before SetUp runs, so points filed by a test use this image unless
    // the test sets another.
    CFakeBlocks blocks_;
};

}  // namespace virtual_pi_test
