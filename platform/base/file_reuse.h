// What was made from a file, kept for the next call while the file stays the one it was made
// from. A file is the same while it has the same identity: where it lives (device and inode), its
// size, and its modification and change times, and, on a file system not known to keep those
// times, a fingerprint of its content. On the file systems that keep them, whatever changes a
// file changes one of these, or, within the granularity of the file system's clock, gives it a
// change time so recent that what was made from it is not kept at all. Elsewhere (a squashfs or
// FAT image, a network or FUSE file system) a file can change with all of them the same: two
// images of one layout swapped under one mount, say; the fingerprint tells those apart. So a kept
// value never outlives the content it was made of.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    // Nanoseconds since the epoch.
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    // A hash of the content where the file system is not known to keep times, else 0.
    std::uint64_t fingerprint = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file at `nativePath`, links followed; none when there is no regular
// file there, or when its content cannot be read for the fingerprint it needs.
std::optional<FileIdentity> RegularFileIdentity(const std::string& nativePath);
// The same for a folder, its entries standing for its content: none when there is no folder
// there or it cannot be listed for the fingerprint it needs.
std::optional<FileIdentity> FolderIdentity(const std::string& nativePath);
// Whether the file system `nativePath` lies on is one whose times move with every change of a
// file and of a folder's entries: ext2 to ext4, XFS, Btrfs, tmpfs, F2FS and ZFS.
bool KeepsFileTimes(const std::string& nativePath);
// A 64-bit hash of the bytes, for telling contents apart.
std::uint64_t ContentFingerprint(const void* bytes, std::size_t size, std::uint64_t seed = 0);
// The system's clock, as file times count.
std::int64_t FileClockNow();

// A file changed less than this before it was read may change again without its identity telling:
// the coarsest file times in use (FAT's) step by two seconds.
inline constexpr std::int64_t kFileTimeGranularity = std::int64_t(2'000'000'000);

// A small cache of values made from files (or, with FolderIdentity, from folders), most recently
// used first: at most `maxEntries` values and `maxBytes` bytes of them, by the sizes their makers
// report. It belongs to one thread.
template <class Value, std::optional<FileIdentity> (*Identify)(const std::string&) = RegularFileIdentity>
class FileReuseCache {
public:
    using Clock = std::function<std::int64_t()>;
    using Made = std::pair<std::shared_ptr<const Value>, std::size_t>; // the value and its bytes

    FileReuseCache(std::size_t maxEntries, std::size_t maxBytes, Clock clock = FileClockNow)
        : m_maxEntries(maxEntries)
        , m_maxBytes(maxBytes)
        , m_clock(std::move(clock))
    {
    }

    // The value made from the file at `nativePath` by `make`, which reads the file itself, or the
    // one it made before when the file is still the same. What is made from anything but a
    // regular file, from a file that changed while it was read or too shortly before, or what is
    // larger than the cache, is handed out and not kept. `variant` tells apart values made from
    // one file in different ways.
    template <class Make>
    std::shared_ptr<const Value> Get(const std::string& nativePath, Make make, std::string_view variant = {})
    {
        const std::optional<FileIdentity> before = Identify(nativePath);
        if (before) {
            for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
                if (entry->path != nativePath || entry->variant != variant)
                    continue;
                if (entry->identity == *before) {
                    std::rotate(m_entries.begin(), entry, entry + 1);
                    return m_entries.front().value;
                }
                m_bytes -= entry->bytes;
                m_entries.erase(entry);
                break;
            }
        }
        const std::int64_t readAt = m_clock();
        Made made = make();
        if (before && made.second <= m_maxBytes && before->changed + kFileTimeGranularity <= readAt
            && Identify(nativePath) == before)
            Keep({ nativePath, std::string(variant), *before, made.first, made.second });
        return made.first;
    }

    std::size_t Count() const { return m_entries.size(); }
    std::size_t Bytes() const { return m_bytes; }
    void Clear()
    {
        m_entries.clear();
        m_bytes = 0;
    }

private:
    struct Entry {
        std::string path;
        std::string variant;
        FileIdentity identity;
        std::shared_ptr<const Value> value;
        std::size_t bytes;
    };

    void Keep(Entry entry)
    {
        while (!m_entries.empty() && (m_entries.size() >= m_maxEntries || m_bytes + entry.bytes > m_maxBytes)) {
            m_bytes -= m_entries.back().bytes;
            m_entries.pop_back();
        }
        if (m_maxEntries == 0)
            return;
        m_bytes += entry.bytes;
        m_entries.insert(m_entries.begin(), std::move(entry));
    }

    std::size_t m_maxEntries;
    std::size_t m_maxBytes;
    Clock m_clock;
    std::vector<Entry> m_entries;
    std::size_t m_bytes = 0;
};
