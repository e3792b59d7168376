// Test inputs: the text of HwsManagerData.mpd written with the test
// support's text-block writer (not the program's savers), one group record
// at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/text_block_writer.h"

// One group record of the file.
struct HwsGroupText {
    std::u16string name = u"Boiler";
    int32_t group_no = 0;
    int32_t group_id = 500;
    int32_t tanks = 1;
    int32_t sources = 2;
    int32_t post_heaters = 1;
    int32_t flag = 1;
    int32_t version = 0;
    std::string tag = "HwsGroup";

    void Write(TextBlockWriter& w) const {
        w.Head(tag, version).Head("PHwsPrp", 0).Hex(name, 32).Hex(u"", 50);
        w.Int(group_no).Int(group_id).Int(0).Int(tanks).Int(sources).Int(post_heaters).Int(flag);
        w.End("PHwsPrp").End("HwsGroup");
    }
};

// The whole file: head, "BlockHws" with its count and records.
inline std::string HwsFileText(const std::vector<HwsGroupText>& groups, int64_t version = 2) {
    TextBlockWriter w;
    w.Head("All", version).Head("BlockHws").Int(static_cast<int64_t>(groups.size()));
    for (const HwsGroupText& group : groups) {
        group.Write(w);
    }
    w.End("BlockHws");
    return w.Text();
}

// Two groups of the main unit: "Boiler" (id 500, group 0) with two tanks,
// three sources and two post-heaters, and "Annex" (id 501, group 5, flag 0)
// with one source.
inline std::vector<HwsGroupText> TwoGroupsOfEveryKind() {
    HwsGroupText first;
    first.tanks = 2;
    first.sources = 3;
    first.post_heaters = 2;
    HwsGroupText second;
    second.name = u"Annex";
    second.group_no = 5;
    second.group_id = 501;
    second.flag = 0;
    second.tanks = 0;
    second.sources = 1;
    second.post_heaters = 0;
    return {first, second};
}
