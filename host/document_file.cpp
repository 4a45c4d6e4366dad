#include "host/document_file.h"

#include <filesystem>

#include "host/host_error.h"
#include "platform/base/archive.h"
#include "platform/base/file_replacement.h"
#include "platform/base/regular_file.h"

namespace {

// Far beyond any real object; a larger file is taken for something else.
constexpr std::size_t kMaxDocumentSize = std::size_t(1) << 30;

} // namespace

Bytes ReadWholeFile(const std::string& path)
{
    Bytes bytes;
    std::string reason;
    if (!ReadRegularFile(path, kMaxDocumentSize, bytes, &reason))
        throw HostError(HostError::kFileError, "cannot read " + path + ": " + reason);
    return bytes;
}

void WriteFileAtomically(const std::string& path, const Bytes& bytes)
{
    std::string reason;
    if (!WriteFileReplacing(path, bytes.data(), bytes.size(), reason))
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + reason);
}

void WriteFileAtomically(const std::string& path, const std::string& text)
{
    WriteFileAtomically(path, Bytes(text.begin(), text.end()));
}

void WriteDocumentFile(const std::string& path, const Bytes& bytes)
{
    std::string target, reason;
    if (!ResolveLinks(path, target, reason))
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + reason);
    WriteFileAtomically(target, bytes);
}

void MakeFolders(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path))
        throw HostError(HostError::kFileError, "cannot create the folder " + path +
                                                   (error ? ": " + error.message() : std::string()));
}

void ReadWholeObject(const Bytes& bytes, const std::string& documentName, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    try {
        read(archive);
    } catch (const CArchiveException&) {
        throw HostError(HostError::kBadInput, documentName + ": not a whole Marvane object (it ends early)");
    }
    std::uint8_t extra;
    if (file.Read(&extra, 1) != 0)
        throw HostError(HostError::kBadInput, documentName + ": not a Marvane object (bytes follow its end)");
}
