#include "host/document_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "host/host_error.h"
#include "platform/archive.h"

Bytes ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path))
        throw HostError(HostError::kFileError, "cannot read " + path + ": " +
                                                   (in ? "it is a folder" : std::strerror(errno)));
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw HostError(HostError::kFileError, "cannot read " + path);
    return bytes;
}

void WriteFileAtomically(const std::string& path, const Bytes& bytes)
{
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + std::strerror(errno));
    const bool written = (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) &&
                         std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const int error = errno;
    if (std::fclose(file) != 0 || !written) {
        std::remove(temporary.c_str());
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + std::strerror(error));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        std::remove(temporary.c_str());
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + std::strerror(renameError));
    }
}

void WriteFileAtomically(const std::string& path, const std::string& text)
{
    WriteFileAtomically(path, Bytes(text.begin(), text.end()));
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
