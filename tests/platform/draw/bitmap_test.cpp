#include "platform/draw/bitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(Bitmap, DibRoundTripsRowsFromTheTopWithPadding)
{
    const std::vector<COLORREF> pixels = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9),
                                          RGB(10, 11, 12), RGB(13, 14, 15), RGB(16, 17, 18)};
    const auto dib = EncodeDib24(3, 2, pixels);
    EXPECT_EQ(dib.size(), 40u + 2 * 12);  // 9 bytes a row padded to 12
    EXPECT_EQ(dib[40], 12);               // bottom-up: the first stored row is the last, blue first
    const HBITMAP bitmap = DecodeDib24(dib.data(), dib.size());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixels, pixels);
    DeleteObject(bitmap);
}

TEST(Bitmap, MalformedResourcesGiveNoBitmap)
{
    auto dib = EncodeDib24(2, 2, std::vector<COLORREF>(4));
    EXPECT_EQ(DecodeDib24(dib.data(), dib.size() - 1), nullptr);
    dib[14] = 8;  // 8 bits per pixel
    EXPECT_EQ(DecodeDib24(dib.data(), dib.size()), nullptr);
    EXPECT_EQ(DecodeDib24(nullptr, 0), nullptr);
}

}  // namespace
