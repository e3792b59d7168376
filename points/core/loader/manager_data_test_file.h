// Test inputs of the loader: whole ManagerData.mpd texts built from their
// blocks with the independent text-block writer.  Each block defaults to
// an empty one, so a test states only the block it is about.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/text_block_writer.h"

namespace mdp {

// A top-level block without a version: ":S", the name, the count, the items
// and ":" with the name.  The count is the number of items unless given.
inline std::string Block(const std::string& name, const std::vector<std::string>& items,
                         int64_t count = -1) {
    TextBlockWriter w;
    w.Head(name).Int(count >= 0 ? count : static_cast<int64_t>(items.size()));
    for (const std::string& item : items) {
        w.Raw(item);
    }
    return w.End(name).Text();
}

inline std::string ManagerBlock(int64_t periodic = 1, int64_t first = 7, int64_t second = 8,
                                int64_t next_area = 120, int64_t version = 1) {
    return TextBlockWriter()
        .Head("Manager", version)
        .Int(periodic)
        .Int(first)
        .Int(second)
        .Int(next_area)
        .End("Manager")
        .Text();
}

inline std::string PortItem(const std::string& tag, int64_t unit, int64_t port_no,
                            int64_t spare = 0, int64_t comm_off = 0, int64_t version = 0) {
    return TextBlockWriter()
        .Head(tag, version)
        .Head("Port", 0)
        .Int(unit)
        .Int(port_no)
        .Int(spare)
        .Int(comm_off)
        .End("Port")
        .End(tag)
        .Text();
}

inline std::string ModbusItem(int64_t first, int64_t port_no, int64_t third, int64_t version = 0) {
    return TextBlockWriter()
        .Head("ModbusPort", version)
        .Head("ModbusPort", 0)
        .Int(first)
        .Int(port_no)
        .Int(third)
        .End("ModbusPort")
        .End("ModbusPort")
        .Text();
}

inline std::string DeviceItem(int64_t object_id, int64_t a = 1, int64_t b = 2, int64_t c = 3,
                              int64_t version = 0) {
    return TextBlockWriter()
        .Head("BACnetDev", version)
        .Int(object_id)
        .Int(a)
        .Int(b)
        .Int(c)
        .End("BACnetDev")
        .Text();
}

inline std::string SeqPortItem(int64_t first, int64_t port_no, const std::string& name,
                               int64_t value, int64_t version = 0) {
    return TextBlockWriter()
        .Head("SeqPort", version)
        .Head("SeqPort", 0)
        .Int(first)
        .Int(port_no)
        .Name16(name)
        .Int(value)
        .End("SeqPort")
        .End("SeqPort")
        .Text();
}

// A "Grp" record: the common record with its name, then the member ids.
inline std::string GroupItem(const std::u16string& name, const std::vector<int64_t>& ids) {
    TextBlockWriter w;
    w.Head("Grp", 0).Head("GCom", 0).Int(1).Int(15).Int(2).Int(0).Int(0);
    w.Hex(name, 32).Hex(u"G", 8).End("GCom").Int(static_cast<int64_t>(ids.size()));
    for (int64_t id : ids) {
        w.Int(id);
    }
    return w.End("Grp").Text();
}

// An "Area" record: the common record with its identifier and name, the
// member pairs {type, identifier} and the parent marker.
inline std::string AreaItem(int64_t id, const std::u16string& name,
                            const std::vector<std::pair<int64_t, int64_t>>& members,
                            int64_t parent = 0) {
    TextBlockWriter w;
    w.Head("Area", 0).Head("ACom", 0).Int(id).Int(1000).Int(0).Int(0);
    w.Hex(name, 32).Hex(u"", 50).End("ACom").Int(static_cast<int64_t>(members.size()));
    for (const auto& [type, member] : members) {
        w.Int(type).Int(member);
    }
    return w.Int(parent).End("Area").Text();
}

// A point record's frame with the given kind line; the body is the kind's.
inline std::string PointItem(const std::string& tag, const std::string& body = "") {
    return TextBlockWriter().Head(tag).Raw(body).Text();
}

struct File {
    std::string head = TextBlockWriter().Head("All", 2).Text();
    std::string manager = ManagerBlock();
    std::string ports = Block("BlockPort", {});
    std::string devices = Block("BACnetDev", {});
    std::string points = Block("BlockPnt", {});
    std::string groups = Block("BlockGrp", {});
    std::string seq_ports = Block("BlockSeqPort", {});
    std::string areas = Block("BlockArea", {});

    std::string Text() const {
        return head + manager + ports + devices + points + groups + seq_ports + areas;
    }
};

}  // namespace mdp
