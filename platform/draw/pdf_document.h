// Documents written as PDF files: a text in Markdown laid out on A4 pages with Qt's own
// text layout and PDF writer, so that no other tool is needed.
#pragma once

#include <string>

// Lays the Markdown text (headings, paragraphs, lists, tables, emphasis) out in the sans-serif
// text face on numbered pages with margins of 2 cm and writes it to `nativePath` as a whole
// (see file_replacement.h), with `title` as the document's title. False, with why in `reason`,
// when the file cannot be written. Needs the application object (gui_application.h).
bool WriteMarkdownAsPdf(const std::string& markdown, const std::string& title, const std::string& nativePath,
                        std::string& reason);
