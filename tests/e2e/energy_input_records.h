// The controller inputs of the energy-data sites: digital and pulse inputs,
// each at its own port, as records of a ManagerData.mpd.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/io/core_dio/core_dio_test_records.h"

// The common record of an input at its own port of the controller.
inline io_test::PComDef InputPCom(int32_t id, const std::u16string& name) {
    io_test::PComDef pcom;
    pcom.id = id;
    pcom.port_type = 1;
    pcom.port_no = id % 32;
    pcom.concent = id;
    pcom.name = name;
    return pcom;
}

// A "Di" record of the input use.
inline std::string DigitalInput(int32_t id, const std::u16string& name, int32_t input_use) {
    io_test::DigitalDef def;
    def.pcom = InputPCom(id, name);
    def.values = {1, input_use};
    return io_test::Framed("Di", def.Body());
}

// A "Pi" record: one pulse per count, four empty dated entries.
inline std::string PulseInput(int32_t id, const std::u16string& name) {
    TextBlockWriter w;
    w.Int(0).Raw(io_test::PComSection(InputPCom(id, name)));
    w.Raw(io_test::PiComSection(io_test::PiComDef()));
    w.Int(4).Int(0).Raw(io_test::IntSection("P", std::vector<int64_t>(8, 0)));
    return io_test::Framed("Pi", w.End("Pi").Text());
}
