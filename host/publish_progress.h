// How far a publish has come, for the one who waits on it: on a terminal, a line on standard
// error that says how many files and bytes of the total are written, updated a few times a
// second, and at the end the total and the time taken.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/base/file_batch.h"

// The publishing's monitor while it lives, writing to `fd` only when that is a terminal.
class TerminalProgress : public FileBatchMonitor {
public:
    explicit TerminalProgress(int fd);
    // Says what was written in all and how long it took.
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void Planned(std::size_t files, std::uint64_t bytes) override;
    void Progress(std::size_t files, std::uint64_t bytes) override;
    void Done(std::size_t files, std::uint64_t bytes) override;

private:
    void Say(const std::string& text) const;

    int m_fd;
    bool m_terminal;
    FileBatchMonitor* m_before;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_shown {};
    // Of the batches done before: planned, and written in the end; of the one under way.
    std::size_t m_files = 0, m_written = 0, m_batchFiles = 0;
    std::uint64_t m_bytes = 0, m_writtenBytes = 0, m_batchBytes = 0;
};

// A count of bytes as people read it: "512 bytes", "1.5 KiB", "68.4 MiB", "2.1 GiB".
std::string BytesText(std::uint64_t bytes);
