#pragma once

#include <QFont>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "estimate/estimate.h"
#include "estimate/quote_sheet.h"
#include "estimate/result_area.h"
#include "quote/quote.h"
#include "quote/shop_settings.h"
#include "window/message_box.h"
#include "window/quote_output.h"
#include "window/records_access.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QMenu;
class QVBoxLayout;

namespace velmora {

class ChoiceList;
class DrawingHandOver;
class JobQuoteDialog;
class QuoteDocument;
class RecordsWindow;
class Sheets;
class ShopSettingsStore;

// The font of every control without a font of its own, and the large bold
// font of the totals. Both faces come with Debian's fonts-liberation.
QFont DefaultFont();
QFont TotalsFont();

// The style and font that the window's layout is made for; call once the
// application exists.
void UseWindowLook();

// The estimator window: the inputs, the result area and Calculate, with its
// job quote and its menu bar. It builds its controls from one table of
// places; for a Calculate it reads its inputs, asks for the estimate and
// renders it. The estimating is the estimate's. Beside it, each made when
// first asked for: the quote's document and window, the drawings on their
// way to the estimate, the sheets, and the shop's settings; the menu bar's
// entries call into them.
class Main final : public QWidget {
    Q_OBJECT

  public:
    // Messages are shown in modal boxes.
    explicit Main(QWidget* parent = nullptr);
    // Messages go to `messages`, which must outlive the window.
    explicit Main(MessageSink& messages, QWidget* parent = nullptr);

    // The quote sheet's PDF, written without asking for a file name; false
    // while no results are shown or when the file can't be written.
    bool WriteQuotePdf(const QString& path) const;
    // Prints the quote sheet on a printer already set up.
    void PrintQuoteTo(QPrinter& printer) const;

    // Puts a measured drawing's length of cut into the length box and its
    // starts into the job quote; the estimate names the drawing until the
    // length is typed by hand.
    void UseDrawing(const QString& file, const Drawing& drawing);

    // A file named on the command line, from the current folder or its
    // own, or dropped on the window: a quote (IsQuoteFileName) opens in the
    // quote window as File > Open quote opens it, after asking about unsaved
    // changes; any other file is read as a drawing.
    void OpenFile(const QString& path);
    // Puts the shown estimate, with the job quote's values, into the quote.
    void AddEstimateToQuote();

    // What stands beside the window, each made when first asked for.
    QuoteDocument& Document();
    DrawingHandOver& Drawings();
    Sheets& SheetOutput();
    ShopSettingsStore& Shop();
    // The shop's records, the program's one way to them, opened when first
    // used: where the command line names them (UseRecordsNamed), else
    // VELMORA_RECORDS, else the shop settings, else the default file.
    RecordsAccess& ShopRecords() { return records_; }
    // The records named on the command line, before any other place.
    void UseRecordsNamed(std::string where);

  protected:
    // Asks once, through the quote's document, to save a quote with unsaved
    // changes; stays open when the answer keeps the quote.
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* Widget(ElementId id) const { return elements_[static_cast<std::size_t>(id)]; }
    bool ResultAreaBuilt() const { return Widget(ElementId::Text3) != nullptr; }
    void BuildControls();
    void BuildResultArea();
    void HookBoxes(QWidget& parent);
    void SetTabOrder();
    void Form_Load();
    void Command1_Click();
    EstimateInputs ReadInputs() const;
    // Writes "0" into the result boxes and totals and hides the skim rows,
    // their separators and the result area, with their working.
    void ResetResults();
    // Shows what the result area holds after `estimate`, with the working
    // behind each shown time as its tooltip.
    void ShowResults(const Estimate& estimate);
    // Whether an input changed since the shown results were calculated.
    bool InputsChanged() const;
    // Greys the figures and says so under the client area while an input
    // changed since the shown results were calculated; dims the rows of
    // passes that do not apply.
    void ShowInputsChanged();
    // Puts a plain-text summary of the shown estimate on the clipboard;
    // leaves the clipboard alone while no results are shown.
    void CopyEstimate();
    // Lets Ctrl+C in a box without selected text copy the estimate, and
    // Return on the button press it.
    bool eventFilter(QObject* watched, QEvent* event) override;

