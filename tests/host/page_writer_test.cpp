// Publishing through the host when files get in the way: full disks, odd folders, links,
// FIFOs and tracks whose files would land on each other.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "core/extension_settings.h"
#include "res/runtime_script.h"
#include "tests/support/file_system_faults.h"
#include "tests/support/golden.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The tests publish documents through the host and check the files that come out, the messages and
// the exit status. PublishTest makes a new document for each test, SetTracks replaces its
// playlist, and Publish writes the page, the scripts and the media below a folder. Status 2 stands
// here for a request refused before anything is written, status 1 for files that could not be
// written, and 0 for success, possibly with warnings. FilesBelow and TreeOf turn a folder into
// sorted text, so that the order on disk does not matter.
bool Contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// Built from a pointer and a size, not as a C string, so every byte counts in the comparison, even
// a zero.
std::string RuntimeScript() { return std::string(reinterpret_cast<const char*>(kRuntimeScript), kRuntimeScriptSize); }

// Every file below the folder, as paths relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    // The iterator's order is unspecified, hence the sort before the result is compared with a
    // fixed list. Empty folders do not show up here, though they do in TreeOf. The iterator throws
    // when the folder does not exist, so callers make sure that it does.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

class PublishTest : public ::testing::Test {
protected:
    TempFolder temp;
    // This path and the next are built from temp, which therefore has to be declared first.
    fs::path doc = temp.path() / "player.mvn";
    fs::path site = temp.path() / "site";

    HostRun Marvane(const std::vector<std::string>& args) { return RunHost(args, temp.path()); }

    void SetTracks(const std::vector<std::string>& tracks)
    {
        // "tracks=" comes first and empties the playlist; each "track+=" then adds one entry in
        // the order given. The fields of an entry are split by |, and the first and the fourth can
        // name a file or a web address.
        std::vector<std::string> args = { "set", doc.string(), "tracks=" };
        for (const auto& track : tracks)
            args.push_back("track+=" + track);
        const HostRun run = Marvane(args);
        ASSERT_EQ(run.status, 0) << run.err;
    }

    HostRun Publish(const fs::path& out) { return Marvane({ "publish", doc.string(), "--out", out.string() }); }

    void SetUp() override { ASSERT_EQ(Marvane({ "new", doc.string() }).status, 0); }
};

TEST_F(PublishTest, AFullDiskFailsNamingEachFileAndLeavesNoPart)
{
    const SmallFileSystem disk(160);
    if (!disk.WhyNot().empty())
        GTEST_SKIP() << disk.WhyNot();
    const fs::path big = temp.Write("music/big.wav", std::string(300 * 1024, 'b'));
    const fs::path small = temp.Write("music/small.wav", "RIFF");
    // The big file, 300 * 1024 bytes, stands first and cannot fit. The small one after it still
    // has to arrive, so one failure must not end the run.
    SetTracks({ big.string() + "|Big|A|", small.string() + "|Small|A|" });
    const HostRun run = Publish(disk.path());
    EXPECT_EQ(run.status, 1);
    // A run that succeeds prints the path of the page. This one prints nothing there, although
    // index.html was written.
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(
        Contains(run.err, "cannot write " + (disk.path() / "media/big.wav").string() + ": No space left on device"))
        << run.err;
    // What is there is whole; what could not be written is not there at all.
    EXPECT_FALSE(fs::exists(disk.path() / "media/big.wav"));
    EXPECT_EQ(ReadFile(disk.path() / "media/small.wav"), "RIFF");
    EXPECT_TRUE(Contains(ReadFile(disk.path() / "index.html"), "</html>"));
    EXPECT_EQ(ReadFile(disk.path() / "js/marvane.min.js"), RuntimeScript());
    EXPECT_EQ(ReadFile(disk.path() / "js/jquery-1.12.4.min.js").substr(0, 12), "/*! jQuery v");
    EXPECT_EQ(FilesBelow(disk.path()),
        (std::vector<std::string> { "index.html", "js/jquery-1.12.4.min.js", "js/marvane.min.js", "media/small.wav" }));
}

