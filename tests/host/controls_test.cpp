// The host's controls command, run as a program: the pictures it saves and what it refuses.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include "platform/gui_application.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

const char* const kPictures[]
    = { "color-picker", "color-picker-open", "icon-list-font-awesome", "icon-list-material-icons", "font-list" };

QImage Load(const fs::path& file) { return QImage(QString::fromStdString(file.string()), "PNG"); }

int Count(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return count;
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }

    TempFolder temp;
    HostRun Marvane(const std::vector<std::string>& args) { return RunHost(args, temp.path()); }
};

// Kept in the build folder for a person to look at.
TEST_F(ControlsTest, ItPicturesThePickerClosedAndOpenAndEachListDropped)
{
    const fs::path folder = BuildFolder() / "screenshots" / "controls";
    fs::remove_all(folder);
    const HostRun run = Marvane({ "controls", "--screenshot", folder.string() });
    ASSERT_EQ(run.status, 0) << run.err;
    std::string listed;
    for (const char* name : kPictures)
        listed += (folder / (std::string(name) + ".png")).string() + "\n";
    EXPECT_EQ(run.out, listed);

    const QImage closed = Load(folder / "color-picker.png");
    ASSERT_FALSE(closed.isNull());
    // The picker's colour, and none of the palette's marks.
    EXPECT_GT(Count(closed, qRgb(178, 34, 34)), 100);
    EXPECT_EQ(Count(closed, qRgb(252, 241, 194)), 0);
    const QImage open = Load(folder / "color-picker-open.png");
    ASSERT_FALSE(open.isNull());
    EXPECT_GT(open.height(), closed.height());
    // The chosen and the highlighted cell, and the swatch of every colour.
    EXPECT_GT(Count(open, qRgb(252, 241, 194)), 2 * 100);
    EXPECT_GT(Count(open, qRgb(100, 149, 237)), 30);
    for (const char* name : { "icon-list-font-awesome", "icon-list-material-icons", "font-list" }) {
        const QImage dropped = Load(folder / (std::string(name) + ".png"));
        ASSERT_FALSE(dropped.isNull()) << name;
        EXPECT_GT(dropped.height(), closed.height()) << name;
    }
}

TEST_F(ControlsTest, ItRefusesWhatItCannotDo)
{
    HostRun run = Marvane({ "controls", "extra", "--screenshot", temp.path().string() });
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unexpected argument 'extra'"), std::string::npos) << run.err;

    // The tests' platform shows nothing to a person.
    run = Marvane({ "controls" });
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("needs a display, or --screenshot DIR"), std::string::npos) << run.err;

    const fs::path file = temp.Write("taken", "x");
    run = Marvane({ "controls", "--screenshot", file.string() });
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot make the folder " + file.string()), std::string::npos) << run.err;
}

} // namespace
