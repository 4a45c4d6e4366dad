#include "platform/draw/pdf_document.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include "platform/base/file_replacement.h"

namespace {

constexpr int kTextPointSize = 10;
// Pages are laid out and drawn at the screen's resolution, so that pictures of windows keep
// their pixels' size.
constexpr int kDotsPerInch = 96;
constexpr qreal kMillimetresPerInch = 25.4;
constexpr qreal kMarginMillimetres = 20;

qreal Pixels(qreal millimetres) { return millimetres * kDotsPerInch / kMillimetresPerInch; }

// What goes onto a page whole: a paragraph, a heading, a list, a picture or a table row.
struct Piece {
    std::unique_ptr<QTextDocument> document;
    QString text;
    bool heading = false;
    bool keepWithNext = false;
    // For a table row: its table, and the index of the table's heading row among the pieces,
    // drawn again at the top of a page the table goes on to.
    int table = -1;
    int tableHeading = -1;
    // How far a row is drawn over the row before it, so that their borders are one line.
    qreal overlap = 0;

    qreal Height() const { return document->documentLayout()->documentSize().height(); }
};

struct Placed {
    const Piece* piece;
    qreal y;
};

class Layout {
public:
    Layout(const std::string& markdown, const QString& pictureFolder, QPaintDevice* device)
        : m_device(device)
    {
        m_font = QFont(QStringLiteral("Liberation Sans"));
        m_font.setStyleHint(QFont::SansSerif);
        m_font.setPointSize(kTextPointSize);
        if (!pictureFolder.isEmpty())
            m_base = QUrl::fromLocalFile(pictureFolder.endsWith(u'/') ? pictureFolder : pictureFolder + u'/');
        m_page = QSizeF(Pixels(QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width()),
            Pixels(QPageSize(QPageSize::A4).size(QPageSize::Millimeter).height()));
        m_text = QRectF(Pixels(kMarginMillimetres), Pixels(kMarginMillimetres),
            m_page.width() - 2 * Pixels(kMarginMillimetres), m_page.height() - 2 * Pixels(kMarginMillimetres));
        m_source = NewDocument();
        m_source->setMarkdown(QString::fromUtf8(markdown.data(), qsizetype(markdown.size())));
        Split();
        Paginate();
    }

    QSizeF PageSize() const { return m_page; }
    const std::vector<std::vector<Placed>>& Pages() const { return m_pages; }

    void DrawPage(QPainter& painter, std::size_t page) const
    {
        for (const Placed& placed : m_pages[page]) {
            painter.save();
            painter.translate(m_text.left(), m_text.top() + placed.y);
            placed.piece->document->drawContents(&painter);
            painter.restore();
        }
        painter.setFont(m_font);
        const QRectF foot(m_text.left(), m_text.bottom(), m_text.width(), Pixels(kMarginMillimetres) / 2);
        painter.drawText(foot, Qt::AlignCenter, QString::number(page + 1));
    }

private:
    std::unique_ptr<QTextDocument> NewDocument() const
    {
        auto document = std::make_unique<QTextDocument>();
        document->setDefaultFont(m_font);
        document->setDocumentMargin(0);
        document->documentLayout()->setPaintDevice(m_device);
        document->setTextWidth(m_text.width());
        document->setBaseUrl(m_base);
        return document;
    }

    void Split()
    {
        QTextBlock listFirst, listLast;
        const auto endList = [&] {
            if (listFirst.isValid())
                AddBlocks(listFirst, listLast);
            listFirst = listLast = QTextBlock();
        };
        for (QTextFrame::iterator it = m_source->rootFrame()->begin(); !it.atEnd(); ++it) {
            if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
                endList();
                AddTable(table);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (!block.isValid())
                continue;
            if (block.textList()) {
                if (listFirst.isValid() && block.textList() != listFirst.textList())
                    endList();
                if (!listFirst.isValid())
                    listFirst = block;
                listLast = block;
                continue;
            }
            endList();
            if (!block.text().trimmed().isEmpty())
                AddBlocks(block, block);
        }
        endList();
    }

