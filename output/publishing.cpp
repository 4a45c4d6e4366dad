// Where published files go: publish sub-folders, the copies of the playlist's local files,
// the runtime script.
#include "output/publishing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/extract_field.h"
#include "platform/base/file_batch.h"
#include "platform/base/file_system.h"
#include "platform/base/resources.h"
#include "platform/base/text_index.h"
#include "core/module.h"
#include "core/quorvel_extension.h"
#include "output/formatting.h"
#include "output/publish_folder_table.h"
#include "output/runtime_script.h"

namespace {

constexpr char16_t kNoSuchResource[] = u"the extension holds no such resource";

// A publish sub-folder as the start of a relative path.
CString WithSeparator(const CString& sub) { return sub.IsEmpty() ? CString() : sub + u"\\"; }

std::u16string_view FileNameOf(std::u16string_view path)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1]))
            return path.substr(i);
    return path;
}

// Where a local file is published: its sub-folder of the root, under its own name.
CString DestinationOf(const CString& root, const CString& sub, std::u16string_view file)
{
    const std::u16string_view name = FileNameOf(file);
    std::u16string destination;
    destination.reserve(std::size_t(root.GetLength() + sub.GetLength() + 1) + name.size());
    destination.append(root.view()).append(WithSeparator(sub).view()).append(name);
    return CString(std::move(destination));
}

// IsUrl without a copy: "http:" or "https:" anywhere, in any case. A-Z fold to a-z by their
// 0x20 bit, and nothing else folds to those letters. Only the text before each ':' is looked
// at, as a path seldom holds one.
bool IsUrlText(std::u16string_view text)
{
    auto is = [&text](std::size_t i, std::u16string_view lower) {
        for (std::size_t k = 0; k < lower.size(); ++k)
            if (char16_t(text[i + k] | 0x20) != lower[k])
                return false;
        return true;
    };
    for (std::size_t colon = text.find(u':'); colon != std::u16string_view::npos; colon = text.find(u':', colon + 1))
        if ((colon >= 4 && is(colon - 4, u"http")) || (colon >= 5 && is(colon - 5, u"https")))
            return true;
    return false;
}

// Calls `visit` with each of the playlist's local files in the order CopyFiles copies them: each
// entry's audio file, then its image; empty fields and web addresses are left out, and a file
// named again is visited only the first time.
template <class Visit> void ForEachLocalFile(const CStringArray& tracks, Visit visit)
{
    std::vector<std::u16string_view> files;
    files.reserve(std::size_t(tracks.GetSize()) * 2);
    for (const CString& entry : tracks) {
        const char16_t* text = entry;
        const std::u16string_view audio = *FindSubString(text, 0, u'|');
        // The image, three fields on, is looked for from where the audio file's field ends.
        const char16_t* rest = text + audio.size();
        const std::optional<std::u16string_view> image
            = *rest ? FindSubString(rest + 1, 2, u'|') : std::optional<std::u16string_view>();
        for (const std::optional<std::u16string_view> file : { std::optional(audio), image })
            if (file && !file->empty() && !IsUrlText(*file))
                files.push_back(*file);
    }
    const std::vector<bool> first = FirstOfEach<char16_t>(files);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (first[i])
            visit(files[i]);
}

// Bytes that stand for themselves in a URL path besides letters and digits: of the characters
// allowed there, those that neither end a segment, start a query or fragment, quote an
// attribute, close a CSS url(), start an HTML reference nor make a scheme of what comes before.
constexpr std::u16string_view kPlainInPath = u"-._~!$*+,;=@";

void AppendPercentEncoded(std::u16string& out, std::u16string_view text, bool keepSeparators)
{
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    for (const unsigned char byte : ToUtf8(text)) {
        const char16_t ch = byte;
        if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')
            || kPlainInPath.find(ch) != std::u16string_view::npos || (keepSeparators && IsPathSeparator(ch)))
            out += ch;
        else
            out += { u'%', kHex[byte >> 4], kHex[byte & 0xF] };
    }
}

} // namespace

bool IsUrl(const char16_t* text) { return IsUrlText(text ? std::u16string_view(text) : std::u16string_view()); }

CString FileNameFromPath(const char16_t* path)
{
    return CString(FileNameOf(path ? std::u16string_view(path) : std::u16string_view()));
}

