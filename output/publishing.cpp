// Where published files go: publish sub-folders, the copies of the playlist's local files,
// the runtime script.
#include "output/publishing.h"

#include "platform/file_system.h"
#include "platform/resources.h"
#include "core/module.h"
#include "core/quorvel_extension.h"
#include "output/formatting.h"
#include "output/runtime_script.h"

namespace {

// The extension as the path splitter gives it: from the last "." of the last component.
CString ExtensionOf(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i) {
        if (IsPathSeparator(path[i]))
            return CString();
        if (path[i] == u'.')
            return path.Mid(i);
    }
    return CString();
}

// A publish sub-folder as the start of a relative path.
CString WithSeparator(const CString& sub) { return sub.IsEmpty() ? CString() : sub + u"\\"; }

bool IsLocalFile(const CString& field) { return !field.IsEmpty() && !IsUrl(field); }

} // namespace

bool IsUrl(const char16_t* text)
{
    CString lower(text);
    lower.MakeLower();
    return lower.Find(u"http:") >= 0 || lower.Find(u"https:") >= 0;
}

CString FileNameFromPath(const char16_t* path)
{
    const CString text(path);
    for (int i = text.GetLength() - 1; i >= 0; --i)
        if (IsPathSeparator(text[i]))
            return text.Mid(i + 1);
    return text;
}

void CreateFolderChain(const char16_t* path)
{
    const CString text(path);
    for (int p = 1; p < text.GetLength(); ++p)
        if (IsPathSeparator(text[p]))
            CreateDirectory(text.Left(p));
    CreateDirectory(text);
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
            *reason = u"the extension holds no such resource";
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
    CString extension = ExtensionOf(path);
    if (extension.IsEmpty())
        return CString();
    extension.MakeLower();
    extension.Remove(u'.');
    CString result;
    for (int i = 0; i < m_publishFolders.GetSize(); ++i) {
        CString& entry = m_publishFolders.ElementAt(i);
        entry.MakeLower();
        if (ExtractField(entry, 0, u'|') == extension)
            result = ExtractField(entry, 1, u'|');
    }
    return result;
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
    for (const CString& entry : m_tracks) {
        for (const int field : { 0, 3 }) {
            const CString file = ExtractField(entry, field, u'|');
            if (IsLocalFile(file))
                files.Add(file);
        }
    }
    return files;
}

int CQuorvelExtension::CopyFiles(const char16_t* folder, const char16_t*)
{
    m_unwrittenFiles.RemoveAll();
    m_unwrittenReasons.RemoveAll();
    m_missingFiles.RemoveAll();
    const CString root = GetPublishRoot(folder);
    for (const CString& file : GetLocalFiles()) {
        const CString destination = root + PrepareImagesFolder(root, file) + FileNameFromPath(file);
        if (!FileExists(file)) {
            m_missingFiles.Add(file);
        } else if (!CopyFile(file, destination, false)) {
            m_unwrittenFiles.Add(destination);
            m_unwrittenReasons.Add(GetLastErrorText());
        }
    }
    const CString target = CString(folder) + PrepareImagesFolder(folder, kScriptProbe);
    CString reason;
    if (!WriteResourceToFile(kScriptFileName, kScriptResourceType, target, &reason)) {
        m_unwrittenFiles.Add(ResourceFilePath(kScriptFileName, target));
        m_unwrittenReasons.Add(reason);
    }
    return 1;
}

void CQuorvelExtension::GetCopyList(const char16_t* folder, CStringArray& sources, CStringArray& destinations)
{
    const CString root = GetPublishRoot(folder);
    for (const CString& file : GetLocalFiles()) {
        sources.Add(file);
        destinations.Add(root + WithSeparator(GetPublishSubFolder(file)) + FileNameFromPath(file));
    }
    const CString scriptFolder = CString(folder) + WithSeparator(GetPublishSubFolder(kScriptProbe));
    sources.Add(CString());
    destinations.Add(ResourceFilePath(kScriptFileName, scriptFolder));
}

void CQuorvelExtension::GetCopyFailures(CStringArray& unwritten, CStringArray& reasons, CStringArray& missing) const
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
