// Feeds arbitrary bytes to every configuration reader and asks every lookup
// afterwards, so that an index taken from the text that leaves its table
// shows up under the address sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "stores/config/config_readers_test_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) {
        return 0;
    }
    CBasicStr<char> text(0);
    text.Append(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    ConfigReaders readers;
    readers.Read(text);
    if (!ProbeConfigReaders(readers)) {
        std::abort();
    }
    return 0;
}
