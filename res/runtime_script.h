#pragma once

#include <cstddef>
#include <cstdint>

// The minified runtime script, bound into the library by the build.
extern const std::uint8_t kRuntimeScript[];
extern const std::size_t kRuntimeScriptSize;