TEST_F(PublishTest, FilesThatCannotBeWrittenAreNamedAndThePageStays)
{
    const fs::path audio = temp.Write("music/a.mp3", "ID3");
    SetTracks({ audio.string() + "|A|B|" });
    // Two obstacles of opposite kinds: a file where a folder is needed and, below, a folder where
    // a file has to go. One run has to report both and still write the page.
    temp.Write("site/media", "a file where the media folder should be");
    fs::create_directories(site / "js/marvane.min.js"); // a folder where the script should be
    const HostRun run = Publish(site);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "cannot write " + (site / "media/a.mp3").string() + ": Not a directory")) << run.err;
    EXPECT_TRUE(Contains(run.err, "cannot write " + (site / "js/marvane.min.js").string() + ": it is a folder"))
        << run.err;
    EXPECT_TRUE(fs::exists(site / "index.html"));
}

TEST_F(PublishTest, AReadOnlyFolderFailsWithoutPartsOrLeftovers)
{
    // The folder exists and is empty beforehand, so whatever is found in it at the end could only
    // come from this run.
    fs::create_directories(site);
    const ReadOnlyFolder readOnly(site);
    if (!readOnly.WhyNot().empty())
        GTEST_SKIP() << readOnly.WhyNot();
    const HostRun run = Publish(site);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "cannot write " + (site / "index.html").string())) << run.err;
    EXPECT_TRUE(FilesBelow(site).empty());
}

TEST_F(PublishTest, LinksInTheOutputFolderAreReplacedNotWrittenThrough)
{
    const fs::path audio = temp.Write("music/a.mp3", "ID3 new");
    SetTracks({ audio.string() + "|A|B|" });
    const fs::path outside = temp.Write("outside/keep.txt", "keep me");
    fs::create_directories(site / "media");
    fs::create_directories(site / "js");
    // All four published names lead to one file outside. Writing through even one of the links
    // would change keep.txt.
    for (const char* link : { "media/a.mp3", "js/marvane.min.js", "js/jquery-1.12.4.min.js", "index.html" })
        fs::create_symlink(outside, site / link);
    const HostRun run = Publish(site);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(outside), "keep me");
    for (const char* link : { "media/a.mp3", "js/marvane.min.js", "js/jquery-1.12.4.min.js", "index.html" })
        EXPECT_FALSE(fs::is_symlink(site / link)) << link;
    EXPECT_EQ(ReadFile(site / "media/a.mp3"), "ID3 new");
    EXPECT_EQ(ReadFile(site / "js/marvane.min.js"), RuntimeScript());
}

