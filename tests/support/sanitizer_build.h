// TABULON_TEST_SANITIZED is defined in a build under AddressSanitizer or
// ThreadSanitizer, whose allocators stop an impossible size themselves
// instead of failing the allocation.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TABULON_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TABULON_TEST_SANITIZED 1
#endif
#endif