CString CQuorvelExtension::GetFileReference(const CString& value)
{
    std::u16string reference;
    if (IsUrlText(value.view())) {
        for (const char16_t ch : value.view())
            reference += ch == u'"' ? std::u16string_view(u"%22") : std::u16string_view(&ch, 1);
        return CString(std::move(reference));
    }
    reference = GetSharedFolder().str();
    const CString sub = GetPublishSubFolder(value);
    if (!sub.IsEmpty()) {
        AppendPercentEncoded(reference, sub.view(), true);
        reference += u'/';
    }
    AppendPercentEncoded(reference, FileNameOf(value.view()), false);
    return CString(std::move(reference));
}

void CreateFolderChain(const char16_t* path)
{
    // The folders along the path: before each separator but the first character, and the whole
    // path. One that ends with a separator is the folder before it again.
    const CString text(path);
    std::vector<CString> chain;
    for (int p = 1; p <= text.GetLength(); ++p)
        if ((p == text.GetLength() || IsPathSeparator(text[p])) && !IsPathSeparator(text[p - 1]))
            chain.push_back(text.Left(p));
    // Only those after the last one there are made: a path leads through every folder before it.
    std::size_t first = chain.size();
    while (first > 0) {
        const DWORD attributes = GetFileAttributes(chain[first - 1]);
        if (attributes == FILE_ATTRIBUTE_NORMAL)
            return; // nothing can be made below a file
        if (attributes == FILE_ATTRIBUTE_DIRECTORY)
            break;
        --first;
    }
    for (std::size_t i = first; i < chain.size(); ++i)
        CreateDirectory(chain[i]);
}

CString ResourceFilePath(const char16_t* name, const char16_t* folder)
{
    CString path(folder);
    while (!path.IsEmpty() && IsPathSeparator(path[path.GetLength() - 1]))
        path = path.Left(path.GetLength() - 1);
    CString fileName(name);
    return path + u"\\" + fileName.MakeLower();
}

bool WriteResourceToFile(const char16_t* name, const char16_t* type, const char16_t* folder, CString* reason)
{
    const HMODULE module = ExtensionModule();
    const HRSRC resource = FindResource(module, name, type);
    const std::uint8_t* bytes = LoadResource(module, resource);
    if (!bytes) {
        if (reason)
            *reason = kNoSuchResource;
        return false;
    }
    if (WriteWholeFile(ResourceFilePath(name, folder), bytes, SizeofResource(module, resource)))
        return true;
    if (reason)
        *reason = GetLastErrorText();
    return false;
}

CString CQuorvelExtension::GetSharedFolder() const
{
    return m_sharedFolder;
}

CString CQuorvelExtension::GetPublishRoot(const char16_t* folder) const
{
    return m_rootFolder.IsEmpty() ? CString(folder) : m_rootFolder;
}

CString CQuorvelExtension::GetPublishSubFolder(const char16_t* path)
{
    const std::u16string_view text = path ? std::u16string_view(path) : std::u16string_view();
    if (!PublishExtensionOf(text))
        return CString();
    return CPublishFolderTable(m_publishFolders).SubFolderOf(text);
}

CString CQuorvelExtension::PrepareImagesFolder(const char16_t* root, const char16_t* path)
{
    const CString sub = GetPublishSubFolder(path);
    CreateFolderChain(CString(root) + sub);
    return WithSeparator(sub);
}

void CQuorvelExtension::SetPublishFolders(CStringArray& folders)
{
    m_publishFolders.RemoveAll();
    m_publishFolders.Copy(folders);
}

void CQuorvelExtension::SetRootFolder(const char16_t* folder)
{
    m_rootFolder = folder;
}

void CQuorvelExtension::SetSharedFolder(const char16_t* folder)
{
    m_sharedFolder = folder;
}

CStringArray CQuorvelExtension::GetLocalFiles() const
{
    CStringArray files;
    ForEachLocalFile(m_tracks, [&files](std::u16string_view file) { files.Add(CString(file)); });
    return files;
}