    // The blocks from first to last, with their formats (and a list's), as one piece.
    void AddBlocks(const QTextBlock& first, const QTextBlock& last)
    {
        QTextCursor from(m_source.get());
        from.setPosition(first.position());
        from.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        Piece piece;
        piece.document = NewDocument();
        QTextCursor into(piece.document.get());
        if (first.textList()) {
            // Item by item into one list of the piece's own, so that a numbered list counts on.
            into.createList(first.textList()->format());
            for (QTextBlock item = first;; item = item.next()) {
                if (item != first)
                    into.insertBlock();
                InsertText(into, item);
                if (item == last)
                    break;
            }
        } else {
            into.insertFragment(from.selection());
        }
        piece.text = from.selection().toPlainText();
        piece.heading = first.blockFormat().headingLevel() > 0;
        // A paragraph that ends with a colon introduces what follows and stays with it.
        piece.keepWithNext = piece.heading || piece.text.trimmed().endsWith(u':');
        m_pieces.push_back(std::move(piece));
    }

    // The block's text with its formats and pictures, into the block at the cursor (a
    // fragment of a whole block would bring a block of its own).
    static void InsertText(QTextCursor& into, const QTextBlock& block)
    {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            if (fragment.charFormat().isImageFormat())
                into.insertImage(fragment.charFormat().toImageFormat());
            else
                into.insertText(fragment.text(), fragment.charFormat());
        }
    }

    // Each row a piece: a table of one row, with the columns' widths of the whole table.
    void AddTable(QTextTable* table)
    {
        QTextTableFormat format = table->format();
        format.setColumnWidthConstraints(BalancedWidths(table));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setHeaderRowCount(0);
        // Rows drawn one over the edge of the other show one line between them.
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        const int id = int(m_tables++);
        const int heading = int(m_pieces.size());
        for (int row = 0; row < table->rows(); ++row) {
            Piece piece;
            piece.document = NewDocument();
            QTextCursor into(piece.document.get());
            QTextTable* copy = into.insertTable(1, table->columns(), format);
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                QTextCursor from = cell.firstCursorPosition();
                from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                QTextTableCell target = copy->cellAt(0, column);
                target.setFormat(cell.format());
                QTextCursor cursor = target.firstCursorPosition();
                cursor.setBlockFormat(cell.firstCursorPosition().blockFormat());
                cursor.insertFragment(from.selection());
                piece.text += (column ? QStringLiteral("\t") : QString()) + from.selection().toPlainText();
            }
            piece.table = id;
            piece.tableHeading = row > 0 ? heading : -1;
            piece.overlap = row > 0 ? 3 * format.border() : 0;
            m_pieces.push_back(std::move(piece));
        }
    }

    // Each column is at least as wide as its longest word and at most as its longest cell, and
    // shares the rest of the width by the average length of its cells.
    QList<QTextLength> BalancedWidths(QTextTable* table) const
    {
        // Measured in bold, as heading cells and emphasis are, with the cell's padding and edges.
        QFont bold = m_font;
        bold.setBold(true);
        const QFontMetricsF metrics(bold, m_device);
        const qreal edges = 2 * (table->format().cellPadding() + table->format().border()) + 2;
        const int columns = table->columns();
        std::vector<qreal> least(std::size_t(columns), 0), most(std::size_t(columns), 0),
            average(std::size_t(columns), 0);
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < table->rows(); ++row) {
                const QTextTableCell cell = table->cellAt(row, column);
                QTextCursor from = cell.firstCursorPosition();
                from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                const QString text = from.selection().toPlainText();
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    least[std::size_t(column)]
                        = std::max(least[std::size_t(column)], metrics.horizontalAdvance(word) + edges);
                const qreal width = metrics.horizontalAdvance(text) + edges;
                most[std::size_t(column)] = std::max(most[std::size_t(column)], width);
                average[std::size_t(column)] += width / table->rows();
            }
            most[std::size_t(column)] = std::max(most[std::size_t(column)], least[std::size_t(column)]);
        }
        std::vector<qreal> widths = least;
        qreal rest = m_text.width();
        for (qreal width : widths)
            rest -= width;
        // Shared in rounds, so that what a column cannot take goes to the others.
        for (int round = 0; round < columns && rest > 0.5; ++round) {
            qreal weights = 0;
            for (int column = 0; column < columns; ++column)
                if (widths[std::size_t(column)] < most[std::size_t(column)])
                    weights += std::max(average[std::size_t(column)], qreal(1));
            if (weights <= 0)
                break;
            qreal given = 0;
            for (int column = 0; column < columns; ++column) {
                const std::size_t c = std::size_t(column);
                if (widths[c] >= most[c])
                    continue;
                const qreal share = std::min(rest * std::max(average[c], qreal(1)) / weights, most[c] - widths[c]);
                widths[c] += share;
                given += share;
            }
            rest -= given;
        }
        qreal total = 0;
        for (qreal width : widths)
            total += width;
        QList<QTextLength> lengths;
        for (qreal width : widths)
            lengths.append(
                QTextLength(QTextLength::PercentageLength, total > 0 ? 100 * width / total : 100.0 / columns));
        return lengths;
    }

    // The space above a piece that follows another on its page: a table's rows join.
    qreal Gap(const Piece& piece, int lastTable) const
    {
        if (piece.table >= 0 && piece.table == lastTable)
            return -piece.overlap;
        const qreal line = QFontMetricsF(m_font, m_device).lineSpacing();
        return piece.heading ? line : line / 2;
    }

    // What must go onto the page with the piece: a heading takes what follows it, a table's
    // heading row its first row.
    qreal Needed(std::size_t index) const
    {
        qreal needed = m_pieces[index].Height();
        for (std::size_t next = index + 1; next < m_pieces.size(); ++next) {
            const Piece& before = m_pieces[next - 1];
            const bool joined = before.keepWithNext || (before.table >= 0 && before.tableHeading < 0);
            if (!joined)
                break;
            needed += Gap(m_pieces[next], before.table) + m_pieces[next].Height();
        }
        return needed;
    }

    void Paginate()
    {
        m_pages.emplace_back();
        qreal y = 0;
        int lastTable = -1;
        for (std::size_t i = 0; i < m_pieces.size(); ++i) {
            const Piece& piece = m_pieces[i];
            const bool sameTable = piece.table >= 0 && piece.table == lastTable;
            const qreal gap = Gap(piece, lastTable);
            if (!m_pages.back().empty() && y + gap + Needed(i) > m_text.height()) {
                m_pages.emplace_back();
                y = 0;
                if (sameTable && piece.tableHeading >= 0) {
                    const Piece& heading = m_pieces[std::size_t(piece.tableHeading)];
                    m_pages.back().push_back({ &heading, 0 });
                    y = heading.Height();
                } else {
                    lastTable = -1;
                }
            }
            const qreal at = m_pages.back().empty() ? 0 : y + Gap(piece, lastTable);
            m_pages.back().push_back({ &piece, at });
            y = at + piece.Height();
            lastTable = piece.table;
        }
    }

    QPaintDevice* m_device;
    QFont m_font;
    QUrl m_base;
    QSizeF m_page;
    QRectF m_text;
    std::unique_ptr<QTextDocument> m_source;
    std::vector<Piece> m_pieces;
    std::size_t m_tables = 0;
    std::vector<std::vector<Placed>> m_pages;
};

