// Point records of the controller kinds for the benchmarks, written with
// the independent text-block writer: every record with its trend, at the
// identifier and address given.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/text_block_writer.h"

namespace bench {

// The common record: identifier, the physical address and the trend flag.
inline void PCom(TextBlockWriter& w, int64_t id, int64_t port_type, int64_t port_no,
                 int64_t concent) {
    w.Head("PCom", 0);
    for (int64_t v : {id,         int64_t{0},        int64_t{20000101}, int64_t{10}, int64_t{0},
                      int64_t{2}, int64_t{0},        port_type,         port_no,     concent,
                      int64_t{0}, int64_t{20351231}, int64_t{0},        int64_t{0},  int64_t{0},
                      int64_t{1}, int64_t{0},        int64_t{0},        int64_t{0},  int64_t{0}}) {
        w.Int(v);
    }
    const std::string digits = std::to_string(id);
    w.Hex(u"Point " + std::u16string(digits.begin(), digits.end()), 32);
    w.Hex(u"P", 8);
    for (int units : {24, 24, 24, 24, 50, 2, 4, 2}) {
        w.Hex(u"", units);
    }
    w.End("PCom");
}

inline void Ints(TextBlockWriter& w, const char* name, int count) {
    w.Head(name, 0);
    for (int k = 0; k < count; ++k) {
        w.Int(k % 5);
    }
    w.End(name);
}

// A trend ring of 192 entries of a few values.
inline void Ring(TextBlockWriter& w, const char* name, int64_t id) {
    w.Head(name, 0).Int(192).Int(id % 192).Int(1700000000).Int(id % 97);
    for (int k = 1; k < 192; ++k) {
        w.Int(k % 3 == 0 ? 1 : 0).Int(k % 7 == 0 ? -1 : 0);
    }
    w.End(name);
}

// A digital input ("Di", "Di-P"; of the input use given) or output ("Do", "Do-P").
inline void Digital(TextBlockWriter& w, const std::string& tag, int64_t id, int64_t port_no,
                    int64_t concent, int64_t input_use = 0) {
    const bool output = tag[1] == 'o';
    w.Head(tag).Int(0);
    PCom(w, id, 1, port_no, concent);
    Ints(w, "Rep", 4);
    Ints(w, "Lim", 2);
    if (output) {
        w.Head("Wat", 0).Int(4).Int(10);
        for (int k = 0; k < 6; ++k) {
            w.Int(0);
        }
        w.End("Wat").Int(0);
    } else {
        w.Int(1).Int(input_use);
    }
    w.Int(4).Int(0);
    Ints(w, "D", 16);
    Ring(w, "TT", id);
    w.End(tag);
}

inline void Pulse(TextBlockWriter& w, const std::string& tag, int64_t id, int64_t port_no,
                  int64_t concent) {
    w.Head(tag).Int(0);
    PCom(w, id, 1, port_no, concent);
    w.Head("PiCom", 0).Int(1).Int(0).Int(60).Float(1.0, 2).Int(20351231).Hex(u"kWh", 8);
    w.End("PiCom").Int(4).Int(0);
    Ints(w, "P", 8);
    Ring(w, "PT", id);
    w.End(tag);
}

inline void AnalogIn(TextBlockWriter& w, int64_t id, int64_t port_no, int64_t concent) {
    w.Head("Ai").Int(0);
    PCom(w, id, 3, port_no, concent);
    w.Head("AiCom", 0).Int(5).Int(1).Int(0).Int(0).Float(0.0, 2).Float(100.0, 2).Int(4095);
    w.Int(0).Int(0).Hex(u"degC", 8).Hex(u"Room", 24).End("AiCom");
    w.Head("AiWat", 0).Int(0).Int(60).Float(100.0, 2).Float(0.0, 2).Float(5.0, 2).Int(0).Int(0);
    w.End("AiWat").Int(576).Int(id % 576);
    w.Head("T", 0);
    for (int k = 0; k < 3 * 576; ++k) {
        w.Int(k % 3 == 0 ? k / 3 : 0);
    }
    w.End("T").End("Ai");
}

inline void AnalogOut(TextBlockWriter& w, int64_t id, int64_t port_no, int64_t concent) {
    w.Head("Ao").Int(0);
    PCom(w, id, 3, port_no, concent);
    w.Head("AoCom", 0).Float(0.0, 2).Float(100.0, 2).Int(4095).Float(0.0, 2).Float(100.0, 2);
    w.Int(-1).Int(4).Int(0).Hex(u"%", 8).Hex(u"Valve", 24).End("AoCom").Float(12.5, 2);
    w.End("Ao");
}

// A whole file: the manager, empty ports and devices, the point records
// given, no groups or sequence ports, and the area records given.
inline std::string ManagerDataFile(const std::string& points, int64_t point_count,
                                   const std::string& areas = "", int64_t area_count = 0) {
    TextBlockWriter w;
    w.Head("All", 2).Head("Manager", 1).Int(1).Int(1).Int(1).Int(101).End("Manager");
    w.Head("BlockPort").Int(0).End("BlockPort");
    w.Head("BACnetDev").Int(0).End("BACnetDev");
    w.Head("BlockPnt").Int(point_count).Raw(points).End("BlockPnt");
    w.Head("BlockGrp").Int(0).End("BlockGrp");
    w.Head("BlockSeqPort").Int(0).End("BlockSeqPort");
    w.Head("BlockArea").Int(area_count).Raw(areas).End("BlockArea");
    return w.Text();
}

}  // namespace bench
