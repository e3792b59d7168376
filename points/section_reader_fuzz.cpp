// Arbitrary text fed to the readers of every record section and series of
// the program, the kinds' own too.  The input's first byte picks the reader
// to start with by its place in EverySection; the rest is the file's text,
// stored as a compressed controller file and read through CUtlFFSStream as
// the program reads ManagerData.mpd.  The readers then take turns until the
// text is used up.  The fatal path (a bad frame line, a trend ring of the
// wrong count) is replaced by a handler that returns, so a run goes on past
// it; every reader must then give its failure result.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs_stream.h"
#include "platform/host_file.h"
#include "points/core/textblock/block_frame.h"
#include "points/every_section_test_support.h"
#include "tests/support/fuzz_scratch.h"

namespace {

namespace fs = std::filesystem;

bool g_fatal_taken = false;

void NoteFatal() {
    g_fatal_taken = true;
}

// The text as a gzip file of stored (uncompressed) blocks: cheap to make and
// to inflate, so the time goes to the readers.  zlib's gzip mode rather than
// the program's writer, which deflates and would slow each run fourfold.
void StoreInput(const fs::path& file, const uint8_t* data, size_t size) {
    z_stream s{};
    deflateInit2(&s, 0, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string member(deflateBound(&s, static_cast<uLong>(size)) + 64, '\0');
    s.next_in = const_cast<Bytef*>(data);
    s.avail_in = static_cast<uInt>(size);
    s.next_out = reinterpret_cast<Bytef*>(member.data());
    s.avail_out = static_cast<uInt>(member.size());
    deflate(&s, Z_FINISH);
    deflateEnd(&s);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(member.data(), static_cast<std::streamsize>(s.total_out));
}

const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path& base = fuzz_support::ScratchDir("section_reader_fuzz");
        fs::create_directories(base / "FLASH");
        FfsSetRoot(platform::Utf8ToUtf16(base.string()).c_str());
        SetSectionFatalHandler(NoteFatal);
        return base;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto sections = textblock_testing::EverySection();
    const fs::path& root = Root();
    if (size == 0 || size > (1u << 20)) {
        return 0;
    }
    StoreInput(root / "FLASH" / "in.mpd.gz", data + 1, size - 1);
    CUtlFFSStream stream;
    if (stream.Open("r", "/FLASH/in.mpd") != 0) {
        __builtin_trap();
    }
    size_t which = data[0] % sections.size();
    int32_t previous = -1;
    while (stream.GetPosition() < stream.GetSize()) {
        g_fatal_taken = false;
        const int32_t result = sections[which].load(stream);
        if ((result != 0 && result != 1) || (g_fatal_taken && result != 0)) {
            __builtin_trap();
        }
        // Every call consumes at least a line while text is left.
        if (stream.GetPosition() == previous) {
            __builtin_trap();
        }
        previous = stream.GetPosition();
        which = (which + 1) % sections.size();
    }
    return 0;
}
