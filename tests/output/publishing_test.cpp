/*
 * Publishes into temporary folders with CQuorvelExtension and looks at the files, folders and
 * system calls that result. The program defines its own mkdir, fsync, rename and renameat2, which
 * note the call in globals and then ask the kernel directly. These globals outlive a test, so a
 * test that reads one resets it just before CopyFiles. The tests ahead of the fixture need no disk
 * and cover addresses, file names, sub-folders and the asset list.
 */
#include "output/publishing.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/quorvel_extension.h"
#include "platform/base/code_page.h"
#include "res/runtime_script.h"
#include "tests/support/golden.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

// Every mkdir of the program is counted, and the folders it makes and the folders it syncs are
// noted in order, and the files it renames into place (one for each file written) counted: the
// platform layer is linked into it.
int g_mkdirCalls = 0;
// Raised by both rename and renameat2, so the total holds whichever of the two is called.
int g_renames = 0;
std::vector<std::pair<char, std::string>> g_folderCalls; // 'm' made, 's' synced; the folder's path

// Stands in for the C library's function throughout the program. It goes through syscall because a
// call of mkdir here would come back to itself. A failed attempt is counted too, but only a folder
// really made is noted.
extern "C" int mkdir(const char* path, mode_t mode)
{
    ++g_mkdirCalls;
    const int made = int(::syscall(SYS_mkdirat, AT_FDCWD, path, mode));
    // The path is made absolute and normal, so that it can be compared with the paths that fsync
    // notes. After a failure nothing runs before the return, so errno reaches the caller
    // unchanged.
    if (made == 0)
        g_folderCalls.emplace_back('m', fs::absolute(path).lexically_normal().string());
    return made;
}

extern "C" int fsync(int fd)
{
    // fsync gets only a number, so the folder's path is read back from the link that /proc/self/fd
    // holds for it. Files are synced like folders but leave no note.
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
        g_folderCalls.emplace_back('s', fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string());
    return int(::syscall(SYS_fsync, fd));
}

