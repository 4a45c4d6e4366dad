#include "platform/draw/pdf_document.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "platform/base/file_replacement.h"

namespace {

constexpr int kTextPointSize = 10;

}  // namespace

bool WriteMarkdownAsPdf(const std::string& markdown, const std::string& title, const std::string& nativePath,
                        std::string& reason)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator(QStringLiteral("Marvane"));
        writer.setPageSize(QPageSize(QPageSize::A4));

        QTextDocument document;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(kTextPointSize);
        document.setDefaultFont(font);
        document.setMarkdown(QString::fromUtf8(markdown.data(), qsizetype(markdown.size())));
        // Breaks the text into pages with margins of 2 cm and numbers them.
        document.print(&writer);
    }
    if (bytes.isEmpty()) {
        reason = "cannot lay out the PDF document";
        return false;
    }
    return WriteFileReplacing(nativePath, bytes.constData(), std::size_t(bytes.size()), reason);
}
