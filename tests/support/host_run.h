// Running the built host program, as a person would from a shell.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct HostRun {
    int status;
    std::string out;
    std::string err;
};

// Runs BuildFolder()/marvane with the arguments; its output passes through files in `scratch`.
// A run that takes longer than two minutes is ended, with status 124.
HostRun RunHost(const std::vector<std::string>& args, const std::filesystem::path& scratch);
