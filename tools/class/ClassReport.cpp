// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/class/ClassReport.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "classroom/SaveFile.h"
#include "core/SeedCatalogue.h"
#include "tools/class/ClassTables.h"
#include "tools/class/ErrorsLine.h"
#include "tools/class/HeatMap.h"

namespace {

struct ClassReportText {
    // Gives this non-QObject a tr() whose translation context is ClassReport.
    Q_DECLARE_TR_FUNCTIONS(ClassReport)
};

// Points: the writer is set to 72 dots an inch.
constexpr int Resolution = 72;
// Body text size in points; headings pass larger sizes.
constexpr double BodySize = 8;
// Points of space between table columns and between blocks of text.
constexpr double Gap = 4;

// Draws into a cell of a table row what text cannot say.
using CellPainter = std::function<void(QPainter&, const QRectF& cell, std::size_t row)>;

struct TableLook {
    std::vector<double> widths; ///< shares of the page's width
    // The largest size_t matches no column index, so by default no cell gets a picture.
    std::size_t pictureColumn = static_cast<std::size_t>(-1);
    CellPainter picture;     ///< draws that column's cells beside their text
    double pictureWidth = 0; ///< room the picture takes at the cell's left
    // Floor on a row's height, so a picture has room even when the text is one short line.
    double minRowHeight = 0;
};

// The page a report is being written on, and where on it.
class ReportPages {
public:
    ReportPages(QPagedPaintDevice& device, QPainter& painter) : device_(device), painter_(painter)
    {
        // The page is the layout's paint rect in points, moved to the origin, so y_ runs from 0
        // down to the bottom of the printable area.
        page_ = QRectF(QPointF(0, 0), device.pageLayout().paintRect(QPageLayout::Point).size());
        y_ = page_.top();
    }

    void Text(const QString& text, double size, bool bold = false);
    void Space(double points) { y_ += points; }
    void Table(const TextTable& table, const TableLook& look);
    // A picture of `height` points across the page; starts a page when it does not fit.
    void Picture(double height, const std::function<void(QPainter&, const QRectF&)>& paint);
    void NewPage()
    {
        device_.newPage();
        y_ = page_.top();
    }

private:
    double RowHeight(const QStringList& cells, const std::vector<double>& widths, const TableLook& look) const;
    // `numeric`: the columns aligned right.
    void Row(const QStringList& cells, const std::vector<double>& widths, const TableLook& look, double height,
             std::size_t row, const std::vector<bool>& numeric, bool header);

    QPagedPaintDevice& device_;
    QPainter& painter_;
    QRectF page_;
    double y_;
};

QFont Font(double size, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

void ReportPages::Text(const QString& text, double size, bool bold)
{
    painter_.setFont(Font(size, bold));
    // The 1e6-point height leaves the wrapped text free to take as many lines as it needs, so
    // bounds gives its real height.
    const QRectF bounds = painter_.boundingRect(QRectF(page_.left(), 0, page_.width(), 1e6), Qt::TextWordWrap, text);
    if (y_ + bounds.height() > page_.bottom())
        NewPage();
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(page_.left(), y_, page_.width(), bounds.height()), Qt::TextWordWrap, text);
    y_ += bounds.height();
}

double ReportPages::RowHeight(const QStringList& cells, const std::vector<double>& widths, const TableLook& look) const
{
    // Uses the painter's current font, so callers set the font before measuring. Example: a 0.2
    // share of a 510-point page is 102 points; minus Gap and a 40-point picture, that leaves 58
    // points for text.
    double height = look.minRowHeight;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const double room = widths[static_cast<std::size_t>(c)] - Gap
            - (static_cast<std::size_t>(c) == look.pictureColumn ? look.pictureWidth : 0);
        const QRectF bounds = QFontMetricsF(painter_.font())
                                  .boundingRect(QRectF(0, 0, std::max(1.0, room), 1e6), Qt::TextWordWrap, cells[c]);
        // Two points of padding above the tallest cell.
        height = std::max(height, bounds.height() + 2);
    }
    return height;
}