// Without flags the system call acts as rename does and replaces an existing target. The count
// goes up before the call, so a failed one counts as well.
extern "C" int rename(const char* from, const char* to)
{
    ++g_renames;
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    ++g_renames;
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

namespace {

// Makes the entries, each an extension and a folder such as mp3|media, the object's whole list of
// publish folders. Without entries the list is set to an empty one.
void SetFolders(CQuorvelExtension& o, std::initializer_list<const char16_t*> entries)
{
    CStringArray folders;
    for (const char16_t* entry : entries)
        folders.Add(entry);
    o.SetPublishFolders(folders);
}

TEST(Publishing, UrlsAndFileNames)
{
    EXPECT_TRUE(IsUrl(u"https://example.com/a.mp3"));
    EXPECT_TRUE(IsUrl(u"HTTP://EXAMPLE.COM"));
    EXPECT_TRUE(IsUrl(u"see http:"));
    EXPECT_FALSE(IsUrl(u"C:\\Music\\httpd.mp3"));
    EXPECT_FALSE(IsUrl(u""));
    // "http:" or "https:" anywhere, in any case, found from each ':'.
    for (const char16_t* url : { u"hTtPs:", u"a:b:http:", u":https:x", u"ftp:/x/https://y" })
        EXPECT_TRUE(IsUrl(url)) << ToUtf8(url);
    // The scheme must stand right before the colon, so httpx: is no address, and neither is http
    // with a no-break space before the colon.
    for (const char16_t* path : { u"http", u"ttp:", u"httpx:", u"htt:p", u":", u"http\u00a0:", u"h\u0128ttp:" })
        EXPECT_FALSE(IsUrl(path)) << ToUtf8(path);
    EXPECT_EQ(FileNameFromPath(u"C:\\Music\\Song.MP3"), u"Song.MP3");
    EXPECT_EQ(FileNameFromPath(u"/home/me/Music/song.mp3"), u"song.mp3");
    EXPECT_EQ(FileNameFromPath(u"song.mp3"), u"song.mp3");
    // A path that ends with a separator has an empty file name.
    EXPECT_EQ(FileNameFromPath(u"folder\\"), u"");
}

TEST(Publishing, SubFolderOfAnExtensionLastMatchWinsInLowerCase)
{
    struct Case {
        std::initializer_list<const char16_t*> folders;
        const char16_t* path;
        const char16_t* sub;
    };
    // A later entry overrides an earlier one: after mp3|Audio, MP3|Music gives music, and a final
    // mp3 without a folder takes the sub-folder away again. Only a dot in the file name starts an
    // extension, so My.mp3/Track has none.
    const Case cases[] = {
        {{}, u"a.mp3", u""},
        {{u"mp3|Audio", u"MP3|Music"}, u"a.mp3", u"music"},
        {{u"mp3|Audio", u"MP3|Music", u"mp3"}, u"a.mp3", u""},
        {{u"mp3|media"}, u"C:\\Music\\Song.MP3", u"media"},
        {{u"mp3|media"}, u"C:\\Music\\Track", u""},
        {{u"mp3|media"}, u"C:\\My.Music\\Track", u""},
        {{u"mp3|media"}, u"/home/me/My.mp3/Track", u""},
        {{u"mp3|media"}, u"a.tar.mp3", u"media"},
        {{u"js|Scripts"}, u"x.js", u"scripts"},
        // A name that ends with a "." has an empty extension, which an entry without one names.
        {{u"|Plain", u"mp3|media"}, u"song.", u"plain"},
        {{u"|Plain", u"mp3|media"}, u"song", u""},
    };
    for (const auto& c : cases) {
        CQuorvelExtension o;
        SetFolders(o, c.folders);
        EXPECT_EQ(o.GetPublishSubFolder(c.path), c.sub) << Utf8(c.path);
    }
}

TEST(Publishing, AssetsAreTheAudioFieldsOfEveryEntry)
{
    CQuorvelExtension o;
    o.m_tracks.RemoveAll();
    o.m_tracks.Add(u"old.mp3|T|A|img.jpg");
    o.m_tracks.Add(u"old.mp3");
    o.m_tracks.Add(u"a|b|c|d|e");
    EXPECT_EQ(o.GetAssetCount(), 3);
    EXPECT_EQ(o.GetAssetFileName(0), u"old.mp3");
    // Setting the audio field writes the entry back with exactly four fields. A bare old.mp3
    // becomes new.mp3|||, and the fifth field of the third entry is dropped.
    o.SetAssetFileName(0, u"new.mp3");
    o.SetAssetFileName(1, u"new.mp3");
    o.SetAssetFileName(2, u"z");
    EXPECT_EQ(o.m_tracks[0], u"new.mp3|T|A|img.jpg");
    EXPECT_EQ(o.m_tracks[1], u"new.mp3|||");
    EXPECT_EQ(o.m_tracks[2], u"z|b|c|d");
    // Every entry is an asset, also beyond the six the markup shows.
    for (int i = 3; i < 8; ++i)
        o.m_tracks.Add(Text("track" + std::to_string(i) + ".mp3|T|A|"));
    EXPECT_EQ(o.GetAssetCount(), 8);
    EXPECT_EQ(o.GetAssetFileName(7), u"track7.mp3");
    // Cut back to three entries, so that 3 is the first index past the end.
    o.m_tracks.SetSize(3);
    // Outside the playlist: nothing to report, nothing changed.
    EXPECT_EQ(o.GetAssetFileName(3), u"");
    EXPECT_EQ(o.GetAssetFileName(-1), u"");
    o.SetAssetFileName(3, u"x");
    o.SetAssetFileName(-1, u"x");
    EXPECT_EQ(o.GetAssetCount(), 3);
}

// The test framework makes a new fixture for each test, so no track, setting or folder carries
// over. temp is declared first and therefore destroyed last, after the object that works in it.
class CopyFilesTest : public ::testing::Test {
protected:
    TempFolder temp;
    CQuorvelExtension o;

    // Writes a small file under source/ and returns its path. The content names the file, so a
    // copy that got the wrong data can be told from the right one.
    CString Source(const std::string& name)
    {
        return Text(temp.Write("source/" + name, "data of " + name).string());
    }
};

TEST_F(CopyFilesTest, LocalFilesGoUnderTheRootAndTheScriptUnderThePage)
{
    SetFolders(o, {u"js|Scripts", u"mp3|media", u"jpg|images"});
    o.m_tracks.RemoveAll();
    // Eight tracks are more than the markup has faces for; their files must be copied all the
    // same.
    for (int i = 1; i <= 8; ++i)
        o.m_tracks.Add(Source("Song" + std::to_string(i) + ".MP3") + u"|T|A|" + Source("cover" + std::to_string(i) + ".jpg"));
    // Addresses and empty fields name no file to copy, so this entry and the next add nothing.
    o.m_tracks.Add(u"https://example.com/remote.mp3|T|A|https://example.com/c.jpg");
    o.m_tracks.Add(u"|||");
    const fs::path root = temp.path() / "Out";
    const fs::path page = root / "Pages";
    o.SetRootFolder(Text(root.string() + "/"));
    EXPECT_EQ(o.CopyFiles(Text(page.string() + "/"), u""), 1);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(ReadFile(root / "media" / ("Song" + std::to_string(i) + ".MP3")), "data of Song" + std::to_string(i) + ".MP3");
        EXPECT_TRUE(fs::exists(root / "images" / ("cover" + std::to_string(i) + ".jpg")));
    }
    EXPECT_FALSE(fs::exists(root / "media" / "remote.mp3"));
    // The host's folders keep their letter case; what the extension adds is lower case.
    EXPECT_EQ(ReadFile(page / "scripts" / "marvane.min.js"),
              std::string(reinterpret_cast<const char*>(kRuntimeScript), kRuntimeScriptSize));
}

TEST_F(CopyFilesTest, WithoutFoldersEverythingLandsInThePageFolder)
{
    o.m_tracks.RemoveAll();
    o.m_tracks.Add(Source("a.mp3") + u"|||");
    // Neither file exists, yet the publish must go on to the script.
    o.m_tracks.Add(u"missing.mp3|T|A|also-missing.jpg");
    const fs::path page = temp.path() / "site";
    fs::create_directories(page);
    EXPECT_EQ(o.CopyFiles(Text(page.string() + "/"), u""), 1);
    EXPECT_TRUE(fs::exists(page / "a.mp3"));
    EXPECT_TRUE(fs::exists(page / "marvane.min.js"));
    // Two entries are a.mp3 and the script, so the missing files left nothing behind, not even an
    // empty file.
    EXPECT_EQ(std::distance(fs::directory_iterator(page), fs::directory_iterator()), 2);
}

TEST_F(CopyFilesTest, BackslashPathsAreFoldersToo)
{
    SetFolders(o, {u"js|js", u"mp3|media"});
    o.m_tracks.RemoveAll();
    CString source = Source("b.mp3");
    source.Replace(u"/", u"\\");
    o.m_tracks.Add(source + u"|||");
    CString page = Text((temp.path() / "win").string() + "\\");
    // Now the page folder and the source path contain backslashes only, yet they must lead to the
    // same places on disk as with slashes.
    page.Replace(u"/", u"\\");
    o.CopyFiles(page, u"");
    EXPECT_TRUE(fs::exists(temp.path() / "win" / "media" / "b.mp3"));
    EXPECT_TRUE(fs::exists(temp.path() / "win" / "js" / "marvane.min.js"));
}

TEST_F(CopyFilesTest, FailuresAreRecordedAndTheWalkGoesOn)
{
    SetFolders(o, { u"js|js", u"mp3|media", u"jpg|images" });
    o.m_tracks.RemoveAll();
    const CString missing = Text((temp.path() / "source/missing.mp3").string());
    o.m_tracks.Add(Source("c.mp3") + u"|T|A|" + Source("c.jpg"));
    o.m_tracks.Add(missing + u"|T|A|");
    o.m_tracks.Add(Source("d.mp3") + u"|||");
    const fs::path site = temp.path() / "site";
    // A plain file takes the name of the media folder, so that folder cannot be made and both mp3
    // copies fail, while images and js are not affected.
    temp.Write("site/media", "a file where a folder should be");
    // The result is 1 although copies fail, so a caller learns of failures only through
    // GetCopyFailures.
    EXPECT_EQ(o.CopyFiles(Text(site.string() + "/"), u""), 1);
    CStringArray unwritten, reasons;
    // Holds positions in the copy list, not track numbers: missing.mp3 belongs to track 1 but
    // stands at position 2.
    CUIntArray missingFiles;
    o.GetCopyFailures(unwritten, reasons, missingFiles);
    ASSERT_EQ(unwritten.GetSize(), 2);
    // The destination is reported as it was put together, with a backslash between sub-folder and
    // file name, and not in the form used on disk.
    EXPECT_EQ(unwritten[0], Text(site.string() + "/media\\c.mp3"));
    EXPECT_EQ(unwritten[1], Text(site.string() + "/media\\d.mp3"));
    EXPECT_EQ(reasons[0], u"Not a directory");
    ASSERT_EQ(missingFiles.GetSize(), 1);
    EXPECT_EQ(missingFiles[0], 2u) << "after c.mp3 and c.jpg in the copy list";
    EXPECT_TRUE(fs::exists(site / "images/c.jpg"));
    EXPECT_TRUE(fs::exists(site / "js/marvane.min.js"));

    // Each publish reports only its own failures.
    fs::remove(site / "media");
    // With the blocking file gone and the missing track turned into an address, nothing is left to
    // fail.
    o.m_tracks.SetAt(1, u"https://example.com/e.mp3|||");
    EXPECT_EQ(o.CopyFiles(Text(site.string() + "/"), u""), 1);
    // The arrays still hold the results of the first publish, so finding them empty shows that the
    // call clears them.
    o.GetCopyFailures(unwritten, reasons, missingFiles);
    EXPECT_TRUE(unwritten.IsEmpty());
    EXPECT_TRUE(reasons.IsEmpty());
    EXPECT_TRUE(missingFiles.IsEmpty());
}

TEST_F(CopyFilesTest, TheCopyListNamesEveryFileWithoutWritingAny)
{
    SetFolders(o, { u"js|Scripts", u"mp3|media" });
    o.m_tracks.RemoveAll();
    o.m_tracks.Add(u"/music/a.mp3|T|A|/covers/a.png");
    // The fields are judged one by one: the audio is an address and is left out, while the local
    // cover of the same track is listed.
    o.m_tracks.Add(u"https://example.com/b.mp3|T|A|C:\\Covers\\b.jpg");
    o.m_tracks.Add(u"|||");
    o.SetRootFolder(Text((temp.path() / "root").string() + "/"));
    const CString page = Text((temp.path() / "page").string() + "/");
    CStringArray sources, destinations;
    o.GetCopyList(page, sources, destinations);
    const CString root = Text((temp.path() / "root").string() + "/");
    // Tracks and covers go under the root, in playlist order. The script comes last, under the
    // page folder, and its source is empty because its bytes come from the program and not from a
    // file.
    const std::vector<std::pair<CString, CString>> expected = {
        { u"/music/a.mp3", root + u"media\\a.mp3" },
        { u"/covers/a.png", root + u"a.png" },
        { u"C:\\Covers\\b.jpg", root + u"b.jpg" },
        { u"", Text((temp.path() / "page").string()) + u"/scripts\\marvane.min.js" },
    };
    ASSERT_EQ(sources.GetSize(), int(expected.size()));
    for (int i = 0; i < sources.GetSize(); ++i) {
        EXPECT_EQ(sources[i], expected[i].first);
        EXPECT_EQ(destinations[i], expected[i].second);
    }
    // Checks that the root and the page folder were not made either.
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(CopyFilesTest, AFileNamedByManyTracksIsCopiedOnce)
{
    SetFolders(o, { u"js|js", u"mp3|media", u"jpg|images" });
    o.m_tracks.RemoveAll();
    const CString files[] = { Source("a.mp3"), Source("b.mp3"), Source("c.mp3") };
    const CString cover = Source("cover.jpg");
    const CString missing = Text((temp.path() / "source/missing.mp3").string());
    // Seventy tracks take three audio files in turn and share one cover, which makes 140 fields
    // but four different files.
    for (int i = 0; i < 70; ++i)
        o.m_tracks.Add(files[i % 3] + u"|T|A|" + cover);
    o.m_tracks.Add(missing + u"|||" + missing);
    o.m_tracks.Add(missing + u"|||");
    // Reset after the source files are written, so that only what CopyFiles renames is counted.
    g_renames = 0;
    o.CopyFiles(Text((temp.path() / "site").string() + "/"), u"");
    EXPECT_EQ(g_renames, 3 + 1 + 1) << "the three tracks, the cover and the runtime script";
    CStringArray unwritten, reasons, sources, destinations;
    CUIntArray missingFiles;
    o.GetCopyFailures(unwritten, reasons, missingFiles);
    EXPECT_TRUE(unwritten.IsEmpty());
    o.GetCopyList(Text((temp.path() / "site").string() + "/"), sources, destinations);
    // The missing file stands in three fields, yet it has one entry in the list and is reported
    // once.
    EXPECT_EQ(sources.GetSize(), 3 + 1 + 1 + 1) << "and the missing file";
    ASSERT_EQ(missingFiles.GetSize(), 1);
    EXPECT_EQ(sources[int(missingFiles[0])], missing);
}

// Folder texts with doubled separators, backslashes and "..", in the root, the page folder and
// the sub-folders: the same folders as always are made, also for files that are missing.
TEST_F(CopyFilesTest, FolderChainsOfOddFolderTextsAreMadeAsAlways)
{
    SetFolders(o, { u"js|code//js", u"mp3|Media\\Audio", u"jpg|../up", u"png|a/./b", u"ogg|lost/", u"gif|" });
    o.m_tracks.RemoveAll();
    const CString missing = Text((temp.path() / "source/gone").string());
    o.m_tracks.Add(Source("a.mp3") + u"|T|A|" + Source("a.jpg"));
    o.m_tracks.Add(Source("b.png") + u"|T|A|" + missing + u".ogg");
    o.m_tracks.Add(missing + u".mp3|T|A|" + Source("c.gif"));
    CString root = Text((temp.path() / "x//y/../z").string() + "\\");
    o.SetRootFolder(root);
    o.CopyFiles(Text((temp.path() / "page\\deep//").string()), u"");
    std::vector<std::string> tree;
    // Folders get a slash at the end, so that the listing tells a folder from a file of the same
    // name.
    for (const auto& entry : fs::recursive_directory_iterator(temp.path()))
        tree.push_back(fs::relative(entry.path(), temp.path()).string() + (entry.is_directory() ? "/" : ""));
    // The iterator gives entries in no fixed order, so they are sorted before the comparison.
    std::sort(tree.begin(), tree.end());
    std::string listing;
    for (const std::string& line : tree)
        listing += line + "\n";
    ExpectGolden("folder_chains.txt", listing);
}

// Every folder a publish makes is made by one mkdir call, and none is tried twice.
TEST_F(CopyFilesTest, OnlyTheFoldersToMakeAreMade)
{
    SetFolders(o, { u"js|js", u"mp3|media", u"jpg|images" });
    o.m_tracks.RemoveAll();
    const CString missing = Text((temp.path() / "nowhere/gone").string());
    // None of the covers exists, yet their images folder is made and is part of the count below.
    for (int i = 0; i < 20; ++i)
        o.m_tracks.Add(Source("t" + std::to_string(i) + ".mp3") + u"|T|A|" + missing + Text(std::to_string(i)) + u".jpg");
    const CString site = Text((temp.path() / "a/b/c/site").string() + "/");
    g_mkdirCalls = 0;
    o.CopyFiles(site, u"");
    // a, b, c, site, and in it media, images and js.
    EXPECT_EQ(g_mkdirCalls, 7);
    // Below a lie the six folders b, c, site, media, images and js, the twenty tracks and the
    // script.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(temp.path() / "a"), fs::recursive_directory_iterator()),
        6 + 20 + 1);
    g_mkdirCalls = 0;
    o.CopyFiles(site, u"");
    // A call for a folder that is already there would be counted although it fails, so 0 means
    // that none was even tried.
    EXPECT_EQ(g_mkdirCalls, 0) << "published again";
}

// A power loss after publishing cannot lose a folder it made: each is synced into its parent.
TEST_F(CopyFilesTest, EveryFolderItMakesIsSyncedIntoItsParent)
{
    SetFolders(o, { u"js|js", u"mp3|media/audio", u"jpg|images" });
    o.m_tracks.RemoveAll();
    o.m_tracks.Add(Source("a.mp3") + u"|T|A|" + Source("a.jpg"));
    // Cleared after Source has made its own folder, so that the notes are those of CopyFiles
    // alone.
    g_folderCalls.clear();
    o.CopyFiles(Text((temp.path() / "out/site").string() + "/"), u"");
    std::vector<std::string> made;
    for (std::size_t i = 0; i < g_folderCalls.size(); ++i) {
        if (g_folderCalls[i].first != 'm')
            continue;
        const std::string& folder = g_folderCalls[i].second;
        made.push_back(fs::relative(folder, temp.path()).string());
        const std::pair<char, std::string> parentSynced('s', fs::path(folder).parent_path().string());
        // The search starts at the note of the mkdir itself, so only a later sync of the parent
        // counts. One sync may serve several folders made before it.
        EXPECT_NE(std::find(g_folderCalls.begin() + std::ptrdiff_t(i), g_folderCalls.end(), parentSynced),
            g_folderCalls.end())
            << folder;
    }
    // Sorted because the order in which neighbouring folders are made does not matter here.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made,
        (std::vector<std::string> {
            "out", "out/site", "out/site/images", "out/site/js", "out/site/media", "out/site/media/audio" }));
}

TEST(Publishing, PrepareImagesFolderCreatesTheChainAndEndsWithASeparator)
{
    TempFolder temp;
    CQuorvelExtension o;
    SetFolders(o, {u"png|images"});
    // Returns only the sub-folder with its separator, not the whole path, while the full chain
    // a/b/images is made on disk.
    EXPECT_EQ(o.PrepareImagesFolder(Text((temp.path() / "a/b").string() + "/"), u"x.png"), u"images\\");
    EXPECT_TRUE(fs::is_directory(temp.path() / "a/b/images"));
    // No entry names gif, so the result is empty and has no separator.
    EXPECT_EQ(o.PrepareImagesFolder(temp.Text(), u"x.gif"), u"");
}

}  // namespace
