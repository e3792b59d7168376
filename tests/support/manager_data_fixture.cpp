/*
 * Turns text into gzip bytes and back with zlib alone, and puts such files where the controller
 * file system expects them. The path helpers map a controller path to its host file, and both the
 * writers and the scratch class go through them, so a test and the file layer meet at the same
 * place. Writing throws on failure, while reading returns a marker text that a test can compare.
 */
#include "tests/support/manager_data_fixture.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "foundation/files/ffs_ops.h"
#include "platform/host_file.h"

namespace {

// zlib's deflate with a gzip wrapper (window bits 15 + 16).
constexpr int kGzipWindow = 15 + 16;

}  // namespace

std::string GzipText(const std::string& text) {
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // The whole text goes through a single deflate call with Z_FINISH, so the buffer must hold the
    // worst case from the start. It is cut to the bytes really written afterwards.
    std::string out(deflateBound(&s, static_cast<uLong>(text.size())) + 64, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    // Checked only after deflateEnd, so zlib's state is released before the throw.
    if (rc != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    return out;
}

std::string GunzipText(const std::string& gzip) {
    z_stream s{};
    if (inflateInit2(&s, kGzipWindow) != Z_OK) {
        return "<damaged>";
    }
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    s.avail_in = static_cast<uInt>(gzip.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    // Each round inflates up to 16384 bytes and appends what came out. Input that ends early
    // leaves inflate without progress, so rc is Z_BUF_ERROR rather than Z_STREAM_END and the
    // partial text is dropped for the marker.
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(chunk);
        s.avail_out = sizeof chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - s.avail_out);
        if (rc == Z_BUF_ERROR && s.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&s);
    return rc == Z_STREAM_END ? out : "<damaged>";
}

void WriteGzipFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    const std::string bytes = GzipText(text);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed by hand so that a failed write shows here; the destructor would close the stream
    // without reporting it.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string ReadGzipFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    return GunzipText(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::filesystem::path ControllerRoot(const std::filesystem::path& work_dir) {
    return work_dir / "DBdata" / "sflfs";
}

std::filesystem::path CompressedFilePath(const std::filesystem::path& work_dir,
                                         const std::string& controller_path) {
    // Joined as strings, since the controller path starts with "/" and the path operator would
    // take it as absolute and drop the root.
    return ControllerRoot(work_dir).string() + controller_path + ".gz";
}

std::filesystem::path WriteManagerData(const std::filesystem::path& work_dir,
                                       const std::string& text) {
    const auto file = CompressedFilePath(work_dir, "/FLASH/ManagerData.mpd");
    WriteGzipFile(file, text);
    return file;
}

std::filesystem::path WriteHwsManagerData(const std::filesystem::path& work_dir,
                                          const std::string& text) {
    const auto file = CompressedFilePath(work_dir, "/FLASH/HwsManagerData.mpd");
    WriteGzipFile(file, text);
    return file;
}

ScratchControllerFiles::ScratchControllerFiles() {
    // FLASH is made up front, so the folder is there even when a test puts no file in it.
    std::filesystem::create_directories(ControllerRoot(WorkDir()) / "FLASH");
    FfsSetRoot(platform::Utf8ToUtf16(ControllerRoot(WorkDir()).string()).c_str());
}

ScratchControllerFiles::~ScratchControllerFiles() {
    // Runs before dir_ is destroyed, so the file layer has let go of the folder by the time it is
    // removed.
    FfsSetRoot(u"");
}

void ScratchControllerFiles::Put(const std::string& controller_path,
                                 const std::string& text) const {
    WriteGzipFile(CompressedFilePath(WorkDir(), controller_path), text);
}

std::string ScratchControllerFiles::Get(const std::string& controller_path) const {
    return ReadGzipFile(CompressedFilePath(WorkDir(), controller_path));
}
