// The bytes of a seed file of a fuzz target, for the tests that check the
// seeds load as their target loads them (empty when the file cannot be
// read).
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzz_support {

inline std::string ReadSeedFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace fuzz_support
