#pragma once

#include <string_view>

// Whether `name` matches `pattern`, where "*" stands for any run of characters and "?" for
// one; letters compare without regard to case (A-Z), as file names do on the original platform.
// A name without a "." is taken to end with an empty extension, so "*.*" and "*." match it.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name);
