#include "app/byte_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every count of bytes up to four words is copied whole, each byte to its
// place (the source's bytes all differ), and no byte before or after the
// copy is touched.
TEST(ByteCopyTest, CopiesEveryByteAndNothingBeyond) {
    std::string from(40, '\0');
    for (size_t i = 0; i < from.size(); ++i) {
        from[i] = static_cast<char>('A' + i);
    }
    for (size_t n = 0; n <= 33; ++n) {
        std::string to(n + 2, '#');
        CopyFewBytes(to.data() + 1, from.data(), n);
        EXPECT_EQ(to, "#" + from.substr(0, n) + "#") << n;
    }
}

}  // namespace
