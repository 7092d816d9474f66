#pragma once
// nlohmann/json for the content code. With JSON_DIAGNOSTICS on, GCC 12 at -O2
// reports a false -Warray-bounds inside the library's parent tracking
// (set_parents); the warning is silenced for the library's own code only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
#include <nlohmann/json.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
