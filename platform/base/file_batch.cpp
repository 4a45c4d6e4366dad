#include "platform/base/file_batch.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <thread>

#include "platform/base/file_replacement.h"

namespace {

std::atomic<FileBatchMonitor*> g_monitor { nullptr };

class Unwatched : public FileBatchMonitor {
public:
    void Planned(std::size_t, std::uint64_t) override { }
    void Progress(std::size_t, std::uint64_t) override { }
    void Done(std::size_t, std::uint64_t) override { }
};

// How many new files may wait at once: each stays open, and so locked, until it is renamed in,
// and the process needs descriptors for the rest of its work too. Each round ends with a sync.
std::size_t FilesAtOnce()
{
    rlimit limit {};
    rlim_t open = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0)
        open = limit.rlim_cur == RLIM_INFINITY ? 1 << 20 : limit.rlim_cur;
    constexpr rlim_t kKept = 256;
    return std::clamp<std::size_t>(open > 2 * kKept ? std::size_t(open - kKept) : 16, 16, 1 << 16);
}

// A round of this many files or fewer syncs each rather than their file systems.
constexpr std::size_t kSyncedEachUpTo = 8;

// Writers of a round, and the files that make another one worth starting.
constexpr std::size_t kWriters = 4;
constexpr std::size_t kFilesPerWriter = 64;

// The names in the folder; false when it cannot be listed.
bool ListFolder(const std::string& folder, std::unordered_set<std::string>& names)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return false;
    errno = 0;
    while (const dirent* entry = ::readdir(listing))
        names.emplace(entry->d_name);
    const bool whole = errno == 0;
    ::closedir(listing);
    return whole;
}

} // namespace

FileBatchMonitor* SetFileBatchMonitor(FileBatchMonitor* monitor) { return g_monitor.exchange(monitor); }

void FileBatch::AddCopy(std::string from, std::string to, std::uint64_t size)
{
    m_files.push_back({ std::move(from), std::move(to), nullptr, std::size_t(size), false, {} });
}

void FileBatch::AddBytes(std::string to, const void* data, std::size_t size)
{
    m_files.push_back({ {}, std::move(to), data, size, false, {} });
}

void FileBatch::Run()
{
    Unwatched unwatched;
    FileBatchMonitor* watching = g_monitor.load();
    FileBatchMonitor& monitor = watching ? *watching : unwatched;
    monitor.Run([&] { Work(monitor); });
}

