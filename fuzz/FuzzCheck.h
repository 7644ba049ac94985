// What the fuzz targets check besides "no crash": a property that must hold for every input.
#pragma once
#include <cstdio>
#include <cstdlib>

// Stops the run with a message when `condition` fails; libFuzzer saves the input as a crash.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