// An image that measures as the PDF writer does.
QImage PageImage(QSizeF size)
{
    QImage image(size.toSize(), QImage::Format_RGB32);
    const int dotsPerMetre = qRound(kDotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

}  // namespace

bool WriteMarkdownAsPdf(const std::string& markdown, const std::string& title, const std::string& nativePath,
    std::string& reason, const std::string& pictureFolder)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator(QStringLiteral("Marvane"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kDotsPerInch);
        const Layout layout(markdown, QString::fromStdString(pictureFolder), &writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            reason = "cannot lay out the PDF document";
            return false;
        }
        for (std::size_t page = 0; page < layout.Pages().size(); ++page) {
            if (page > 0)
                writer.newPage();
            layout.DrawPage(painter, page);
        }
        painter.end();
    }
    if (bytes.isEmpty()) {
        reason = "cannot lay out the PDF document";
        return false;
    }
    return WriteFileReplacing(nativePath, bytes.constData(), std::size_t(bytes.size()), reason);
}

std::vector<std::vector<std::string>> MarkdownPages(const std::string& markdown)
{
    QImage device = PageImage(QSizeF(1, 1));
    const Layout layout(markdown, QString(), &device);
    std::vector<std::vector<std::string>> pages;
    for (const std::vector<Placed>& page : layout.Pages()) {
        pages.emplace_back();
        for (const Placed& placed : page)
            pages.back().push_back(placed.piece->text.toStdString());
    }
    return pages;
}

bool WriteMarkdownPagesAsPng(
    const std::string& markdown, const std::string& prefix, std::string& reason, const std::string& pictureFolder)
{
    QImage device = PageImage(QSizeF(1, 1));
    const Layout layout(markdown, QString::fromStdString(pictureFolder), &device);
    for (std::size_t page = 0; page < layout.Pages().size(); ++page) {
        QImage image = PageImage(layout.PageSize());
        QPainter painter(&image);
        layout.DrawPage(painter, page);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const std::string path = prefix + "-" + std::to_string(page + 1) + ".png";
        if (!WriteFileReplacing(path, bytes.constData(), std::size_t(bytes.size()), reason))
            return false;
    }
    return true;
}
