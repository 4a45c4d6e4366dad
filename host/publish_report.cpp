/*
 * Gathers what became of each published file and turns it into warnings or an error. The Add
 * methods sort files into written, unwritten, cancelled and missing. Missing track files only lead
 * to warnings; unwritten or cancelled ones make Finish throw, so Finish belongs after the last
 * file has been reported.
 */
#include "host/publish_report.h"

#include <iostream>
#include <unordered_set>

#include "host/host_error.h"
#include "platform/base/code_page.h"
#include "platform/base/file_batch.h"
#include "platform/base/file_system.h"

void PublishReport::AddWritten(std::string file) { m_written.push_back(std::move(file)); }

void PublishReport::AddUnwritten(const std::string& file, const std::string& reason)
{
    // The reason text itself marks a cancelled file, so it must arrive here unaltered.
    if (reason == FileBatch::kStopped)
        m_cancelled.push_back(file);
    else
        m_unwritten.push_back(file + ": " + reason);
}

// `files` must be this object's own part of the publish list, in copy order, since the missing
// files are given as positions in it.
void PublishReport::AddCopies(ObjectSession& session, std::span<const PublishedFile> files)
{
    CStringArray unwritten, reasons;
    CUIntArray missing;
    session.CopyFailures(unwritten, reasons, missing);
    // Sets, not searches of the lists: a large playlist may miss thousands of files.
    std::unordered_set<std::string> failed;
    for (int i = 0; i < unwritten.GetSize(); ++i) {
        std::string file = NativePath(unwritten[i]);
        AddUnwritten(file, ToUtf8(reasons[i].view()));
        failed.insert(std::move(file));
    }
    const std::string of = " of " + session.Name();
    std::vector<bool> absent(files.size());
    for (const UINT position : missing) {
        // Skips a position past the end, one that is no track, and one already counted, so that a
        // repeated position does not raise the total.
        if (position >= files.size() || !files[position].trackOf || absent[position])
            continue; // not a track file of this copy list
        absent[position] = true;
        // Only the first few are named, but all are counted; Warnings needs the full count for its
        // closing line.
        if (m_missing.size() < kNamedWarnings)
            m_missing.push_back(
                "the track file " + ContentPath(files[position]) + of + " does not exist; it is not published");
        ++m_missingCount;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (absent[i])
            continue;
        // Success is found by elimination: what is neither absent nor failed was written. The
        // comparison relies on NativePath and DestinationPath spelling the same file alike.
        std::string destination = DestinationPath(files[i]);
        if (failed.empty() || !failed.count(destination))
            AddWritten(std::move(destination));
    }
}

std::vector<std::string> PublishReport::Warnings() const
{
    std::vector<std::string> lines = m_missing;
    // With 5 missing and 3 of them named, the extra line speaks of 2 more.
    if (m_missingCount > m_missing.size())
        lines.push_back(
            "... and " + std::to_string(m_missingCount - m_missing.size()) + " more track files do not exist");
    return lines;
}

void PublishReport::PrintWarnings() const
{
    // Joined into one string so that the warnings go out in a single piece.
    std::string lines;
    for (const std::string& line : Warnings())
        lines.append("marvane: warning: ").append(line).append("\n");
    std::cerr << lines;
}

void PublishReport::Finish() const
{
    if (m_unwritten.empty() && m_cancelled.empty())
        return;
    std::string message = "the page was written, but not every file it needs:";
    for (const std::string& line : m_unwritten)
        message += "\n  cannot write " + line;
    if (!m_cancelled.empty()) {
        message += "\n  publishing was cancelled; " + std::to_string(m_cancelled.size())
            + (m_cancelled.size() == 1 ? " file was" : " files were") + " not published:";
        // Cancelling may leave a great many files, so their names are limited, while the failures
        // above are listed in full with their reasons.
        for (std::size_t i = 0; i < m_cancelled.size() && i < kNamedWarnings; ++i)
            message += "\n  " + m_cancelled[i];
        if (m_cancelled.size() > kNamedWarnings)
            message += "\n  ... and " + std::to_string(m_cancelled.size() - kNamedWarnings) + " more";
    }
    throw HostError(HostError::kFileError, message);
}
