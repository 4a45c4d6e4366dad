// Documents written as PDF files: a text in Markdown laid out on A4 pages with Qt's own
// text layout and PDF writer, so that no other tool is needed.
#pragma once

#include <string>
#include <vector>

// Lays the Markdown text (headings, paragraphs, lists, tables, emphasis, pictures) out in the
// sans-serif text face on numbered pages with margins of 2 cm and writes it to `nativePath` as
// a whole (see file_replacement.h), with `title` as the document's title. Pictures are files
// named relative to `pictureFolder`. The pages break between paragraphs and between table
// rows, never inside one; a heading goes onto the page of what follows it, and a table that
// goes on over a page starts there with its heading row again. Each table's columns share its
// width by how much their cells hold. False, with why in `reason`, when the file cannot be
// written. Needs the application object (gui_application.h).
bool WriteMarkdownAsPdf(const std::string& markdown, const std::string& title, const std::string& nativePath,
    std::string& reason, const std::string& pictureFolder = std::string());

// The same layout, as the plain text of what each page holds, one entry a paragraph, list,
// picture or table row; for checking where the pages break.
std::vector<std::vector<std::string>> MarkdownPages(const std::string& markdown);

// The same pages drawn as PNG files PREFIX-1.png, PREFIX-2.png... at 96 pixels an inch, for
// looking at them; false, with why, when one cannot be written.
bool WriteMarkdownPagesAsPng(const std::string& markdown, const std::string& prefix, std::string& reason,
    const std::string& pictureFolder = std::string());