// The order of the calls, as a recorder preloaded into the host sees them: no file is renamed
// into place before a sync made what was written to it durable, and its folder is synced after.
// A few files are synced each, many by a sync of their file system.
TEST_F(PublishTest, NoFileIsRenamedInBeforeItIsDurable)
{
    // The counts lie on either side of the limit that the last check uses.
    for (const int count : { 5, 40 }) {
        SCOPED_TRACE(count);
        // The folder and the log are both cleared, so the second pass does not see the files or
        // the calls of the first.
        fs::remove_all(site);
        std::vector<std::string> tracks;
        for (int i = 0; i < count; ++i)
            tracks.push_back(
                temp.Write("music/" + std::to_string(i) + ".mp3", std::string(5000, char('a' + i % 26))).string()
                + "|T|A|");
        SetTracks(tracks);
        const fs::path log = temp.path() / "calls.log";
        fs::remove(log);
        // A sanitized host takes a library preloaded before its runtime when told so.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        // The old value is kept so that it can be put back. The new option goes behind a colon
        // only when something stands before it: "a=1" becomes "a=1:verify_asan_link_order=0".
        const std::string options = sanitizer ? sanitizer : "";
        setenv("ASAN_OPTIONS", (options + (options.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
        // Set only now, after SetTracks has run its own host, so the log holds the calls of the
        // publishing alone.
        setenv("LD_PRELOAD", (BuildFolder() / "tests/sync_order_recorder.so").c_str(), 1);
        setenv("MARVANE_SYNC_LOG", log.c_str(), 1);
        const HostRun run = Publish(site);
        // The environment is restored before the assertion on the status. A failure there leaves
        // the test, and later tests would otherwise start their hosts with the recorder still
        // preloaded.
        unsetenv("LD_PRELOAD");
        unsetenv("MARVANE_SYNC_LOG");
        if (sanitizer)
            setenv("ASAN_OPTIONS", options.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
        ASSERT_EQ(run.status, 0) << run.err;

        std::vector<std::pair<std::string, std::string>> calls; // what, and the rest of the line
        std::istringstream lines(ReadFile(log));
        // The first space ends the name of the call: "rename /t/a /s/b" becomes "rename" and "/t/a
        // /s/b".
        for (std::string line; std::getline(lines, line);)
            calls.emplace_back(line.substr(0, line.find(' ')), line.substr(line.find(' ') + 1));
        std::vector<std::string> placed;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].first != "rename")
                continue;
            // The two paths are split at the first space, so the source must not contain one. The
            // + 1 below skips that space.
            const std::string from = calls[i].second.substr(0, calls[i].second.find(' '));
            const std::string to = calls[i].second.substr(from.size() + 1);
            if (!Contains(to, site.string()))
                continue;
            placed.push_back(fs::relative(to, site).string());
            // The last write before the rename is the one that counts, since a sync made earlier
            // would not cover it. 0 stands for none found.
            std::size_t written = 0;
            for (std::size_t j = 0; j < i; ++j)
                if (calls[j].first == "write" && calls[j].second == from)
                    written = j;
            ASSERT_GT(written, 0u) << "nothing was written to " << from;
            bool synced = false;
            // The search runs from after the last write to just before the rename. An fsync counts
            // only for this very file, while a syncfs covers every file on its file system.
            for (std::size_t j = written + 1; j < i && !synced; ++j)
                synced = calls[j].first == "syncfs" || (calls[j].first == "fsync" && calls[j].second == from);
            EXPECT_TRUE(synced) << to << " was renamed in before it was synced";
            bool folderSynced = false;
            // A rename changes the folder, and the new name is durable only once that folder is
            // synced, so this search starts after the rename.
            for (std::size_t j = i + 1; j < calls.size() && !folderSynced; ++j)
                folderSynced = calls[j].first == "fsync" && calls[j].second == fs::path(to).parent_path().string();
            EXPECT_TRUE(folderSynced) << "the folder of " << to << " was not synced after it came in";
        }
        std::sort(placed.begin(), placed.end());
        // Every file in the folder has to have come in by a rename; one written directly under its
        // final name would be missing from `placed`.
        EXPECT_EQ(placed, FilesBelow(site));
        const bool wholeSystem
            = std::any_of(calls.begin(), calls.end(), [](const auto& call) { return call.first == "syncfs"; });
        // With 5 tracks the round has 6 files and they are synced one by one; with 40 it has 41
        // and one sync of the file system does for them.
        EXPECT_EQ(wholeSystem, count > 8) << "the tracks and the runtime script are one round";
    }
}

TEST_F(PublishTest, KilledAtAnyMomentItLeavesNoFileHalfWritten)
{
    std::vector<std::string> tracks;
    std::map<std::string, std::string> content; // of each published file
    for (int i = 0; i < 300; ++i) {
        const std::string name = std::to_string(i) + ".mp3";
        // Lengths run from 16384 to 16683 bytes and the letters take turns, so a file that was cut
        // short or mixed up with its neighbour differs from what is expected.
        content["media/" + name] = std::string(16 * 1024 + i, char('a' + i % 26));
        tracks.push_back(temp.Write("music/" + name, content["media/" + name]).string() + "|T|A|");
    }
    content["js/marvane.min.js"] = RuntimeScript();
    SetTracks(tracks);
    const std::string marvane = (BuildFolder() / "marvane").string();
    std::vector<char*> argv;
    std::vector<std::string> words = { marvane, "publish", doc.string(), "--out", site.string() };
    // argv points into the strings of `words`, so these have to stay unchanged for as long as
    // `start` is used. The null after them ends the list, as posix_spawn requires.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Spawns the host directly and not through RunHost, because the test needs the process id to
    // kill it in the middle of its work. Both output streams go to /dev/null.
    auto start = [&] {
        pid_t child = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return child;
    };
    // What is at a published name is whole: a temporary file beside it may be left.
    auto expectWhole = [&](const std::string& when) {
        // A host killed early may not have made the folder yet. That is a valid outcome, and
        // FilesBelow would throw on it.
        if (!fs::exists(site))
            return;
        for (const std::string& file : FilesBelow(site)) {
            if (fs::path(file).filename().string().front() == '.')
                continue;
            if (file == "index.html") {
                // The test holds no expected bytes for the page, so the closing tag with its line
                // end stands for a page that is complete.
                EXPECT_TRUE(Contains(ReadFile(site / file), "</html>\r\n")) << when;
            } else if (content.count(file)) {
                EXPECT_EQ(ReadFile(site / file), content[file]) << file << " " << when;
            }
        }
    };
    // How long a whole run takes, so that the moments fall within one.
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(start(), &status, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    // The fixed seed gives the same numbers on every run of the test, while the moments themselves
    // scale with the time just measured.
    std::mt19937 random(21);
    for (int round = 0; round < 12; ++round) {
        // Each round starts without the folder, so whole files from an earlier round cannot hide a
        // broken one.
        fs::remove_all(site);
        // The remainder of a division by whole + 1 covers 0 up to the full time, both included,
        // and the + 1 keeps the divisor from being 0.
        const auto moment = std::chrono::microseconds(random() % std::uint64_t(whole.count() + 1));
        const pid_t child = start();
        // The child may have ended by itself when the sleep is over. Until waitpid collects it,
        // its id is not given to another process, so the signal cannot reach a stranger.
        std::this_thread::sleep_for(moment);
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        expectWhole("after a kill at " + std::to_string(moment.count()) + " us");
    }
    // Publishes over what the last killed run left, without clearing the folder first. The check
    // on leading dots below therefore also shows that old temporary files are removed.
    const HostRun run = Publish(site);
    ASSERT_EQ(run.status, 0) << run.err;
    expectWhole("after a whole run");
    for (const std::string& file : FilesBelow(site))
        EXPECT_NE(fs::path(file).filename().string().front(), '.') << file << " was left";
    // The map holds 300 tracks and the runtime script, so 301 + 2 = 303 files are expected.
    EXPECT_EQ(FilesBelow(site).size(), content.size() + 2) << "the page and jQuery too";
}

TEST_F(PublishTest, MissingTrackFilesAreWarnedAbout)
{
    const fs::path audio = temp.Write("music/a.mp3", "ID3");
    const std::string missing = (temp.path() / "music/gone.mp3").string();
    // The first entry's fourth field names the missing file, and the second entry is a web
    // address, which is not looked for on disk. Exactly one warning has to come, and the status
    // stays 0.
    SetTracks({ audio.string() + "|A|B|" + missing, "https://example.com/x.mp3|T|A|" });
    const HostRun run = Publish(site);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
        "marvane: warning: the track file " + missing + " of " + doc.string()
            + " does not exist; it is not published\n");
    EXPECT_EQ(run.out, (site / "index.html").string() + "\n");
}

TEST_F(PublishTest, ManyMissingTrackFilesAreNamedUpToTwentyAndCounted)
{
    std::vector<std::string> tracks;
    std::string named;
    for (int i = 1; i <= 25; ++i) {
        const std::string missing = (temp.path() / ("music/gone" + std::to_string(i) + ".mp3")).string();
        tracks.push_back(missing + "|T|A|");
        if (i <= 20)
            named += "marvane: warning: the track file " + missing + " of " + doc.string()
                + " does not exist; it is not published\n";
    }
    tracks.push_back(tracks.front()); // named again, counted once
    SetTracks(tracks);
    const HostRun run = Publish(site);
    EXPECT_EQ(run.status, 0);
    // The playlist has 26 entries but names 25 different files: 20 are written out and 25 - 20 = 5
    // are left to count.
    EXPECT_EQ(run.err, named + "marvane: warning: ... and 5 more track files do not exist\n");
}

TEST_F(PublishTest, AFifoAmongTheTracksIsNotWaitedOn)
{
    const fs::path fifo = temp.path() / "music/stream.mp3";
    fs::create_directories(fifo.parent_path());
    // Nobody ever writes into this FIFO, so a host that simply opened it to read would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SetTracks({ fifo.string() + "|A|B|" });
    const HostRun run = Publish(site);
    EXPECT_EQ(run.status, 1);
    // The message is nested: the file that could not be written comes first, then the source that
    // could not be read and why.
    EXPECT_TRUE(Contains(run.err,
        "cannot write " + (site / "media/stream.mp3").string() + ": cannot read " + fifo.string()
            + ": it is a FIFO, not a regular file"))
        << run.err;
}

TEST_F(PublishTest, FilesThatWouldOverwriteEachOtherAreRefusedBeforeAnythingIsWritten)
{
    // The first three files carry the names of things that publishing writes itself: the page,
    // jQuery and the runtime script.
    const std::string page = temp.Write("a/index.html", "x").string();
    const std::string jquery = temp.Write("a/jquery-1.12.4.min.js", "x").string();
    const std::string script = temp.Write("a/marvane.min.js", "x").string();
    const std::string first = temp.Write("a/song.mp3", "a").string();
    const std::string second = temp.Write("b/song.mp3", "b").string();
    const std::string named = temp.Write("b/player.mvn", "x").string();
    const std::string cover = temp.Write("b/cover.png", "x").string();
    const struct {
        std::string track;
        std::string out; // below the temporary folder
        std::string clash;
    } cases[] = {
        { page + "|T|A|", "site",
            "the page and the track file " + page + " of " + doc.string() + " would both be written as "
                + (site / "index.html").string() },
        { jquery + "|T|A|", "site", "jQuery and the track file " + jquery },
        { "https://example.com/a.mp3|T|A|" + script, "site", "the track file " + script },
        // Published beside the document, a track named like it would replace it.
        { named + "|T|A|", "",
            "the track file " + named + " of " + doc.string() + " would overwrite the document " + doc.string() },
        { first + "|T|A|" + cover, "site",
            "the track file " + first + " of " + doc.string() + " and the track file " + second + " of " + doc.string()
                + " would both be written as " + (site / "media/song.mp3").string() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        // The second song is added in each case, but it takes part in the clash only in the last
        // one, where a/song.mp3 and b/song.mp3 would both become media/song.mp3.
        SetTracks({ c.track, second + "|Two|A|" });
        // An empty `out` leaves the temporary folder itself, so the page would go beside the
        // document.
        const fs::path out = temp.path() / c.out;
        const HostRun run = Publish(out);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, "nothing published, since files would overwrite each other:\n  " + c.clash))
            << run.err;
        // Looks in both places where a page could have gone: the site folder and, for the case
        // beside the document, the temporary folder.
        EXPECT_FALSE(fs::exists(site));
        EXPECT_FALSE(fs::exists(temp.path() / "index.html"));
    }
    EXPECT_EQ(ReadFile(named), "x");
}

