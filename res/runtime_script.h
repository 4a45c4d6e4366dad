#pragma once

#include <cstddef>
#include <cstdint>

// The minified runtime script, bound into the library by the build, and the resource that
// carries it.
extern const std::uint8_t kRuntimeScript[];
extern const std::size_t kRuntimeScriptSize;
inline constexpr char16_t kScriptResourceType[] = u"JS";
inline constexpr char16_t kScriptResourceName[] = u"MARVANE.MIN.JS";
