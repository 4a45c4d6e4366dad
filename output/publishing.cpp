// Where published files go: publish sub-folders, the copies of the playlist's local files,
// the runtime script.
#include "output/publishing.h"

#include "platform/file.h"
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

}  // namespace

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

void WriteResourceToFile(const char16_t* name, const char16_t* type, const char16_t* folder)
{
    const HMODULE module = ExtensionModule();
    const HRSRC resource = FindResource(module, name, type);
    const std::uint8_t* bytes = LoadResource(module, resource);
    if (!bytes)
        return;
    CString path(folder);
    while (!path.IsEmpty() && IsPathSeparator(path[path.GetLength() - 1]))
        path = path.Left(path.GetLength() - 1);
    CString fileName(name);
    path += u"\\" + fileName.MakeLower();
    try {
        CFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error))
            throw error;
        file.Write(bytes, SizeofResource(module, resource));
        file.Flush();
        file.Close();
    } catch (const CFileException&) {
    }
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
    return sub.IsEmpty() ? CString() : sub + u"\\";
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

int CQuorvelExtension::CopyFiles(const char16_t* folder, const char16_t*)
{
    const CString root = GetPublishRoot(folder);
    for (const CString& entry : m_tracks) {
        const CString audio = ExtractField(entry, 0, u'|');
        const CString image = ExtractField(entry, 3, u'|');
        if (!IsUrl(audio))
            CopyFile(audio, root + PrepareImagesFolder(root, audio) + FileNameFromPath(audio), false);
        if (!image.IsEmpty() && !IsUrl(image))
            CopyFile(image, root + PrepareImagesFolder(root, image) + FileNameFromPath(image), false);
    }
    const CString target = CString(folder) + PrepareImagesFolder(folder, kScriptProbe);
    WriteResourceToFile(kScriptFileName, kScriptResourceType, target);
    return 1;
}

int CQuorvelExtension::GetAssetCount()
{
    return m_tracks.GetSize();
}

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
