#include "platform/base/file_batch.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/base/file_replacement.h"

namespace {

std::atomic<FileBatchMonitor*> g_monitor { nullptr };

class Unwatched : public FileBatchMonitor {
public:
    void Planned(std::size_t, std::uint64_t) override { }
    void Progress(std::size_t, std::uint64_t) override { }
};

// How many new files may wait at once: each stays open, and so locked, until it is renamed in,
// and the process needs descriptors for the rest of its work too.
std::size_t FilesAtOnce()
{
    rlimit limit {};
    rlim_t open = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0)
        open = limit.rlim_cur == RLIM_INFINITY ? 65536 : limit.rlim_cur;
    constexpr rlim_t kKept = 256;
    return std::clamp<std::size_t>(open > 2 * kKept ? std::size_t(open - kKept) / 2 : 16, 16, 16384);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

FileBatchMonitor* SetFileBatchMonitor(FileBatchMonitor* monitor) { return g_monitor.exchange(monitor); }

void FileBatch::AddCopy(std::string from, std::string to)
{
    m_files.push_back({ std::move(from), std::move(to), nullptr, 0, false, {} });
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
        struct stat status;
        if (last[file.to] != i)
            continue;
        ++files;
        if (file.from.empty())
            total += file.size;
        else if (::stat(file.from.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            total += std::uint64_t(status.st_size);
    }
    monitor.Planned(files, total);

    std::size_t done = 0;
    std::uint64_t bytes = 0;
    bool stopped = false;
    const std::size_t atOnce = FilesAtOnce();
    for (std::size_t first = 0; first < m_files.size(); first += atOnce) {
        const std::size_t end = std::min(m_files.size(), first + atOnce);
        // The new files of this round, beside their places.
        std::vector<std::unique_ptr<FileReplacement>> waiting(end - first);
        for (std::size_t i = first; i < end; ++i) {
            File& file = m_files[i];
            if (last[file.to] != i)
                continue;
            if (stopped || (stopped = monitor.Stopping())) {
                file.reason = kStopped;
                continue;
            }
            auto replacement = std::make_unique<FileReplacement>();
            bool ready;
            if (file.from.empty()) {
                ready = replacement->Begin(file.to) && replacement->Write(file.data, file.size);
                file.reason = replacement->Reason();
                bytes += file.size;
            } else {
                ready = BeginCopy(*replacement, file.from, file.to, file.reason, [&](std::size_t piece) {
                    bytes += piece;
                    monitor.Progress(done, bytes);
                });
            }
            if (ready && !replacement->Seal()) {
                ready = false;
                file.reason = replacement->Reason();
            }
            if (ready)
                waiting[i - first] = std::move(replacement);
            monitor.Progress(++done, bytes);
        }

        // Their content made durable, each file system once.
        std::map<std::string, std::vector<std::size_t>> folders; // the files waiting in each
        for (std::size_t i = first; i < end; ++i)
            if (waiting[i - first])
                folders[FolderOf(m_files[i].to)].push_back(i);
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
    for (File& file : m_files)
        if (const File& same = m_files[last[file.to]]; &same != &file) {
            file.written = same.written;
            file.reason = same.reason;
        }
}