void FileBatch::Work(FileBatchMonitor& monitor)
{
    // A destination named again is written once, as the last naming it says, as writing each
    // in turn would leave it; the others share its outcome.
    std::unordered_map<std::string_view, std::size_t> last;
    for (std::size_t i = 0; i < m_files.size(); ++i)
        last[m_files[i].to] = i;
    std::uint64_t total = 0;
    std::size_t files = 0;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const File& file = m_files[i];
        if (last[file.to] != i)
            continue;
        ++files;
        total += file.size;
    }
    monitor.Planned(files, total);

    // What the folders hold, each listed once: where nothing is, nothing needs to be looked at.
    std::unordered_map<std::string, std::unordered_set<std::string>> listed;
    for (const File& file : m_files) {
        const std::string folder = FolderOf(file.to);
        if (listed.count(folder))
            continue;
        std::unordered_set<std::string>& names = listed[folder];
        if (!ListFolder(folder, names))
            listed.erase(folder);
    }
    auto seenEmpty = [&listed](const std::string& path) {
        const auto names = listed.find(FolderOf(path));
        return names != listed.end() && !names->second.count(NameOf(path));
    };

    // The monitor is told one thing at a time, whichever thread writes.
    std::mutex watch;
    std::size_t done = 0;
    std::uint64_t bytes = 0;
    bool stopped = false;
    auto stopping = [&] {
        const std::lock_guard<std::mutex> hold(watch);
        return stopped || (stopped = monitor.Stopping());
    };
    auto progress = [&](std::size_t files, std::uint64_t piece) {
        const std::lock_guard<std::mutex> hold(watch);
        done += files;
        bytes += piece;
        monitor.Progress(done, bytes);
    };
    const std::size_t atOnce = FilesAtOnce();
    for (std::size_t first = 0; first < m_files.size(); first += atOnce) {
        const std::size_t end = std::min(m_files.size(), first + atOnce);
        // The new files of this round, beside their places, written by a few threads: most of
        // the time of a small file goes to calls that wait on the system, not on each other.
        std::vector<std::unique_ptr<FileReplacement>> waiting(end - first);
        std::atomic<std::size_t> next { first };
        auto write = [&] {
            for (std::size_t i; (i = next++) < end;) {
                File& file = m_files[i];
                if (last[file.to] != i)
                    continue;
                if (stopping()) {
                    file.reason = kStopped;
                    continue;
                }
                auto replacement = std::make_unique<FileReplacement>();
                bool ready;
                if (file.from.empty()) {
                    ready = replacement->Begin(file.to, seenEmpty(file.to)) && replacement->Write(file.data, file.size);
                    file.reason = replacement->Reason();
                    progress(0, file.size);
                } else {
                    ready = BeginCopy(
                        *replacement, file.from, file.to, file.reason, [&](std::size_t piece) { progress(0, piece); },
                        seenEmpty(file.to));
                }
                if (ready && !replacement->Seal()) {
                    ready = false;
                    file.reason = replacement->Reason();
                }
                if (ready)
                    waiting[i - first] = std::move(replacement);
                progress(1, 0);
            }
        };
        std::vector<std::thread> writers;
        for (std::size_t t = 1; t < kWriters && first + t * kFilesPerWriter < end; ++t)
            writers.emplace_back(write);
        write();
        for (std::thread& writer : writers)
            writer.join();

        // Their content made durable: each file system once, or each file where they are few
        // (a sync of a whole file system also writes what other programs left unwritten).
        std::map<std::string, std::vector<std::size_t>> folders; // the files waiting in each
        std::size_t count = 0;
        for (std::size_t i = first; i < end; ++i)
            if (waiting[i - first]) {
                folders[FolderOf(m_files[i].to)].push_back(i);
                ++count;
            }
        if (count <= kSyncedEachUpTo) {
            for (std::size_t i = first; i < end; ++i)
                if (waiting[i - first] && !waiting[i - first]->Sync()) {
                    m_files[i].reason = waiting[i - first]->Reason();
                    waiting[i - first].reset();
                }
        } else {
            std::map<dev_t, std::vector<const std::string*>> systems;
            for (const auto& [folder, files] : folders) {
                struct stat status;
                systems[::stat(folder.c_str(), &status) == 0 ? status.st_dev : dev_t(0)].push_back(&folder);
            }
            for (const auto& [system, held] : systems) {
                if (SyncFileSystem(*held.front()))
                    continue;
                const std::string why = std::strerror(errno);
                for (const std::string* folder : held)
                    for (const std::size_t i : folders[*folder]) {
                        m_files[i].reason = why;
                        waiting[i - first].reset();
                    }
            }
        }

        // Then their names, each folder once.
        for (auto& [folder, files] : folders) {
            std::size_t placed = 0;
            for (const std::size_t i : files) {
                std::unique_ptr<FileReplacement>& replacement = waiting[i - first];
                if (!replacement)
                    continue;
                if (replacement->Place())
                    files[placed++] = i;
                else
                    m_files[i].reason = replacement->Reason();
                replacement.reset();
            }
            files.resize(placed);
            if (files.empty())
                continue;
            const bool synced = SyncFolder(folder);
            const std::string why = synced ? std::string() : std::strerror(errno);
            for (const std::size_t i : files) {
                m_files[i].written = synced;
                m_files[i].reason = why;
            }
        }
    }
    std::size_t written = 0;
    std::uint64_t writtenBytes = 0;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        File& file = m_files[i];
        if (const File& same = m_files[last[file.to]]; &same != &file) {
            file.written = same.written;
            file.reason = same.reason;
        } else if (file.written) {
            ++written;
            writtenBytes += file.size;
        }
    }
    monitor.Done(written, writtenBytes);
}
