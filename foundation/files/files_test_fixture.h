// A scratch controller file system for the file-layer tests: a fresh folder
// that is the file layer's base while a test runs, with helpers that put and
// read host files directly (not through the code under test); gzip files are
// packed and unpacked with GzipText / GunzipText of the test support.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/files/ffs_ops.h"
#include "platform/host_file.h"
#include "tests/support/manager_data_fixture.h"
#include "tests/support/scratch_dir.h"

class ScratchFfsTest : public ::testing::Test {
protected:
    void SetUp() override { FfsSetRoot(platform::Utf8ToUtf16(base_.string()).c_str()); }
    void TearDown() override { FfsSetRoot(u""); }

    // The host path of a controller path ("/FLASH/x").
    std::filesystem::path Host(const std::string& path) const { return base_.string() + path; }
    void Put(const std::string& path, const std::string& bytes) const {
        dir_.Write(Relative(path), bytes);
    }
    std::string Slurp(const std::string& path) const { return dir_.Read(Relative(path)); }
    bool Exists(const std::string& path) const { return dir_.Exists(Relative(path)); }

    ScratchDir dir_;
    const std::filesystem::path base_ = dir_.path();

private:
    // A controller path below the scratch folder.
    static std::string_view Relative(std::string_view path) {
        const size_t first = path.find_first_not_of('/');
        return first == std::string_view::npos ? std::string_view{} : path.substr(first);
    }
};
