/*
 * Checks cover pictures made from a number, a colour and a side length by saving them as PNG files
 * and reading them back with Qt. One test samples grey levels at chosen points, one compares
 * pictures with each other, and one makes sure that bad input is refused without leaving a file.
 */
#include "platform/draw/cover_image.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

QImage Load(const std::filesystem::path& path)
{
    // Naming the format makes Qt decode the file as PNG; a file that cannot be read gives a null
    // image.
    return QImage(QString::fromStdString(path.string()), "PNG");
}

TEST(CoverImage, DrawsTheNumberLightOverTheShadedSquare)
{
    TempFolder folder;
    const auto path = folder.path() / "cover.png";
    ASSERT_TRUE(SaveCoverImage(Text(path.string()), 7, RGB(40, 80, 160), 200));
    const QImage image = Load(path);
    ASSERT_EQ(image.size(), QSize(200, 200));
    // The seven's top bar crosses the centre column above the middle; its lower left is empty.
    EXPECT_GT(qGray(image.pixel(100, 60)), 200);
    EXPECT_LT(qGray(image.pixel(80, 125)), 160);
    EXPECT_LT(qGray(image.pixel(2, 198)), 100);  // the dark end of the shade
}

TEST(CoverImage, DifferentNumbersAndColoursGiveDifferentImages)
{
    TempFolder folder;
    // Neighbouring rows differ in one input: a and b in the number, b and c in the colour, c and d
    // in the number again.
    const struct {
        const char* name;
        int number;
        COLORREF color;
    } cases[] = {{"a.png", 1, RGB(200, 60, 40)}, {"b.png", 2, RGB(200, 60, 40)}, {"c.png", 2, RGB(40, 160, 90)},
                 {"d.png", 1234, RGB(40, 160, 90)}};
    std::vector<QImage> images;
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveCoverImage(Text((folder.path() / c.name).string()), c.number, c.color, 64)) << c.name;
        images.push_back(Load(folder.path() / c.name));
        // Two null images compare equal, so a failed load has to stop the test here.
        ASSERT_FALSE(images.back().isNull()) << c.name;
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << cases[i].name << " and " << cases[j].name;
}

TEST(CoverImage, RefusesBadArgumentsAndUnwritablePaths)
{
    TempFolder folder;
    const CString path = Text((folder.path() / "x.png").string());
    const struct {
        const char* what;
        CString path;
        int number;
        int size;
    } cases[] = {{"negative number", path, -1, 64},
                 {"too small", path, 1, 15},
                 {"too large", path, 1, 4097},
                 {"missing folder", Text((folder.path() / "missing/x.png").string()), 1, 64}};
    for (const auto& c : cases)
        EXPECT_FALSE(SaveCoverImage(c.path, c.number, RGB(0, 0, 0), c.size)) << c.what;
    // Three of the refused cases name this path, so it must still be absent.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.png"));
}

}  // namespace
