// The site of the energy-data benchmarks: a ManagerData.mpd of managed
// points, half controller digital inputs and half controller pulse inputs,
// each in its category area, and one dump row an hour for each point for the
// 30 days of August 2023 (30 daily files), with the settings file of mode 2
// that names them.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/point_records.h"

namespace bench {

// An area record: its identifier, name, members {type, identifier} and
// parent marker.
inline void Area(TextBlockWriter& w, int64_t id, const std::u16string& name,
                 const std::vector<std::pair<int64_t, int64_t>>& members, int64_t parent) {
    w.Head("Area", 0).Head("ACom", 0).Int(id).Int(1000).Int(0).Int(0);
    w.Hex(name, 32).Hex(u"", 50).End("ACom").Int(static_cast<int64_t>(members.size()));
    for (const auto& [type, member] : members) {
        w.Int(type).Int(member);
    }
    w.Int(parent).End("Area");
}

// Writes the site of that many points into the folder; the bytes of its
// dumps.  Odd identifiers are digital inputs, even ones pulse inputs.
inline uint64_t WriteEnergySite(const std::filesystem::path& dir, int points) {
    constexpr int kDays = 30;
    constexpr int kHours = 24;
    std::filesystem::create_directories(dir / "DBdata/sflfs/FLASH");
    TextBlockWriter records;
    std::vector<std::pair<int64_t, int64_t>> digital, pulse;
    for (int id = 1; id <= points; ++id) {
        if (id % 2 == 1) {
            Digital(records, "Di", id, id / 1000, id % 1000);
            digital.emplace_back(2, id);
        } else {
            Pulse(records, "Pi", id, id / 1000, id % 1000);
            pulse.emplace_back(2, id);
        }
    }
    TextBlockWriter areas;
    Area(areas, 0, u"", {{1, 4}, {1, 6}}, -1);
    Area(areas, 4, u"Digital", digital, 0);
    Area(areas, 6, u"Pulse", pulse, 0);
    const std::string model = ManagerDataFile(records.Text(), points, areas.Text(), 3);
    gzFile out = gzopen((dir / "DBdata/sflfs/FLASH/ManagerData.mpd.gz").c_str(), "wb6");
    gzwrite(out, model.data(), static_cast<unsigned>(model.size()));
    gzclose(out);

    uint64_t dump_bytes = 0;
    std::string names;
    for (int day = 1; day <= kDays; ++day) {
        char name[32];
        std::snprintf(name, sizeof name, "day%02d.txt", day);
        names += std::string(name) + "\n";
        std::ofstream dump(dir / "DBdata" / name, std::ios::binary);
        char line[96];
        for (int hour = 0; hour < kHours; ++hour) {
            for (int id = 1; id <= points; ++id) {
                const int n =
                    id % 2 == 0
                        ? std::snprintf(line, sizeof line, "%d\t202308%02d%02d0000\t%d.%02d\n", id,
                                        day, hour, (day * 24 + hour) * 3, id % 100)
                        : std::snprintf(line, sizeof line, "%d\t202308%02d%02d0000\t%d\t%d\n", id,
                                        day, hour, (id + hour) % 61, hour % 7);
                dump.write(line, n);
                dump_bytes += static_cast<uint64_t>(n);
            }
        }
    }
    std::ofstream(dir / "DBdata/conv.conf", std::ios::binary)
        << "2\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n"
           "2 0 0 0 0 0 1\n0\n"
        << names;
    return dump_bytes;
}

}  // namespace bench
