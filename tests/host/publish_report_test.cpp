#include "host/publish_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/extension_library.h"
#include "host/object_session.h"
#include "host/page_writer.h"
#include "tests/support/host_options.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The report names as written exactly the files that were, in order: the track files that do
// not exist are left out whatever their names hold (letters beyond ASCII, backslashes, a name
// that is the start of another's), the others stay.
TEST(PublishReportTest, WrittenLeavesOutExactlyTheMissingTrackFiles)
{
    setenv("MARVANE_EXTENSION", (BuildFolder() / "Marvane.uqvx").c_str(), 1);
    TempFolder temp;
    const fs::path doc = temp.path() / "player.mvn";
    const fs::path site = temp.path() / "site";
    const std::string music = (temp.path() / "music").string();
    temp.Write("music/a.mp3", "ID3");
    temp.Write("music/a.mp3x.mp3", "ID3");
    temp.Write("music/b\xC3\xBC.mp3", "ID3");
    const struct {
        std::string audio;
        std::string cover;
    } tracks[] = {
        { music + "/a.mp3", music + "/gone\xC3\xBC.jpg" },
        { music + "\\\\gone.mp3", "" },
        { music + "/a.mp3x.mp3", music + "/gone.jpg" },
        { music + "/b\xC3\xBC.mp3", music + "/a.mp3" },
        { music + "/gone2.mp3", music + "\\\\gone\xC3\xBC.jpg" },
    };
    // Texts of `set`, where a backslash is written twice.
    std::vector<std::string> set = { "set", doc.string(), "tracks=" };
    for (const auto& track : tracks)
        set.push_back("track+=" + track.audio + "|T|A|" + track.cover);
    ASSERT_EQ(RunHost({ "new", doc.string() }, temp.path()).status, 0);
    const HostRun run = RunHost(set, temp.path());
    ASSERT_EQ(run.status, 0) << run.err;

    const Options options = HostOptions({ "publish", doc.string(), "--out", site.string() });
    ExtensionLibrary library;
    ObjectSession session(library, options, doc.string());
    PublishReport report;
    PublishPage({ &session }, options.out, options.page, report);
    const std::string out = options.out;
    EXPECT_EQ(report.Written(),
        (std::vector<std::string> { out + "js/jquery-1.12.4.min.js", out + "index.html", out + "media/a.mp3",
            out + "media/a.mp3x.mp3", out + "media/b\xC3\xBC.mp3", out + "js/marvane.min.js" }));
    EXPECT_EQ(report.Warnings().size(), 5u);
}

} // namespace
