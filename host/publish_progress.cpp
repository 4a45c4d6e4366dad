/*
 * Keeps one terminal line up to date while batches of files are written. The object installs
 * itself as the batch monitor and puts the former one back when destroyed, so monitors must be
 * destroyed in the reverse order of their making. For each batch, Planned sets the size, Progress
 * redraws the line at intervals and Done adds the batch to the running totals.
 */
#include "host/publish_progress.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Often enough to see it move, seldom enough not to cost.
constexpr std::chrono::milliseconds kEvery(250);

} // namespace

std::string BytesText(std::uint64_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static const char* const kUnits[] = { "KiB", "MiB", "GiB", "TiB" };
    double value = double(bytes) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

TerminalProgress::TerminalProgress(int fd)
    : m_fd(fd)
    , m_terminal(::isatty(fd) == 1)
    , m_before(SetFileBatchMonitor(this))
{
}

TerminalProgress::~TerminalProgress()
{
    SetFileBatchMonitor(m_before);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - m_start;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", taken.count());
    // "\r" goes back to the start of the line and "\x1b[K" erases it, so no tail of a longer text
    // remains.
    Say("\r\x1b[Kpublished " + std::to_string(m_written) + (m_written == 1 ? " file, " : " files, ")
        + BytesText(m_writtenBytes) + " in " + seconds + "\n");
}

void TerminalProgress::Planned(std::size_t files, std::uint64_t bytes)
{
    m_batchFiles = files;
    m_batchBytes = bytes;
    // Resets the interval, so the first Progress of a batch is not held back by the last one of
    // the batch before.
    m_shown = {};
}

void TerminalProgress::Progress(std::size_t files, std::uint64_t bytes)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_shown < kEvery)
        return;
    m_shown = now;
    // Counts run on across batches: after a batch of 10, with 2 of the next 5 written, it says "12
    // of 15 files".
    Say("\r\x1b[Kpublishing: " + std::to_string(m_written + files) + " of " + std::to_string(m_files + m_batchFiles)
        + " files, " + BytesText(m_writtenBytes + bytes) + " of " + BytesText(m_bytes + m_batchBytes));
}

void TerminalProgress::Done(std::size_t files, std::uint64_t bytes)
{
    // Planned and written totals are kept apart, as a batch may end with fewer files written than
    // planned.
    m_files += m_batchFiles;
    m_bytes += m_batchBytes;
    m_written += files;
    m_writtenBytes += bytes;
    m_batchFiles = 0;
    m_batchBytes = 0;
    // Whatever is said next starts on a clean line.
    Say("\r\x1b[K");
}

void TerminalProgress::Say(const std::string& text) const
{
    if (!m_terminal)
        return;
    // write may take only part of the text, so the rest is sent again from where it stopped. On an
    // error the text is given up, as progress is no reason to fail a publish.
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(m_fd, text.data() + at, text.size() - at);
        if (n <= 0)
            return;
        at += std::size_t(n);
    }
}