void ReportPages::Row(const QStringList& cells, const std::vector<double>& widths, const TableLook& look, double height,
                      std::size_t row, const std::vector<bool>& numeric, bool header)
{
    double x = page_.left();
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const auto column = static_cast<std::size_t>(c);
        QRectF cell(x, y_, widths[column] - Gap, height);
        // Header cells never get a picture, even in the picture column.
        if (!header && column == look.pictureColumn && look.picture) {
            // The picture is inset one point top and bottom and takes pictureWidth at the cell's
            // left; the text moves right past it and a further Gap.
            look.picture(painter_, QRectF(cell.left(), cell.top() + 1, look.pictureWidth, height - 2), row);
            cell.setLeft(cell.left() + look.pictureWidth + (look.pictureWidth > 0 ? Gap : 0));
        }
        const bool right = numeric[column];
        painter_.drawText(cell, Qt::TextWordWrap | Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft),
                          cells[c]);
        // x moves by the full column width; the Gap left off each cell is the space between
        // columns.
        x += widths[column];
    }
    // A thin grey rule under every row, then the pen goes back to black for the text that follows.
    painter_.setPen(QPen(QColor(200, 200, 200), 0.5));
    painter_.drawLine(QPointF(page_.left(), y_ + height), QPointF(page_.right(), y_ + height));
    painter_.setPen(Qt::black);
    y_ += height;
}

void ReportPages::Table(const TextTable& table, const TableLook& look)
{
    std::vector<double> widths;
    // Shares become points; the shares in this file each add up to 1, filling the page's width.
    for (const double share : look.widths)
        widths.push_back(share * page_.width());
    const QFont bold = Font(BodySize, true);
    const QFont body = Font(BodySize);
    painter_.setFont(bold);
    // The header is measured in bold with a default TableLook, so no picture room or minimum
    // height applies to it.
    const double headerHeight = RowHeight(table.headers, widths, TableLook{});
    auto header = [&] {
        painter_.setFont(bold);
        Row(table.headers, widths, look, headerHeight, 0, table.numeric, true);
        // The font goes back to body after each header, so the rows that follow are measured and
        // drawn in body text.
        painter_.setFont(body);
    };
    // A table starts on a new page unless about three header heights fit, so a header is not left
    // alone at the foot of a page.
    if (y_ + headerHeight * 3 > page_.bottom())
        NewPage();
    header();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const double height = RowHeight(table.rows[r], widths, look);
        // Each row that does not fit starts a page, and the header is drawn again there.
        if (y_ + height > page_.bottom()) {
            NewPage();
            header();
        }
        Row(table.rows[r], widths, look, height, r, table.numeric, false);
    }
}

void ReportPages::Picture(double height, const std::function<void(QPainter&, const QRectF&)>& paint)
{
    if (y_ + height > page_.bottom())
        NewPage();
    paint(painter_, QRectF(page_.left(), y_, page_.width(), height));
    y_ += height;
}

void Overview(ReportPages& pages, const ReportContent& c)
{
    pages.Text(ClassTitle(), 18, true);
    pages.Space(Gap);
    pages.Text(ClassReportText::tr("Složka: %1").arg(QDir::toNativeSeparators(c.data.folder)), BodySize + 1);
    pages.Text(FilterText(c.filter), BodySize + 1);
    pages.Text(OverviewText(c.data, c.summary), BodySize + 1);
    pages.Text(ClassReportText::tr("Vytvořeno %1")
                   .arg(c.made.toString(ClassReportText::tr("d. M. yyyy H:mm", "date and time format"))),
               BodySize);
    pages.Space(Gap * 3);
}

void Seeds(ReportPages& pages, const ReportContent& c)
{
    pages.Text(SeedsTitle(), 12, true);
    pages.Space(Gap);
    TableLook look;
    look.widths = {0.34, 0.11, 0.1, 0.13, 0.32};
    // The picture column is set up only when at least one thumbnail exists.
    const bool pictures =
        std::any_of(c.thumbnails.begin(), c.thumbnails.end(), [](const QImage& i) { return !i.isNull(); });
    if (pictures) {
        look.pictureColumn = 0;
        look.pictureWidth = 9;
        look.minRowHeight = 15.5;
        look.picture = [&c](QPainter& painter, const QRectF& cell, std::size_t row) {
            // Thumbnails are indexed by seed number; table row r is taken to be summary.seeds[r],
            // whose seed picks the image.
            const QImage& image = c.thumbnails[static_cast<std::size_t>(c.summary.seeds[row].seed)];
            if (image.isNull())
                return;
            // Scaled to fit the cell, keeping its proportions, and centred in it.
            QSizeF size = image.size().scaled(cell.size().toSize(), Qt::KeepAspectRatio);
            QRectF place(QPointF(0, 0), size);
            place.moveCenter(cell.center());
            painter.drawImage(place, image);
        };
    }
    pages.Table(SeedsTable(c.summary), look);
}