// Names that differ only in lone surrogates are one name on disk, where each becomes U+FFFD.
TEST_F(PublishTest, NamesThatAreOneOnDiskClash)
{
    // These three bytes are U+FFFD in UTF-8, so both files exist on disk under the name that the
    // tracks below are turned into.
    const std::string replaced = "x\xEF\xBF\xBD.mp3";
    temp.Write("a/" + replaced, "a");
    temp.Write("b/" + replaced, "b");
    // The document is built and stored in this process because a lone surrogate has no valid UTF-8
    // form and so could not be given as an argument to `set`.
    ExtensionSettings object;
    object.m_tracks.RemoveAll();
    // D800 and DBFF are both high surrogates with no low one after them. The two names differ in
    // memory and become the same only when they are converted.
    object.m_tracks.Add(Text((temp.path() / "a/x").string()) + u"\xD800.mp3|T|A|");
    object.m_tracks.Add(Text((temp.path() / "b/x").string()) + u"\xDBFF.mp3|T|A|");
    const Bytes bytes = StoreObject(object);
    // Replaces the document from SetUp. The stream is a temporary that closes at the end of this
    // statement, so the bytes are in the file before the host reads it.
    std::ofstream(doc, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const HostRun run = Publish(site);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, " would both be written as " + (site / "media" / replaced).string())) << run.err;
    EXPECT_FALSE(fs::exists(site));
}

