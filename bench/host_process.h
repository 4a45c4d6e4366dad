// The host program run by a benchmark as a user runs it, its output thrown away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostProcess {
    bool ok = false; // it ran and exited with 0
    double seconds = 0; // the time it took
    double processor = 0; // the processor seconds it used
    // The most memory it held at once (its peak resident size). The kernel counts this process's
    // peak since the program was started as well, which is set back to what this process holds
    // now; a benchmark of memory keeps that small.
    std::uint64_t peakBytes = 0;
};

// Runs the program words[0] (looked up on the PATH) with the other words, as RunHostProcess does.
HostProcess RunProcess(std::vector<std::string> words, const std::vector<std::string>& environment = {});
// Runs BuildFolder()/marvane with `args`, its environment extended by `environment` (NAME=VALUE).
HostProcess RunHostProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
