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
HostRun RunHost(const std::vector<std::string>& args, const std::filesystem::path& scratch);
