// Cover images for playlists made on the spot: a square picture showing a number.
#pragma once

#include "platform/base/win_types.h"

// Draws `number` (0 or more) large over rings on a square of `size` pixels shaded from
// `color`, and saves it as a PNG file at `path`. False when it cannot be written or when
// number or size is out of range (size 16 to 4096).
bool SaveCoverImage(const char16_t* path, int number, COLORREF color, int size);
