// Any bytes as the settings file: the reader, the time-zone record built from
// what it read and the check of every input name must stay well defined.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/conv_conf.h"
#include "app/input_path.h"
#include "app/name_bytes.h"
#include "foundation/base/run_notes.h"
#include "platform/host_file.h"
#include "platform/time_zone.h"
#include "tests/support/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (fuzz_support::ScratchDir("tabulon-conv-fuzz") / "conv.conf").string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    ConvConf_t record;
    const ConvConf_t* conf = &record;
    (void)ReadConvConfFrom(platform::Utf8ToUtf16(path), &record);  // any outcome is checked below
    run_notes::Clear();  // what one input left out is not kept for the next
    const platform::TimeZoneInfo info = MakeTimeZoneInfo(record);
    if (platform::ZoneHasDaylightRules(info) &&
        (info.daylight_date.month < 1 || info.daylight_date.month > 12)) {
        __builtin_trap();
    }
    for (const std::u16string& name : conf->files) {
        // A name line is held to its bound, whatever bytes it has.
        if (NameBytes(name).size() > 4096) {
            __builtin_trap();
        }
        if (IsAcceptedInputName(name)) {
            const std::u16string host = HostPath(InputFilePath(name));
            if (host.find(u"/../") != std::u16string::npos || host.ends_with(u"/..")) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