    MessageBoxSink boxes_{this};
    MessageSink& messages_;
    // The estimate the result area shows, for its copy; none while hidden.
    std::optional<Estimate> shown_;

    ChoiceList* wire_ = nullptr;
    ChoiceList* material_ = nullptr;
    ChoiceList* passes_ = nullptr;
    QRadioButton* w010_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QAction* copy_estimate_ = nullptr;
    QLabel* inputs_changed_ = nullptr;

    // Beside the window of the layout: the menu bar, the job quote, and the
    // estimate's quote sheet for the sheets to save, print or copy
    // (main_window_menus.cpp).
    void BuildMenuBar(QVBoxLayout& layout);
    // Offers what needs shown results only while there are some, and keeps
    // the job quote on the estimate shown.
    void EstimateChanged();
    JobQuoteDialog* MakeJobQuote();
    void OpenJobQuote();
    // Whether the job quote, when there is one, has its figures; says why
    // not in a message box.
    bool JobQuotable();
    void CopyQuote();
    void SaveQuotePdf();
    void PrintQuote();
    // The pages of help, each made at its first showing and kept; and
    // About, through the message sink.
    void ShowGettingStarted();
    void ShowHowTimesAreComputed();
    void ShowAbout();
    // Estimate → Records…: the records' window, made when first opened and
    // read again each time; the records are reached when first needed.
    void ShowRecords();
    // The job quote's job, when it has one that can be quoted.
    std::optional<JobLines> QuotedJob() const;
    // The quote sheet of the shown estimate, with the job when the job quote
    // has one and the part's picture when the estimate's length came from a
    // drawing. Empty while no results are shown.
    std::string QuoteSheetPlainText() const;
    SheetSource QuoteSheetSource() const;

    // Drawings and quotes dropped on the window, and the drawing used for
    // the estimate (main_window_drawing.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A drawing whose length was put into the length box.
    struct UsedDrawing {
        std::string file;  // its name, as the estimate names it
        std::string path;  // where it was read from
        Drawing drawing;
    };
    // The one in the length box now, until the length is typed by hand; and
    // the one the shown estimate was calculated with.
    std::shared_ptr<const UsedDrawing> used_drawing_;
    std::shared_ptr<const UsedDrawing> shown_drawing_;
    // The quote's entries of the menus, and lines between the estimate and
    // the quote (main_window_quote.cpp).
    void AddQuoteFileActions(QMenu& file);
    void AddQuoteEntries(QMenu& edit, QMenu& estimate);
    QuoteLine LineOfInputs(const EstimateInputs& inputs, const std::string& drawing);
    void OpenLineInEstimator(const QuoteLine& line);
    void UpdateQuoteLine(int row);
    QuoteDocument* document_ = nullptr;
    DrawingHandOver* drawings_ = nullptr;
    Sheets* sheets_ = nullptr;
    ShopSettingsStore* shop_ = nullptr;
    // Where the records are, and how they are opened, at the moment.
    std::optional<RecordsLocation> RecordsPlace();
    RecordsOptions RecordsOpening();
    std::string records_named_;
    RecordsAccess records_{[this] { return RecordsPlace(); }, [this] { return RecordsOpening(); }};

    QWidget* client_ = nullptr;
    QAction* job_quote_ = nullptr;
    QAction* save_pdf_ = nullptr;
    QAction* print_ = nullptr;
    JobQuoteDialog* quote_dialog_ = nullptr;
    QWidget* getting_started_ = nullptr;
    QWidget* how_times_ = nullptr;
    RecordsWindow* records_window_ = nullptr;
    std::array<QWidget*, kElementCount> elements_{};
};

}  // namespace velmora
