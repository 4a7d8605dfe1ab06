#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a crash to the fuzzer: it keeps the input that shows it.
#define FUZZ_CHECK(condition, what)                                                  \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, \
                         __LINE__);                                                  \
            std::abort();                                                            \
        }                                                                            \
    } while (false)