int CQuorvelExtension::CopyFiles(const char16_t* folder, const char16_t*)
{
    m_unwrittenFiles.RemoveAll();
    m_unwrittenReasons.RemoveAll();
    m_missingFiles.RemoveAll();
    const CString root = GetPublishRoot(folder);
    // PrepareImagesFolder for each file, with the folder list read once and each folder chain
    // made once.
    const CPublishFolderTable subFolders(m_publishFolders);
    std::vector<CString> prepared;
    auto prepare = [&prepared](const CString& chain) {
        if (std::find(prepared.begin(), prepared.end(), chain) != prepared.end())
            return;
        CreateFolderChain(chain);
        prepared.push_back(chain);
    };
    // Every file is written beside its place first, then all are made durable and renamed in.
    FileBatch batch;
    std::vector<CString> destinations;
    CFileExistence existence;
    std::vector<CString> preparedSubs; // of the root, whose chains are made
    UINT position = 0; // in the copy list
    std::u16string source; // one room for every path, which the existence check needs ended
    ForEachLocalFile(m_tracks, [&](std::u16string_view file) {
        const CString sub = subFolders.SubFolderOf(file);
        if (std::find(preparedSubs.begin(), preparedSubs.end(), sub) == preparedSubs.end()) {
            prepare(root + sub);
            preparedSubs.push_back(sub);
        }
        source.assign(file);
        const UINT at = position++;
        if (!existence.Exists(source.c_str())) {
            m_missingFiles.Add(at);
            return;
        }
        destinations.push_back(DestinationOf(root, sub, file));
        batch.AddCopy(NativePath(source.c_str()), NativePath(destinations.back()), existence.Size());
    });
    const CString scriptSub = subFolders.SubFolderOf(kScriptProbe);
    prepare(CString(folder) + scriptSub);
    const CString script = ResourceFilePath(kScriptFileName, CString(folder) + WithSeparator(scriptSub));
    const HMODULE module = ExtensionModule();
    const HRSRC resource = FindResource(module, kScriptFileName, kScriptResourceType);
    const std::uint8_t* bytes = LoadResource(module, resource);
    if (bytes) {
        destinations.push_back(script);
        batch.AddBytes(NativePath(script), bytes, SizeofResource(module, resource));
    }
    batch.Run();
    for (std::size_t i = 0; i < batch.Size(); ++i)
        if (!batch.Written(i)) {
            m_unwrittenFiles.Add(destinations[i]);
            m_unwrittenReasons.Add(FromUtf8(batch.Reason(i)));
        }
    if (!bytes) {
        m_unwrittenFiles.Add(script);
        m_unwrittenReasons.Add(kNoSuchResource);
    }
    return 1;
}

void CQuorvelExtension::GetCopyList(const char16_t* folder, CStringArray& sources, CStringArray& destinations)
{
    const CString root = GetPublishRoot(folder);
    const CPublishFolderTable subFolders(m_publishFolders);
    // Two entries, audio and image, at most for each track, and the runtime script.
    const int most = sources.GetSize() + 2 * m_tracks.GetSize() + 1;
    sources.Reserve(most);
    destinations.Reserve(most);
    ForEachLocalFile(m_tracks, [&](std::u16string_view file) {
        sources.Add(CString(file));
        destinations.Add(DestinationOf(root, subFolders.SubFolderOf(file), file));
    });
    const CString scriptFolder = CString(folder) + WithSeparator(subFolders.SubFolderOf(kScriptProbe));
    sources.Add(CString());
    destinations.Add(ResourceFilePath(kScriptFileName, scriptFolder));
}

void CQuorvelExtension::GetCopyFailures(CStringArray& unwritten, CStringArray& reasons, CUIntArray& missing) const
{
    unwritten.Copy(m_unwrittenFiles);
    reasons.Copy(m_unwrittenReasons);
    missing.Copy(m_missingFiles);
}

int CQuorvelExtension::GetAssetCount() { return m_tracks.GetSize(); }

CString CQuorvelExtension::GetAssetFileName(int index)
{
    if (index < 0 || index >= m_tracks.GetSize())
        return CString();
    return ExtractField(m_tracks[index], 0, u'|');
}

void CQuorvelExtension::SetAssetFileName(int index, const char16_t* name)
{
    if (index < 0 || index >= m_tracks.GetSize())
        return;
    const CString& entry = m_tracks[index];
    m_tracks.SetAt(index, CString(name) + u"|" + ExtractField(entry, 1, u'|') + u"|" +
                              ExtractField(entry, 2, u'|') + u"|" + ExtractField(entry, 3, u'|'));
}
