// The command line: a command, its operands and its options.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string command;
    std::vector<std::string> operands;

    std::string fontLibrary;
    std::string fontAwesomeFolder;
    std::string publishFolders;
    std::string root;
    std::string shared;
    std::optional<int> id;
    std::optional<int> breakpoint;

    std::string out;
    std::string page = "index.html";
    std::string image;
    int width = 300;
    int height = 300;
    std::optional<int> dpi;
    std::string iconFont = "Font Awesome";
    std::string screenshot;
};

// Throws HostError(kBadInput) for an unknown option or a malformed value.
Options ParseOptions(int argc, char** argv);
std::string UsageText();
// The folder text with a trailing "/" added when it has no separator at its end.
std::string AsFolder(const std::string& folder);
