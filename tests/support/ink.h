// Where drawing left its mark: the box around the pixels of an image that pass a test.
#pragma once

#include <climits>
#include <functional>
#include <memory>

#include "platform/draw/device_context.h"

struct ContextDeleter {
    void operator()(HDC hdc) const { DeleteDC(hdc); }
};
using Context = std::unique_ptr<DeviceContextRecord, ContextDeleter>;

using PixelTest = std::function<bool(COLORREF)>;

struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    int count = 0;
    int Width() const { return count ? right - left + 1 : 0; }
    int Height() const { return count ? bottom - top + 1 : 0; }
    double CentreX() const { return (left + right + 1) / 2.0; }
    double CentreY() const { return (top + bottom + 1) / 2.0; }
};

// The pixels passing the test within the area (left, top) to (right, bottom), edges excluded.
InkBox Ink(HDC hdc, const RECT& area, const PixelTest& test);
