// What a publish wrote and what it could not do: the files the page needs that could not be
// written, and the local track files that do not exist.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/object_session.h"
#include "host/published_files.h"

class PublishReport {
public:
    void AddWritten(std::string file);
    void AddUnwritten(const std::string& file, const std::string& reason);
    // What the object's last CopyFiles wrote of `files` (what AddFilesOfObject added for that
    // folder, in the order of its copy list), could not write and did not find.
    void AddCopies(ObjectSession& session, std::span<const PublishedFile> files);

    // The files written, in the order they were.
    const std::vector<std::string>& Written() const { return m_written; }
    // The missing track files, the first kNamedWarnings by name, one a line, and then a line
    // that counts the others: a large playlist may miss thousands.
    static constexpr std::size_t kNamedWarnings = 20;
    std::vector<std::string> Warnings() const;
    // The same, written to standard error at once.
    void PrintWarnings() const;
    // Whether the publishing was cancelled before some of the files.
    bool Cancelled() const { return !m_cancelled.empty(); }
    // Throws HostError(kFileError) naming every file that could not be written, if any; when the
    // publishing was cancelled, it says so and how many files it left out, the first
    // kNamedWarnings by name.
    void Finish() const;

private:
    std::vector<std::string> m_written;
    std::vector<std::string> m_unwritten;
    std::vector<std::string> m_missing; // the first kNamedWarnings
    std::size_t m_missingCount = 0;
    std::vector<std::string> m_cancelled;
};
