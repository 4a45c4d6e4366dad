// Writes the help document from its text at build time: make_help_document TEXT PDF.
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
    if (argc != 3) {
        std::cerr << "usage: make_help_document TEXT PDF\n";
        return 2;
    }
    std::vector<std::uint8_t> text;
    std::string reason;
    if (!ReadRegularFile(argv[1], kMaxTextSize, text, &reason)) {
        std::cerr << "make_help_document: cannot read " << argv[1] << ": " << reason << "\n";
        return 1;
    }
    PreferOffscreenDisplay();
    EnsureGuiApplication();
    if (!WriteMarkdownAsPdf(std::string(text.begin(), text.end()), "Marvane Help", argv[2], reason)) {
        std::cerr << "make_help_document: cannot write " << argv[2] << ": " << reason << "\n";
        return 1;
    }
    return 0;
}
