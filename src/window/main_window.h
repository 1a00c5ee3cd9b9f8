#pragma once

#include <QFont>
#include <QWidget>
#include <array>
#include <functional>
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

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QMenu;
class QPageSize;
class QThread;
class QVBoxLayout;

namespace velmora {

class ChoiceList;
class JobQuoteDialog;
class QuoteWindow;

// The font of every control without a font of its own, and the large bold
// font of the totals. Both faces come with Debian's fonts-liberation.
QFont DefaultFont();
QFont TotalsFont();

// The style and font that the window's layout is made for; call once the
// application exists.
void UseWindowLook();

// The program's only window: the inputs, the result area and Calculate.
// It builds its controls from one table of places; for a Calculate it
// reads its inputs, asks for the estimate and renders it. The estimating
// is the estimate's.
class Main final : public QWidget {
    Q_OBJECT

  public:
    // Messages are shown in modal boxes.
    explicit Main(QWidget* parent = nullptr);
    // Messages go to `messages`, which must outlive the window.
    explicit Main(MessageSink& messages, QWidget* parent = nullptr);
    // Waits for the readings of drawings still under way, cancelled.
    ~Main() override;

    // The quote sheet's PDF, written without asking for a file name; false
    // while no results are shown or when the file can't be written.
    bool WriteQuotePdf(const QString& path) const;
    // Prints the quote sheet on a printer already set up.
    void PrintQuoteTo(QPrinter& printer) const;

    // Reads a drawing off the window's thread, with a progress dialog that
    // can cancel it when that takes longer than half a second, and shows it
    // in a Drawing window; a file that can't be read is said in a message.
    void OpenDrawing(const QString& path);
    // Puts a measured drawing's length of cut into the length box and its
    // starts into the job quote; the estimate names the drawing until the
    // length is typed by hand.
    void UseDrawing(const QString& file, const Drawing& drawing);

    // The quote (main_window_quote.cpp). Each says what went wrong in a
    // message and leaves what is open as it was.
    bool OpenQuoteFile(const QString& path);
    // A file named on the command line, from the current folder or its
    // own: a quote (IsQuoteFileName) opens in the quote window as File >
    // Open quote opens it, after asking about unsaved changes; any other
    // file is read as a drawing.
    void OpenFile(const QString& path);
    bool SaveQuoteTo(const QString& path);
    bool ImportPartsFile(const QString& path);
    bool WriteQuoteLinesCsv(const QString& path);
    bool WriteQuoteSheetPdf(bool customer, const QString& path);
    // The quote window, made and shown when first asked for.
    QuoteWindow& ShowQuoteWindow();
    // Puts the shown estimate, with the job quote's values, into the quote.
    void AddEstimateToQuote();
    // The shop's settings, read from the configuration folder when first
    // needed; and replacing them there, as Edit → Shop settings… saves them.
    const ShopSettings& Shop();
    void SetShopSettings(const ShopSettings& settings);

  protected:
    // Asks once to save a quote with unsaved changes, through the quote
    // window as it closes first, or here when it is closed already; stays
    // open when the answer keeps the quote.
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

    // Beside the window of the layout: the menu bar, the job quote, the
    // quote sheet as PDF, printed or copied (main_window_menus.cpp).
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
    // Asks with the print dialog of the print module, loaded when first
    // needed, and prints through `print`; says so when the module can't be
    // loaded. False when nothing was printed.
    bool PrintThrough(QWidget& parent, const QPageSize& page,
                      const std::function<void(QPrinter&)>& print);
    // The pages of help, each made at its first showing and kept.
    void ShowGettingStarted();
    void ShowHowTimesAreComputed();
    void ShowAbout();
    // The job quote's job, when it has one that can be quoted.
    std::optional<JobLines> QuotedJob() const;
    // The quote sheet of the shown estimate, with the job when the job quote
    // has one and the part's picture when the estimate's length came from a
    // drawing. Empty while no results are shown.
    std::string QuoteSheetPlainText() const;
    SheetSource QuoteSheetSource() const;

    // Beside the window: drawings (main_window_drawing.cpp).
    void ChooseDrawing();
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
    // Beside the window: the quote (main_window_quote.cpp).
    void AddQuoteFileActions(QMenu& file);
    void AddQuoteEntries(QMenu& edit, QMenu& estimate);
    void NewQuote();
    void ChooseQuote();
    bool SaveQuote();
    bool SaveQuoteAs();
    void RememberQuote(const QString& path);
    void ShowRecentQuotes();
    void EditShopSettings();
    QuoteLine LineOfInputs(const EstimateInputs& inputs, const std::string& drawing);
    void OpenLineInEstimator(const QuoteLine& line);
    void UpdateQuoteLine(int row);
    void ChoosePartsList();
    void ExportQuoteLines();
    // A sheet of the quote; none, said in a message, when the customer
    // quote is refused.
    std::optional<SheetSource> QuoteSheet(bool customer);
    void QuoteSheetRequested(bool customer, bool pdf);
    QuoteWindow* quote_window_ = nullptr;
    QMenu* recent_ = nullptr;
    std::optional<ShopSettings> shop_;
    // Whether the defaults stand in for settings that could not be used.
    bool shop_damaged_ = false;
    // Keeps settings the program changed itself (the next quote number).
    void KeepShopSettings(const ShopSettings& settings);
    // Readings under way, each with the flag that cancels it.
    struct Reading;
    std::vector<std::shared_ptr<Reading>> readings_;

    QWidget* client_ = nullptr;
    QAction* job_quote_ = nullptr;
    QAction* save_pdf_ = nullptr;
    QAction* print_ = nullptr;
    JobQuoteDialog* quote_dialog_ = nullptr;
    QWidget* getting_started_ = nullptr;
    QWidget* how_times_ = nullptr;
    std::array<QWidget*, kElementCount> elements_{};
};

}  // namespace velmora
