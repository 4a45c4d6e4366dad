#pragma once

#include <cstdint>
#include <vector>

constexpr int IDB_TOOLBAR = 32596;

// The 16 x 16, 24-bit toolbar image as bitmap resource bytes.
const std::vector<std::uint8_t>& ToolbarBitmapResource();
