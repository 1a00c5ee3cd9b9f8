// The sheets as they come out of the PDF writer: long ones across pages,
// each PDF with its own title, and the part's picture dark enough to read.

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>
#include <string>

#include "drawing/drawing.h"
#include "quote/quote_sheets.h"
#include "window/qt_text.h"
#include "window/quote_output.h"

using velmora::ToQString;

namespace {

// A line of 10 parts of Brass in Steel 0.9 in thick, priced, whose part's
// name is long enough to take several lines of its cell, from "first7x" to
// "last7x".
velmora::QuoteLine Line(int number) {
    velmora::QuoteLine line;
    const std::string n = std::to_string(number);
    line.part =
        "first" + n + "x a bracket with a name long enough to wrap in its cell last" + n + "x";
    line.wire = 0;
    line.material = 4;
    line.plan = 7;
    line.thickness_text = "0.9";
    line.length_text = "7";
    line.job.quantity = "10";
    line.job.rate_per_hour = "95";
    return line;
}

velmora::Quote QuoteOf(int lines) {
    velmora::Quote quote;
    quote.header.quote_number = "Q-7";
    quote.header.customer_name = "Zürich & Söhne";
    for (int i = 1; i <= lines; ++i) {
        quote.lines.push_back(Line(i));
    }
    return quote;
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qFatal("%s did not run", qPrintable(program));
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A field of what pdfinfo reads from a PDF's properties: "Title", "Pages".
QString PdfInfo(const QString& pdf, const QString& field) {
    const QRegularExpression line(QStringLiteral("^") + field + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

QString PageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"),
                                             number, pdf, QStringLiteral("-")});
}

}  // namespace

class SheetOutputTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir folder_;

    QString Pdf(const std::string& html, const char* name) {
        const QString path = folder_.filePath(QString::fromLatin1(name));
        if (!velmora::WriteSheetPdf({ToQString(html), {}}, path, QPageSize(QPageSize::A4))) {
            qFatal("%s was not written", name);
        }
        return path;
    }

  private slots:
    // A customer quote of many lines takes several pages: each with its
    // number, the lines' header at its top, and every line whole on one
    // page.
    void aLongCustomerQuoteRunsOntoPagesWithItsHeaderAndWholeLines() {
        constexpr int kLines = 60;
        const QString pdf =
            Pdf(velmora::CustomerQuoteHtml(QuoteOf(kLines), velmora::ShopSettings{}, {}),
                "customer.pdf");
        const int pages = PdfInfo(pdf, QStringLiteral("Pages")).toInt();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        int lines = 0;
        for (int page = 1; page <= pages; ++page) {
            const QString text = PageText(pdf, page);
            QVERIFY2(text.contains(QStringLiteral("page %1 of %2").arg(page).arg(pages)),
                     qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Unit price")), qPrintable(text));
            for (int line = 1; line <= kLines; ++line) {
                const bool first = text.contains(QStringLiteral("first%1x").arg(line));
                const bool last = text.contains(QStringLiteral("last%1x").arg(line));
                QVERIFY2(
                    first == last,
                    qPrintable(QStringLiteral("line %1 split on page %2").arg(line).arg(page)));
                lines += first ? 1 : 0;
            }
        }
        QCOMPARE(lines, kLines);
    }

    // Wherever a page's foot falls, on a table's first row or a later one, a
    // row of several lines goes whole onto the next page, under the table's
    // header.
    void aRowOfSeveralLinesIsNeverBroken() {
        for (int filler = 55; filler < 75; ++filler) {
            std::string html = "<html><body><p>";
            for (int i = 0; i < filler; ++i) {
                html += "filler<br>";
            }
            html +=
                "</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                "<thead><tr><th>Name</th><th>Note</th></tr></thead>\n";
            for (int row = 1; row <= 4; ++row) {
                const std::string n = std::to_string(row);
                html += "<tr><td>" + n + "</td><td>top" + n + "x<br>middle<br>bottom" + n +
                        "x</td></tr>\n";
            }
            html += "</table></body></html>";
            const QString pdf = Pdf(html, "rows.pdf");
            const int pages = PdfInfo(pdf, QStringLiteral("Pages")).toInt();
            for (int page = 1; page <= pages; ++page) {
                const QString text = PageText(pdf, page);
                for (int row = 1; row <= 4; ++row) {
                    const bool top = text.contains(QStringLiteral("top%1x").arg(row));
                    QVERIFY2(top == text.contains(QStringLiteral("bottom%1x").arg(row)),
                             qPrintable(QStringLiteral("%1 lines before the table: row %2 broken")
                                            .arg(filler)
                                            .arg(row)));
                    QVERIFY(!top || text.contains(QStringLiteral("Note")));
                }
            }
        }
    }

    // The job sheet runs onto pages as the customer quote does.
    void aLongJobSheetRunsOntoNumberedPages() {
        const QString pdf = Pdf(velmora::JobSheetHtml(QuoteOf(12), {}), "job.pdf");
        const int pages = PdfInfo(pdf, QStringLiteral("Pages")).toInt();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        for (int page = 1; page <= pages; ++page) {
            const QString text = PageText(pdf, page);
            QVERIFY2(text.contains(QStringLiteral("page %1 of %2").arg(page).arg(pages)),
                     qPrintable(text));
        }
    }

    // Each PDF's properties carry its sheet's own title.
    void eachPdfHasItsSheetsTitle() {
        const velmora::Quote quote = QuoteOf(1);
        QCOMPARE(PdfInfo(Pdf(velmora::CustomerQuoteHtml(quote, velmora::ShopSettings{}, {}),
                             "customer-title.pdf"),
                         QStringLiteral("Title")),
                 QStringLiteral("Quote Q-7 for Zürich & Söhne"));
        QCOMPARE(PdfInfo(Pdf(velmora::JobSheetHtml(quote, {}), "job-title.pdf"),
                         QStringLiteral("Title")),
                 QStringLiteral("Job sheet Q-7"));
    }

    // The part's picture is drawn in black lines at least 0.5 pt wide on
    // paper, where the sheet lays the picture out at 96 pixels to the inch.
    void aPartsPictureHasBlackLinesHalfAPointWide() {
        std::istringstream file(
            "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n"
            "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
            "10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n5\n10\n0\n20\n5\n0\nENDSEC\n0\nEOF\n");
        const velmora::DrawingReading reading = velmora::ReadDrawing(file);
        QVERIFY(reading.content.has_value());
        const QImage picture = velmora::PartPicture(velmora::Measure(*reading.content));
        const qreal pixels_a_point = qreal(picture.width()) / velmora::kPictureWidth * 96 / 72;
        // Down the middle the picture crosses the top and the bottom side.
        const int x = picture.width() / 2;
        QList<int> runs;
        int darkest = 255;
        for (int y = 0, run = 0; y < picture.height(); ++y) {
            const QRgb pixel = picture.pixel(x, y);
            QCOMPARE(qRed(pixel), qBlue(pixel));  // no colour but grey
            darkest = std::min(darkest, qGray(pixel));
            if (qGray(pixel) < 128) {
                ++run;
            } else if (run > 0) {
                runs << run;
                run = 0;
            }
        }
        QCOMPARE(darkest, 0);
        QCOMPARE(runs.size(), 2);
        for (const int run : runs) {
            QVERIFY2(run / pixels_a_point >= 0.5, qPrintable(QString::number(run)));
        }
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    SheetOutputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sheet_output_test.moc"
