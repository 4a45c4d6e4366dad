// What a publish could not do: the files the page needs that could not be written, and the
// local track files that do not exist.
#pragma once

#include <string>
#include <vector>

#include "host/object_session.h"

class PublishReport {
public:
    void AddUnwritten(const std::string& file, const std::string& reason);
    // What the object's last CopyFiles could not do.
    void AddCopyFailures(ObjectSession& session);

    // Prints a warning for each missing track file on standard error, then throws
    // HostError(kFileError) naming every file that could not be written, if any.
    void Finish() const;

private:
    std::vector<std::string> m_unwritten;
    // One line for each missing file, written at once: a large playlist may miss thousands.
    std::string m_warnings;
};