void Confusions(ReportPages& pages, const ReportContent& c)
{
    // The confusions always start on a page of their own.
    pages.NewPage();
    pages.Text(ClassReportText::tr("Co si třída plete"), 12, true);
    pages.Text(ClassReportText::tr("Řádek: zobrazené semínko, sloupec: název, který žáci uvedli; čím tmavší, tím "
                                   "častěji."),
               BodySize);
    pages.Space(Gap);
    const QFont names = Font(6);
    pages.Picture(520, [&](QPainter& painter, const QRectF& area) {
        // The map is as wide as the area or as tall, whichever is less, at the area's top left.
        const QRectF square(area.topLeft(), QSizeF(std::min(area.width(), area.height()), area.height()));
        PaintHeatMap(painter, LayOutHeatMap(square, HeatMapLabelRoom(names)), c.summary, names);
    });
    pages.Space(Gap * 3);
    pages.Text(ConfusionsTitle(), 12, true);
    pages.Space(Gap);
    TableLook look;
    look.widths = {0.25, 0.25, 0.1, 0.4};
    pages.Table(ConfusionsTable(c.data, c.summary, c.filter, 15), look);
}

void Students(ReportPages& pages, const ReportContent& c)
{
    pages.NewPage();
    pages.Text(StudentsTitle(), 12, true);
    pages.Text(ClassReportText::tr("Chyby v celých bězích: čára za každý režim (modrá Začátečník, oranžová "
                                   "Pokročilý), zleva nejstarší."),
               BodySize);
    pages.Space(Gap);
    TableLook look;
    look.widths = {0.16, 0.06, 0.07, 0.08, 0.07, 0.13, 0.2, 0.23};
    look.pictureColumn = 6;
    look.pictureWidth = 40;
    look.minRowHeight = 16;
    // Computed once, so every row's errors line shares the same scale.
    const std::int32_t largest = c.summary.MostErrors();
    look.picture = [&c, largest](QPainter& painter, const QRectF& cell, std::size_t row) {
        PaintErrorsLine(painter, cell, c.summary.students[row].errors, largest);
    };
    pages.Table(StudentsTable(c.data, c.summary), look);
}

void Problems(ReportPages& pages, const ReportContent& c)
{
    const TextTable problems = ProblemsTable(c.data);
    // Without problems, the section, heading included, is left out.
    if (problems.rows.empty())
        return;
    pages.Space(Gap * 4);
    pages.Text(ProblemsTitle(), 12, true);
    pages.Space(Gap);
    TableLook look;
    look.widths = {0.35, 0.1, 0.55};
    pages.Table(problems, look);
}

} // namespace

void PaintClassReport(QPagedPaintDevice& device, const ReportContent& content)
{
    // The painter lives until this function returns, and ReportPages keeps references to it and
    // the device, so the pages object must not outlive it.
    QPainter painter(&device);
    ReportPages pages(device, painter);
    // Sections are written in this order; each tracks its place on the page through the shared
    // ReportPages.
    Overview(pages, content);
    Seeds(pages, content);
    Confusions(pages, content);
    Students(pages, content);
    Problems(pages, content);
}

QString WriteClassReport(const QString& path, const ReportContent& content)
{
    return SaveFileAtomically(path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        // At 72 dots an inch one device unit is one point, the unit all sizes in this file use; it
        // is set before painting begins.
        writer.setResolution(Resolution);
        // A4 portrait with 15 mm margins; the paint rect ReportPages reads comes from this layout.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        writer.setTitle(ClassTitle());
        writer.setCreator(QStringLiteral("sorvita-class"));
        // The painter inside ends with this call, finishing the PDF before the writer is destroyed
        // at the end of the lambda.
        PaintClassReport(writer, content);
        return true;
    });
}
