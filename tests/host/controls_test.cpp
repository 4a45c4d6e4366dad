// The host's controls command, run as a program: the pictures it saves and what it refuses.
#include <gtest/gtest.h>

#include <cstdio>

#include <QColor>
#include <QImage>
#include <QString>

#include "platform/draw/gui_application.h"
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

// Pictures of the same size.
int Differing(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }

    TempFolder temp;
    HostRun Marvane(const std::vector<std::string>& args) { return RunHost(args, temp.path()); }
};

// Kept in the build folder for a person to look at: the Settings page of the library's sheet.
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
    // The chosen and the highlighted cell, and the swatch of every colour.
    EXPECT_GT(Count(open, qRgb(252, 241, 194)), 2 * 100);
    EXPECT_GT(Count(open, qRgb(100, 149, 237)), 30);
    // Each list dropped over the page; Material Icons' list is another than Font Awesome's.
    QImage previous = closed;
    for (const char* name : { "icon-list-font-awesome", "icon-list-material-icons", "font-list" }) {
        const QImage dropped = Load(folder / (std::string(name) + ".png"));
        ASSERT_EQ(dropped.size(), closed.size()) << name;
        EXPECT_GT(Differing(dropped, closed), 2000) << name;
        EXPECT_GT(Differing(dropped, previous), 500) << name;
        previous = dropped;
    }
}

// The host knows the extension only through the library it loads: its program defines none of
// the extension's classes, not even for the pictures of the controls.
TEST_F(ControlsTest, TheProgramHoldsNoneOfTheExtensionsClasses)
{
    const std::string command = "nm -C --defined-only '" + (BuildFolder() / "marvane").string() + "' 2>&1";
    FILE* output = ::popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::vector<std::string> found;
    int lines = 0;
    char line[8192];
    while (std::fgets(line, sizeof line, output)) {
        ++lines;
        for (const char* name : { "CQuorvelExtension::", "CMarvaneDlg", "CTrackDialog", "CSettingsPage", "CColorPicker",
                 "CFontComboBox", "CIconComboBox" })
            if (std::string(line).find(name) != std::string::npos)
                found.push_back(line);
    }
    EXPECT_EQ(::pclose(output), 0);
    EXPECT_GT(lines, 100);
    EXPECT_EQ(found, std::vector<std::string>());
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
