/*
 * Checks Sha256Digest from both sides of the provider start-up: known and boundary inputs once the
 * providers run, and a plain false in a process where they never started. DigestHex returns the
 * output as hex, so an empty string means that nothing was appended.
 */
#include "foundation/crypto/sha256_digest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/crypto/crypto_test_util.h"

namespace {

std::string DigestHex(const std::string& text, bool* ok) {
    CUtlVarBuf in(64), out(64);
    in.Append(text.data(), text.size());
    // Left in the output on purpose: if the call did not empty it first, these bytes would show up
    // in the hex, even for a refused input.
    out.Append("stale", 5);
    *ok = Sha256Digest(out, in);
    return ToHex(out.GetData(), out.GetLength());
}

TEST(Sha256DigestTest, DigestOfTheInputOrNothing) {
    ASSERT_TRUE(ProvidersStarted());
    bool ok = false;
    const char* abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(DigestHex("abc", &ok), abc);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DigestHex("abc", &ok), abc);  // the context was ready again
    EXPECT_TRUE(ok);
    EXPECT_EQ(DigestHex(std::string(65535, 'a'), &ok).size(), 64u);
    EXPECT_TRUE(ok);
    for (const std::string& refused : {std::string(), std::string(65536, 'a')}) {
        EXPECT_EQ(DigestHex(refused, &ok), "") << refused.size();
        EXPECT_FALSE(ok);
    }
}

// In a fresh process, before the start-up step, no digest can be made.
[[noreturn]] void DigestBeforeStart() {
    CUtlVarBuf in(8);
    CUtlVarBuf out(8);
    in.Append("abc", 3);
    const bool made = Sha256Digest(out, in);
    std::exit(made || out.GetLength() != 0 ? 1 : 0);
}

TEST(Sha256DigestDeathTest, FalseBeforeTheProvidersStart) {
    // This style runs the test program anew for the child, so providers started by an earlier test
    // are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DigestBeforeStart(), testing::ExitedWithCode(0), "");
}

}  // namespace