TEST_F(PublishTest, FilesWhereOthersNeedAFolderAreRefusedBeforeAnythingIsWritten)
{
    const std::string audio = temp.Write("music/a.mp3", "a").string();
    // A track without an extension is published at the top of the site, so files called media and
    // js land exactly where the folders of those names are needed.
    const std::string media = temp.Write("music/media", "a file named like a folder").string();
    const std::string js = temp.Write("music/js", "another").string();
    auto track = [this](const std::string& file) { return "the track file " + file + " of " + doc.string(); };
    // The first two cases hold the same tracks in both orders: the message has to name the file
    // that needs the folder first, whichever is listed first.
    const struct {
        std::vector<std::string> tracks;
        std::string folders;
        std::string clash;
    } cases[] = {
        { { audio, media }, "",
            track(audio) + " needs the folder " + (site / "media").string() + ", where " + track(media)
                + " would be written" },
        { { media, audio }, "",
            track(audio) + " needs the folder " + (site / "media").string() + ", where " + track(media)
                + " would be written" },
        { { js }, "",
            "jQuery needs the folder " + (site / "js").string() + ", where " + track(js) + " would be written" },
        { { audio }, "mp3|index.html",
            track(audio) + " needs the folder " + (site / "index.html").string()
                + ", where the page would be written" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clash);
        std::vector<std::string> entries;
        for (const std::string& file : c.tracks)
            entries.push_back(file + "|T|A|");
        SetTracks(entries);
        std::vector<std::string> args = { "publish", doc.string(), "--out", site.string() };
        // Only the last case sets folders: it sends mp3 files into one named index.html, which is
        // the name of the page. The others keep the default folders.
        if (!c.folders.empty())
            args.insert(args.end(), { "--publish-folders", c.folders });
        const HostRun run = Marvane(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "marvane: nothing published, since files would overwrite each other:\n  " + c.clash + "\n");
        EXPECT_FALSE(fs::exists(site));
    }
}

