#pragma once

#include <cstdint>
#include <vector>

// The 16 x 16, 24-bit toolbar image as bitmap resource bytes.
const std::vector<std::uint8_t>& ToolbarBitmapResource();
