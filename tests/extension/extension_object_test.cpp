/*
 * Checks the extension object in two ways: through ordinary calls on its methods, and through the
 * position of each virtual operation in the class's table. The second way matters because a host
 * built separately reaches the operations by position, so reordering the declarations would break
 * it without a compile error. A table of rows pairs each slot number with a call made through that
 * number alone and the text it must answer. The test that walks the table gives each called row a
 * new object, then calls the deleting destructor straight from the table.
 */
#include "core/quorvel_extension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "extension/exports.h"
#include "platform/base/archive.h"
#include "platform/draw/device_context.h"
#include "tests/support/ink.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(QuorvelExtension, FixedAnswers)
{
    CQuorvelExtension o;
    EXPECT_EQ(o.GetVersion(), 11);
    EXPECT_EQ(o.UseDIV(), 1);
    EXPECT_EQ(o.IncludePngFix(), 0);
    EXPECT_EQ(o.GetURLCount(), 0);
    // With a URL count of 0, index 5 is out of range and must give an empty text.
    for (const CString& text : { o.GetURL(5), o.GetTheme(), o.GetBkColor(), o.GetBkImage(), o.GetUniqueName(),
             o.GetStartofPageHTML(), o.GetBeginOfBodyHTML(), o.GetEndOfBodyHTML() })
        EXPECT_TRUE(text.IsEmpty());
    // A large icon must not change the minimum size, which stays 100 by 100.
    o.m_iconSize = 500;
    int width = 0, height = 0;
    o.GetMinimumSize(width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
    CStringArray fonts;
    // The entry added beforehand shows that IncludeFonts neither adds to the list nor clears it.
    fonts.Add(u"x");
    o.IncludeFonts(fonts);
    EXPECT_EQ(fonts.GetSize(), 1);
    EXPECT_EQ(o.GetFontLibrary(), u"Font Awesome");
}

TEST(QuorvelExtension, DisplayModeMapsOneToThree)
{
    CQuorvelExtension o;
    EXPECT_EQ(o.GetDisplayMode(), 3);
    // These values come back unchanged, negative ones included; 1 is left out because it is the
    // mapped one.
    for (int mode : { 0, 2, 3, -4 }) {
        o.m_displayMode = mode;
        EXPECT_EQ(o.GetDisplayMode(), mode);
    }
}

TEST(QuorvelExtension, SettersCopyWhatTheHostHandsIn)
{
    CQuorvelExtension o;
    const RECT r = { 20, 30, 320, 330 };
    o.Move(&r);
    EXPECT_EQ(o.m_rect.right, 320);
    o.SetID(9);
    EXPECT_EQ(o.m_id, 9);
    CStringArray folders;
    folders.Add(u"mp3|media");
    o.SetPublishFolders(folders);
    // Setting an empty list after a filled one shows that the call replaces the folders and does
    // not append to them.
    CStringArray none;
    o.SetPublishFolders(none);
    EXPECT_TRUE(o.m_publishFolders.IsEmpty());
    o.SetFontLibraryFolder(u"/lib/", u"/fa/");
    EXPECT_EQ(o.m_fontLibraryFolder, u"/lib/");
    EXPECT_EQ(o.m_fontAwesomeFolder, u"/fa/");
    o.SetRootFolder(u"/root/");
    o.SetSharedFolder(u"../");
    EXPECT_EQ(o.GetSharedFolder(), u"../");
}

namespace slots {

// A pointer to member as this ABI holds it: for a virtual operation, 1 + the byte offset of its
// entry from the table's address point. The destructor takes the first two entries (complete
// and deleting), so slot N >= 1 is entry N + 1.
struct MemberPointer {
    // Bit 0 tells the two forms apart: set for a virtual operation, clear for the plain address of
    // a function that is not virtual.
    std::uintptr_t pointer;
    // Zero here, because the operations are called on the class itself and the object pointer
    // needs no shift.
    std::ptrdiff_t adjustment;
};

template <class Operation> Operation AtSlot(int slot)
{
    // The bytes are copied between the two types, so a pointer to member of another size has to
    // stop the build.
    static_assert(sizeof(Operation) == sizeof(MemberPointer));
    // With 8-byte pointers, slot 1 is entry 2, at byte 16, and is held as 17.
    const MemberPointer representation { 1 + std::uintptr_t(slot + 1) * sizeof(void*), 0 };
    Operation operation;
    std::memcpy(&operation, &representation, sizeof operation);
    return operation;
}

template <class Operation> int SlotOf(Operation operation)
{
    // Reverses AtSlot: 17 loses its mark to become 16, which is entry 2 and so slot 1.
    MemberPointer representation;
    std::memcpy(&representation, &operation, sizeof representation);
    if (!(representation.pointer & 1))
        return -1; // not virtual
    return int((representation.pointer - 1) / sizeof(void*)) - 1;
}

using O = CQuorvelExtension;

// The quotes make an empty answer visible as '' in the table and in failure messages.
std::string Text(const CString& text) { return "'" + Utf8(text) + "'"; }

// Calls slot `slot` as an operation of the given type with the arguments.
template <class Result, class... Arguments> Result Call(O& o, int slot, Arguments... arguments)
{
    // The compiler cannot check the type against the slot, so Result and Arguments must match the
    // real operation exactly. Reference parameters have to be spelled out by the caller, as in
    // Call<void, int&, int&>; deduced types would be plain values and the operation would be
    // called with the wrong kind of argument.
    return (o.*AtSlot<Result (O::*)(Arguments...)>(slot))(arguments...);
}

struct SlotRow {
    int slot;
    const char* operation;
    int declaredSlot; // where the header puts the operation of that name
    // Null when the operation is not to be run; otherwise a lambda without captures, which
    // converts to this plain function pointer.
    std::string (*call)(O& o, int slot);
    const char* answer;
};

const RECT kRect = { 1, 2, 301, 302 };

// The slot numbers are written out by hand and not derived from the header, so that moving a
// declaration shows up as a difference from declaredSlot. A new operation needs its own row here
// and a higher count in the test below.
const SlotRow kSlots[] = {
    { 1, "GetVersion", SlotOf(&O::GetVersion), [](O& o, int s) { return std::to_string(Call<int>(o, s)); }, "11" },
    { 2, "Draw", SlotOf(&O::Draw),
        [](O& o, int s) {
            Context hdc(CreateImageDC(300, 300));
            Call<void, HDC, const RECT*>(o, s, hdc.get(), &kRect);
            return std::string(GetDrawnTexts(hdc.get()).empty() ? "nothing drawn" : "drawn");
        },
        "drawn" },
    // Properties runs a modal sheet: its place is checked, but it is not called here.
    { 3, "Properties", SlotOf(&O::Properties), nullptr, "" },
    { 4, "GetHtml", SlotOf(&O::GetHtml),
        [](O& o, int s) { return Utf8(Call<CString, const char16_t*>(o, s, u"")).substr(0, 14); }, "<div id=\"$ID$\"" },
    { 5, "GetHeaderHtml", SlotOf(&O::GetHeaderHtml), [](O& o, int s) { return Utf8(Call<CString>(o, s)).substr(0, 7); },
        "<script" },
    { 6, "CopyFiles", SlotOf(&O::CopyFiles),
        [](O& o, int s) {
            TempFolder site;
            // Without tracks, the answer does not depend on any audio files being present.
            o.m_tracks.RemoveAll();
            const int result = Call<int, const char16_t*, const char16_t*>(o, s, site.Text(), u"");
            return std::to_string(result) + (fs::exists(site.path() / "marvane.min.js") ? " with the script" : "");
        },
        "1 with the script" },
    { 7, "Move", SlotOf(&O::Move),
        [](O& o, int s) {
            Call<void, const RECT*>(o, s, &kRect);
            return std::to_string(o.m_rect.left) + "," + std::to_string(o.m_rect.bottom);
        },
        "1,302" },
    { 8, "Serialize", SlotOf(&O::Serialize),
        [](O& o, int s) {
            CMemFile file;
            CArchive archive(&file, CArchive::store);
            Call<void, CArchive&>(o, s, archive);
            // The archive is still open here, so the stored bytes must already have reached the
            // file. Four bytes or fewer answer 0, which fails the row.
            return std::to_string(file.data().size() > 4 ? file.data()[0] : 0);
        },
        "100" },
    { 9, "UseDIV", SlotOf(&O::UseDIV), [](O& o, int s) { return std::to_string(Call<int>(o, s)); }, "1" },
    { 10, "GetMinimumSize", SlotOf(&O::GetMinimumSize),
        [](O& o, int s) {
            int width = 0, height = 0;
            Call<void, int&, int&>(o, s, width, height);
            return std::to_string(width) + "x" + std::to_string(height);
        },
        "100x100" },
    { 11, "GetBkColor", SlotOf(&O::GetBkColor), [](O& o, int s) { return Text(Call<CString>(o, s)); }, "''" },
    { 12, "GetBkImage", SlotOf(&O::GetBkImage), [](O& o, int s) { return Text(Call<CString>(o, s)); }, "''" },
    { 13, "GetUniqueName", SlotOf(&O::GetUniqueName), [](O& o, int s) { return Text(Call<CString>(o, s)); }, "''" },
    { 14, "SetUniqueName", SlotOf(&O::SetUniqueName),
        [](O& o, int s) {
            Call<void, const char16_t*>(o, s, u"name");
            // The setter is called but the name stays empty.
            return Text(o.GetUniqueName());
        },
        "''" },
    { 15, "SetStyleSheet", SlotOf(&O::SetStyleSheet),
        [](O& o, int s) {
            Call<void, const char16_t*>(o, s, u"p {}");
            // The first six characters are the opening quote and the start of the object's own
            // CSS; the sheet handed in does not come first.
            return Text(o.GetCSS()).substr(0, 6);
        },
        "'#qv_$" },
    { 16, "SetID", SlotOf(&O::SetID),
        [](O& o, int s) {
            Call<void, int>(o, s, 42);
            return std::to_string(o.m_id);
        },
        "42" },
    { 17, "IncludePngFix", SlotOf(&O::IncludePngFix), [](O& o, int s) { return std::to_string(Call<int>(o, s)); },
        "0" },
    { 18, "GetURLCount", SlotOf(&O::GetURLCount), [](O& o, int s) { return std::to_string(Call<int>(o, s)); }, "0" },
    { 19, "GetURL", SlotOf(&O::GetURL), [](O& o, int s) { return Text(Call<CString, int>(o, s, 0)); }, "''" },
    { 20, "SetURL", SlotOf(&O::SetURL),
        [](O& o, int s) {
            Call<void, int, const char16_t*>(o, s, 0, u"https://example.com/");
            return std::to_string(o.GetURLCount());
        },
        "0" },
    { 21, "GetStartofPageHTML", SlotOf(&O::GetStartofPageHTML), [](O& o, int s) { return Text(Call<CString>(o, s)); },
        "''" },
    { 22, "GetAssetCount", SlotOf(&O::GetAssetCount),
        [](O& o, int s) {
            // One more than the six default tracks gives 7.
            o.m_tracks.Add(u"seventh.mp3");
            return std::to_string(Call<int>(o, s));
        },
        "7" },
    { 23, "GetAssetFileName", SlotOf(&O::GetAssetFileName),
        [](O& o, int s) {
            // A track is a text of fields split by bars, and only the first one is the file name.
            o.m_tracks.SetAt(0, u"first.mp3|T|A|c.jpg");
            return Text(Call<CString, int>(o, s, 0));
        },
        "'first.mp3'" },
    { 24, "SetAssetFileName", SlotOf(&O::SetAssetFileName),
        [](O& o, int s) {
            o.m_tracks.SetAt(0, u"first.mp3|T|A|c.jpg");
            Call<void, int, const char16_t*>(o, s, 0, u"new.mp3");
            // Only the first field may change; the three after it must survive the renaming.
            return Text(o.m_tracks[0]);
        },
        "'new.mp3|T|A|c.jpg'" },
    { 25, "GetDocumentReadyScript", SlotOf(&O::GetDocumentReadyScript),
        [](O& o, int s) { return Utf8(Call<CString>(o, s)).substr(0, 14); }, "   $('#$ID$')." },
    { 26, "IncludeResource", SlotOf(&O::IncludeResource),
        [](O& o, int s) {
            CStringArray libraries;
            Call<void, CStringArray&>(o, s, libraries);
            return libraries.IsEmpty() ? std::string() : Text(libraries[0]);
        },
        "'jquery-1.12.4.min.js'" },
    { 27, "GetTheme", SlotOf(&O::GetTheme), [](O& o, int s) { return Text(Call<CString>(o, s)); }, "''" },
    { 28, "SetPublishFolders", SlotOf(&O::SetPublishFolders),
        [](O& o, int s) {
            CStringArray folders;
            // An entry pairs a file extension with a folder, so a.mp3 is placed in tunes.
            folders.Add(u"mp3|tunes");
            Call<void, CStringArray&>(o, s, folders);
            return Text(o.GetPublishSubFolder(u"a.mp3"));
        },
        "'tunes'" },
    { 29, "SetSiteStructure", SlotOf(&O::SetSiteStructure),
        [](O& o, int s) {
            Call<void, const char16_t*>(o, s, u"structure");
            return Text(o.m_rootFolder);
        },
        "''" },
    { 30, "SetRootFolder", SlotOf(&O::SetRootFolder),
        [](O& o, int s) {
            Call<void, const char16_t*>(o, s, u"/root/");
            // The root folder that was set wins over the page folder passed in.
            return Text(o.GetPublishRoot(u"/page/"));
        },
        "'/root/'" },
    { 31, "SetSharedFolder", SlotOf(&O::SetSharedFolder),
        [](O& o, int s) {
            Call<void, const char16_t*>(o, s, u"../shared/");
            return Text(o.GetSharedFolder());
        },
        "'../shared/'" },
    { 32, "GetBeginOfBodyHTML", SlotOf(&O::GetBeginOfBodyHTML), [](O& o, int s) { return Text(Call<CString>(o, s)); },
        "''" },
    { 33, "GetEndOfBodyHTML", SlotOf(&O::GetEndOfBodyHTML), [](O& o, int s) { return Text(Call<CString>(o, s)); },
        "''" },
    { 34, "GetCSS", SlotOf(&O::GetCSS), [](O& o, int s) { return Utf8(Call<CString>(o, s)).substr(0, 8); },
        "#qv_$ID$" },
    { 35, "IncludeFonts", SlotOf(&O::IncludeFonts),
        [](O& o, int s) {
            CStringArray fonts;
            fonts.Add(u"kept");
            Call<void, CStringArray&>(o, s, fonts);
            return std::to_string(fonts.GetSize());
        },
        "1" },
    { 36, "GetDisplayMode", SlotOf(&O::GetDisplayMode), [](O& o, int s) { return std::to_string(Call<int>(o, s)); },
        "3" },
    { 37, "LoadBreakpointData", SlotOf(&O::LoadBreakpointData),
        [](O& o, int s) {
            // The key is the breakpoint's width as text, and the first field of the data becomes
            // the font size, hence 768:14.
            o.m_breakpointData.SetAt(u"768", u"14|1|2|3");
            Call<void, int, int>(o, s, 768, 0);
            return std::to_string(o.m_breakpoint) + ":" + std::to_string(o.m_fontSize);
        },
        "768:14" },
    { 38, "GetBreakPointCSS", SlotOf(&O::GetBreakPointCSS),
        [](O& o, int s) { return Text(Call<CString, int, int, int, int>(o, s, 768, 1, 2, 3)); }, "''" },
    { 39, "SetFontLibraryFolder", SlotOf(&O::SetFontLibraryFolder),
        [](O& o, int s) {
            Call<void, const char16_t*, const char16_t*>(o, s, u"/lib/", u"/fa/");
            return Utf8(o.m_fontLibraryFolder) + " " + Utf8(o.m_fontAwesomeFolder);
        },
        "/lib/ /fa/" },
    { 40, "GetFontLibrary", SlotOf(&O::GetFontLibrary), [](O& o, int s) { return Text(Call<CString>(o, s)); },
        "'Font Awesome'" },
};

} // namespace slots

TEST(QuorvelExtension, EveryOperationAnswersFromItsBindingSlot)
{
    // Slots 1 to 40 have one row each; slot 0 is handled separately at the end.
    ASSERT_EQ(std::size(slots::kSlots), 40u);
    for (const slots::SlotRow& row : slots::kSlots) {
        SCOPED_TRACE(row.operation);
        // A wrong position is reported without stopping, and the call below still uses the number
        // in the row, not the declared one.
        EXPECT_EQ(row.declaredSlot, row.slot);
        if (!row.call)
            continue;
        // Rows change tracks, folders and other settings, so a shared object would let one row
        // alter the answer of the next.
        CQuorvelExtension* object = CreateExtensionObject();
        EXPECT_EQ(row.call(*object, row.slot), row.answer);
        DeleteExtensionObject(object);
    }
    // Slot 0: the destructor, which DeleteExtensionObject calls; its deleting form frees the object.
    CQuorvelExtension* object = CreateExtensionObject();
    using Destroy = void (*)(CQuorvelExtension*);
    Destroy destroy;
    // The object's first word points at the table's address point, where entry 0 is the complete
    // destructor and entry 1 the deleting one.
    void** table = *reinterpret_cast<void***>(object);
    std::memcpy(&destroy, &table[1], sizeof destroy);
    // The object is passed as the ordinary first argument, which is how this ABI hands over the
    // hidden object pointer. The call also frees the memory, so DeleteExtensionObject must not
    // follow.
    destroy(object);
}

} // namespace