TEST_F(PublishTest, PublishSubFoldersAreRelativeNamesInsideTheOutputFolder)
{
    const std::string audio = temp.Write("music/a.mp3", "a").string();
    SetTracks({ audio + "|T|A|" });
    // Each name is absolute or climbs out: "a/../../escaped" goes down one level and up two. The
    // form with backslashes is refused as well, although on Linux a backslash is an ordinary
    // character in a file name.
    for (const std::string sub : { "../escaped", "/absolute", "a/../../escaped", "a\\..\\..\\escaped", ".." }) {
        SCOPED_TRACE(sub);
        const HostRun run
            = Marvane({ "publish", doc.string(), "--out", site.string(), "--publish-folders", "js|js,mp3|" + sub });
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err,
            "marvane: the publish sub-folder '" + sub + "' of 'mp3|" + sub
                + "' is not a relative name inside the publish folder\n");
        EXPECT_FALSE(fs::exists(site));
        // This is where "../escaped", taken from the site folder, would have ended up.
        EXPECT_FALSE(fs::exists(temp.path() / "escaped"));
    }
    // "..x" is an ordinary name that merely begins with two dots, and "./" stays in place. The
    // check therefore has to compare whole parts of the path and not search for dots.
    const HostRun inside
        = Marvane({ "publish", doc.string(), "--out", site.string(), "--publish-folders", "js|js,mp3|./deep/er/..x" });
    ASSERT_EQ(inside.status, 0) << inside.err;
    EXPECT_EQ(ReadFile(site / "deep/er/..x/a.mp3"), "a");
}

TEST_F(PublishTest, AnOutputFolderNotInUtf8IsRefused)
{
    SetTracks({ temp.Write("music/a.mp3", "a").string() + "|T|A|" });
    // The byte FF never occurs in UTF-8, yet Linux accepts it in a file name.
    const fs::path out = temp.path() / "site\xff";
    const HostRun run = Publish(out);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "marvane: cannot publish as " + (out / "index.html").string() + ": the path is not UTF-8\n");
    // Lists the whole temporary folder, so a page written under some converted name would show up
    // too.
    EXPECT_EQ(FilesBelow(temp.path()), (std::vector<std::string> { "music/a.mp3", "player.mvn" }));
}

