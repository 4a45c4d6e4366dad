// Writes the help document from its text at build time, with the pictures its text names from
// PICTURES, and, given a PREFIX, its pages as PNG files too:
//   make_help_document TEXT PDF [PICTURES [PREFIX]]
#include <iostream>
#include <string>
#include <vector>

#include "platform/draw/gui_application.h"
#include "platform/draw/pdf_document.h"
#include "platform/base/regular_file.h"

namespace {

constexpr std::size_t kMaxTextSize = 4 * 1024 * 1024;

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::cerr << "usage: make_help_document TEXT PDF [PICTURES [PREFIX]]\n";
        return 2;
    }
    const std::string pictures = argc > 3 ? argv[3] : "";
    std::vector<std::uint8_t> text;
    std::string reason;
    if (!ReadRegularFile(argv[1], kMaxTextSize, text, &reason)) {
        std::cerr << "make_help_document: cannot read " << argv[1] << ": " << reason << "\n";
        return 1;
    }
    PreferOffscreenDisplay();
    EnsureGuiApplication();
    const std::string markdown(text.begin(), text.end());
    if (!WriteMarkdownAsPdf(markdown, "Marvane Help", argv[2], reason, pictures)) {
        std::cerr << "make_help_document: cannot write " << argv[2] << ": " << reason << "\n";
        return 1;
    }
    if (argc > 4 && !WriteMarkdownPagesAsPng(markdown, argv[4], reason, pictures)) {
        std::cerr << "make_help_document: cannot write the pages " << argv[4] << "-N.png: " << reason << "\n";
        return 1;
    }
    return 0;
}
