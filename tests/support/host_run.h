// Running the built host program, as a person would from a shell.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct HostRun {
    int status;
    std::string out;
    std::string err;
};

// Runs BuildFolder()/marvane with the arguments; its output passes through files in `scratch`.
// A run that takes longer than two minutes is ended, with status 124. `addressSpace`, when not
// 0, limits the memory the program may map, in KiB.
HostRun RunHost(
    const std::vector<std::string>& args, const std::filesystem::path& scratch, std::size_t addressSpace = 0);
