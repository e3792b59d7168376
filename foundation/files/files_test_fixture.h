// A scratch controller file system for the file-layer tests: a fresh folder
// that is the file layer's base while a test runs, with helpers that put and
// read host files directly (not through the code under test).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/files/ffs_ops.h"
#include "platform/host_file.h"

// gzip packing and unpacking by zlib's own gzip mode, independent of the
// system's gzip framing.
inline std::string ZlibGzip(const std::string& data) {
    z_stream s{};
    deflateInit2(&s, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&s, data.size()) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

inline std::string ZlibGunzip(const std::string& member) {
    z_stream s{};
    inflateInit2(&s, 15 + 16);
    std::string out;
    char chunk[4096];
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.data()));
    s.avail_in = static_cast<uInt>(member.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(chunk);
        s.avail_out = sizeof chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - s.avail_out);
    }
    inflateEnd(&s);
    return rc == Z_STREAM_END ? out : "<damaged>";
}

class ScratchFfsTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = std::filesystem::temp_directory_path() /
                ("ffs_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_);
        FfsSetRoot(platform::Utf8ToUtf16(base_.string()).c_str());
    }
    void TearDown() override {
        FfsSetRoot(u"");
        std::filesystem::remove_all(base_);
    }

    // The host path of a controller path ("/FLASH/x").
    std::filesystem::path Host(const std::string& path) const { return base_.string() + path; }
    void Put(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories(Host(path).parent_path());
        std::ofstream(Host(path), std::ios::binary) << bytes;
    }
    std::string Slurp(const std::string& path) const {
        std::ifstream in(Host(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& path) const { return std::filesystem::exists(Host(path)); }

    std::filesystem::path base_;
};
