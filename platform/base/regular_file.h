// Reading whole files that come from outside: documents, fonts, icon maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Why a file of this type (the st_mode of stat) is not taken for a regular file: "it is a folder",
// "it is a FIFO, not a regular file", "it is a socket, ...", "it is a device, ...".
const char* WhyNotRegular(unsigned mode);

// Font files are read whole too; the largest collections in use hold a few tens of megabytes.
inline constexpr std::size_t kMaxFontFileSize = 256 * 1024 * 1024;

// Reads the whole regular file at `nativePath` (a path as the operating system takes it). The
// file is looked at before it is opened, and opened without blocking and looked at again before
// a byte is read, so a folder, a FIFO, a socket or a device is refused rather than opened, waited
// on or read for ever, and so is a file longer than `maxSize`. Links are followed. False, with why in `reason` when
// given and `bytes` unchanged, when the file cannot be read.
bool ReadRegularFile(const std::string& nativePath, std::size_t maxSize, std::vector<std::uint8_t>& bytes,
    std::string* reason = nullptr);
// The same for a regular file open for reading (OpenRegularFile), from its start; the
// descriptor stays open.
bool ReadOpenFile(int fd, std::size_t maxSize, std::vector<std::uint8_t>& bytes, std::string* reason = nullptr);
// The same for a path in the extension's form ("\" or "/" between folders).
bool ReadRegularFile(const char16_t* path, std::size_t maxSize, std::vector<std::uint8_t>& bytes);

// Why ReadRegularFile would refuse the file before reading a byte of it, or empty when it would
// read it.
std::string RegularFileRefusal(const std::string& nativePath, std::size_t maxSize);

// Opens the regular file for reading as ReadRegularFile does: a descriptor, or -1 with why in
// `reason`. The caller closes it.
int OpenRegularFile(const std::string& nativePath, std::size_t maxSize, std::string& reason);

// A regular file's bytes mapped read-only into memory, checked as ReadRegularFile checks it;
// its pages are read only as they are touched, which suits fonts, of which a lookup reads a few
// tables. Null, with why in `reason` when given, when the file cannot be mapped (an empty file
// cannot).
class MappedFile {
public:
    static std::shared_ptr<const MappedFile> Open(
        const std::string& nativePath, std::size_t maxSize, std::string* reason = nullptr);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    MappedFile(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
};