TEST_F(PublishTest, OneFileUsedTwiceIsPublishedOnce)
{
    const std::string audio = temp.Write("music/a.mp3", "ID3").string();
    fs::create_symlink(temp.path() / "music", temp.path() / "linked");
    // And a link of another name that leads to it.
    const fs::path other = temp.path() / "other/a.mp3";
    fs::create_directories(other.parent_path());
    fs::create_symlink(audio, other);
    // Four entries reach one file by three paths: directly, through a linked folder and through a
    // link to the file. Taken for different files they would clash at media/a.mp3 and be refused
    // with status 2.
    SetTracks({ audio + "|One|A|", (temp.path() / "linked/a.mp3").string() + "|Two|A|", audio + "|Three|A|",
        other.string() + "|Four|A|" });
    const HostRun run = Publish(site);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(site / "media/a.mp3"), "ID3");
}

// Every folder and file below `folder`, sorted: folders as "path/", files with their size and a
// digest of their bytes.
std::string TreeOf(const fs::path& folder)
{
    std::vector<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = fs::relative(entry.path(), folder).string();
        // A folder gets a line of its own, so an empty one is seen as well.
        if (entry.is_directory()) {
            lines.push_back(path + "/");
            continue;
        }
        // Each byte is mixed in and the result multiplied in unsigned 64-bit arithmetic, which
        // wraps around by definition, so the order of the bytes matters. The cast to unsigned char
        // keeps bytes above 127 from being sign-extended where char is signed.
        std::uint64_t digest = 14695981039346656037u;
        for (const char ch : ReadFile(entry.path()))
            digest = (digest ^ static_cast<unsigned char>(ch)) * 1099511628211u;
        lines.push_back(path + " " + std::to_string(entry.file_size()) + " " + std::to_string(digest));
    }
    std::sort(lines.begin(), lines.end());
    std::string tree;
    for (const std::string& line : lines)
        tree += line + "\n";
    return tree;
}

// Local files of every kind, web addresses and missing files, published into a fresh folder and
// into a deep one under a root of its own: the same folders, empty ones included, and the same
// files as always.
TEST_F(PublishTest, ThePublishedTreeIsWhatItAlwaysWas)
{
    // The content is made from the name, so each file has bytes of its own and one published under
    // the wrong name changes the digest.
    auto file = [this](const std::string& name) { return temp.Write("in/" + name, "bytes of " + name).string(); };
    const std::string missing = (temp.path() / "in/missing").string();
    // The entries mix upper and lower case extensions, a file with none, one with an unlisted
    // kind, an entry of empty fields, and One.MP3 used once as the audio and once in the fourth
    // field of another track.
    SetTracks({ file("music/One.MP3") + "|One|A|" + file("covers/one.jpg"),
        file("music/two.wav") + "|Two|B|https://example.com/two.png",
        "https://example.com/three.mp3|Three|C|" + file("covers/three.PNG"),
        missing + "/four.ogg|Four|D|" + missing + "/four.jpg", file("music/five") + "|Five|E|",
        file("music/six.xyz") + "|Six|F|" + file("covers/six.gif"),
        file("music/seven.mp3") + "|Seven|G|" + file("music/One.MP3"),
        file("music/sub/eight.m4a") + "|Eight|H|" + file("covers/eight.webp"), "|||",
        missing + "/nine.flac|Nine|I|" + missing + "/nine.bmp" });
    // images and IMAGES differ only in case and have to stay two folders on a file system that
    // tells them apart. ogg, flac and bmp belong to missing files alone, so the golden text also
    // records what becomes of their folders.
    const std::string folders = "js|Scripts,mp3|media,m4a|media,wav|Audio,ogg|lost,jpg|images,png|IMAGES,"
                                "gif|images/gif,webp|images,flac|other/deep/er,bmp|";
    const fs::path deep = temp.path() / "out/pages/a/b/";
    const fs::path root = temp.path() / "out/";
    const HostRun fresh = Marvane({ "publish", doc.string(), "--out", site.string(), "--publish-folders", folders });
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    const HostRun rooted = Marvane({ "publish", doc.string(), "--out", deep.string(), "--root", root.string(),
        "--shared", "../", "--publish-folders", folders });
    EXPECT_EQ(rooted.status, 0) << rooted.err;
    // The second tree is listed from `out` and not from the deep page folder, so files placed
    // elsewhere below the root are compared too.
    ExpectGolden("published_tree.txt", "site:\n" + TreeOf(site) + "out:\n" + TreeOf(temp.path() / "out"));
}

} // namespace
