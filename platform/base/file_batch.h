// Many whole files written at once, each as FileReplacement writes one, but made durable
// together: every new file is written beside its place, the file systems that hold them are
// synced once, then each is renamed in and each folder is synced once. No file is renamed in
// before its content is durable, and none is reported written before its name is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Watches the batches of the process: how far they came, whether to stop, and where their work
// runs. Its calls but Run come one at a time from the threads that do the work Run is given.
class FileBatchMonitor {
public:
    virtual ~FileBatchMonitor() = default;
    // A batch is about to write `files` files of `bytes` bytes in all.
    virtual void Planned(std::size_t files, std::uint64_t bytes) = 0;
    // Of the batch's files, `files` are written beside their places and `bytes` of all of them;
    // called after each file and within large ones.
    virtual void Progress(std::size_t files, std::uint64_t bytes) = 0;
    // Asked before each file: true ends the batch there. The files written so far are made
    // durable and put in place; the others are not written, for the reason kStopped.
    virtual bool Stopping() { return false; }
    // The batch is over: of its files, `files` of `bytes` in all are in place and durable.
    virtual void Done(std::size_t files, std::uint64_t bytes) = 0;
    // Runs the batch's work and returns when it is done; a window's monitor runs it on a thread
    // of its own so that the window's events go on meanwhile.
    virtual void Run(const std::function<void()>& work) { work(); }
};

// Makes `monitor` (or none) watch every batch from now on; returns the one before.
FileBatchMonitor* SetFileBatchMonitor(FileBatchMonitor* monitor);

class FileBatch {
public:
    // Why a file was not written when the monitor stopped the batch before it.
    static constexpr char kStopped[] = "publishing was cancelled before it";

    // `to` is to get a copy of the regular file `from` (read without blocking), whose size the
    // progress counts with.
    void AddCopy(std::string from, std::string to, std::uint64_t size);
    // `to` is to get the bytes, which must stay until Run returns.
    void AddBytes(std::string to, const void* data, std::size_t size);

    // Writes every file added, through the monitor; then each has its outcome.
    void Run();

    std::size_t Size() const { return m_files.size(); }
    const std::string& Destination(std::size_t i) const { return m_files[i].to; }
    bool Written(std::size_t i) const { return m_files[i].written; }
    // Why file i was not written.
    const std::string& Reason(std::size_t i) const { return m_files[i].reason; }

private:
    struct File {
        std::string from; // empty for bytes
        std::string to;
        const void* data = nullptr;
        std::size_t size = 0;
        bool written = false;
        std::string reason;
    };
    void Work(FileBatchMonitor& monitor);

    std::vector<File> m_files;
};
