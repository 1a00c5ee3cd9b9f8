// The quote beside the window: the quote's entries of the menus, what stands
// beside the window, made when first asked for, and the lines that go
// between the estimate and the quote.

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include "quote/drawing_measurer.h"
#include "window/choice_list.h"
#include "window/drawing_hand_over.h"
#include "window/job_quote_dialog.h"
#include "window/main_window.h"
#include "window/qt_text.h"
#include "window/quote_document.h"
#include "window/records_window.h"
#include "window/sheets.h"
#include "window/shop_settings_store.h"

namespace velmora {

// Adds the quote's file commands to `file`. Each command calls a method of the quote document,
// which Document() makes on first use. The recent list is rebuilt from the settings each time its
// menu is about to show, so it lists the files saved or opened since the menu last showed.
void Main::AddQuoteFileActions(QMenu& file) {
    auto add = [this, &file](const QString& text, const QKeySequence& keys) {
        QAction* action = file.addAction(text);
        action->setShortcut(keys);
        // The quote's keys work in the quote window too.
        action->setShortcutContext(Qt::ApplicationShortcut);
        return action;
    };
    QAction* new_quote = add(QStringLiteral("&New quote"), {});
    QAction* open_quote =
        add(QStringLiteral("Open &quote…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QAction* save = add(QStringLiteral("&Save quote"), QKeySequence::Save);
    QAction* save_as =
        add(QStringLiteral("Save quote &as…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QMenu* recent = file.addMenu(QStringLiteral("&Recent quotes"));
    recent->setObjectName(QStringLiteral("RecentQuotes"));
    QAction* import = add(QStringLiteral("&Import parts…"), {});
    file.addSeparator();
    connect(new_quote, &QAction::triggered, this, [this] { Document().New(); });
    connect(open_quote, &QAction::triggered, this, [this] { Document().Choose(); });
    connect(save, &QAction::triggered, this, [this] { Document().Save(); });
    connect(save_as, &QAction::triggered, this, [this] { Document().SaveAs(); });
    connect(import, &QAction::triggered, this, [this] { Document().ChoosePartsList(); });
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { Document().ListRecent(*recent); });
}

// Puts Shop settings in `edit` and Quote in `estimate`. Quote shows the quote window through the
// document, making both on first use.
void Main::AddQuoteEntries(QMenu& edit, QMenu& estimate) {
    QAction* shop = edit.addAction(QStringLiteral("Shop &settings…"));
    connect(shop, &QAction::triggered, this, [this] { Shop().Edit(*this); });
    QAction* quote = estimate.addAction(QStringLiteral("&Quote…"));
    connect(quote, &QAction::triggered, this, [this] { Document().Show(); });
}

// Made on the first call and kept in shop_, so the replaced connection is made exactly once; later
// calls return the same store.
ShopSettingsStore& Main::Shop() {
    if (shop_ == nullptr) {
        shop_ = new ShopSettingsStore(messages_, this);
        // The job quote's boxes that still hold the shop's values take the
        // new ones; what was typed stays.
        connect(shop_, &ShopSettingsStore::replaced, this, [this](const ShopSettings& settings) {
            if (quote_dialog_ != nullptr) {
                quote_dialog_->setShopTexts(DefaultJob(settings));
            }
            // The records may be elsewhere now, or start from another number.
            records_.Reset();
        });
    }
    return *shop_;
}

// Resetting the records access makes its next use open the records again, so the new name is
// actually used.
void Main::UseRecordsNamed(std::string where) {
    records_named_ = std::move(where);
    records_.Reset();
}

// Passes three candidates to ChooseRecordsLocation, which picks one: the name given to
// UseRecordsNamed, the VELMORA_RECORDS environment variable, and the records entry of the shop
// settings. qgetenv gives an empty value when the variable is unset. Calling Shop() here makes the
// settings store if it doesn't exist yet.
std::optional<RecordsLocation> Main::RecordsPlace() {
    return ChooseRecordsLocation(records_named_, qgetenv("VELMORA_RECORDS").toStdString(),
                                 Shop().Settings().records);
}

RecordsOptions Main::RecordsOpening() {
    RecordsOptions options;
    options.first_number = Shop().Settings().next_quote_number;
    return options;
}

// Made on the first call. Shop() is evaluated as an argument before the constructor runs, so the
// settings store always exists before the document does. The document's requests to the estimator
// and for sheets are wired back to this window once, here.
QuoteDocument& Main::Document() {
    if (document_ == nullptr) {
        document_ = new QuoteDocument(messages_, Shop(), records_, *this);
        connect(document_, &QuoteDocument::openInEstimatorRequested, this,
                &Main::OpenLineInEstimator);
        connect(document_, &QuoteDocument::updateLineRequested, this, &Main::UpdateQuoteLine);
        connect(document_, &QuoteDocument::sheetRequested, this,
                [this](bool customer, bool pdf) { SheetOutput().OutputQuoteSheet(customer, pdf); });
        // An open Records window shows what this program just recorded.
        connect(document_, &QuoteDocument::recordsChanged, this, [this] {
            if (records_window_ != nullptr && records_window_->isVisible()) {
                records_window_->refresh();
            }
        });
    }
    return *document_;
}

// Made on the first call. A drawing it offers for the estimate reaches UseDrawing.
DrawingHandOver& Main::Drawings() {
    if (drawings_ == nullptr) {
        drawings_ = new DrawingHandOver(messages_, *this);
        connect(drawings_, &DrawingHandOver::useForEstimate, this, &Main::UseDrawing);
    }
    return *drawings_;
}

// Sheets need the settings store and the document, so the first call here also makes either of
// them that doesn't exist yet.
Sheets& Main::SheetOutput() {
    if (sheets_ == nullptr) {
        sheets_ = new Sheets(messages_, Shop(), Document(), this);
    }
    return *sheets_;
}

// Copies the estimator's three choices and two typed texts into a new line. The job texts come
// from the job quote dialog once it has been made, and otherwise from the shop's default job. A
// line added before the dialog ever opened still carries job values.
QuoteLine Main::LineOfInputs(const EstimateInputs& inputs, const std::string& drawing) {
    QuoteLine line;
    line.wire = inputs.wire_index;
    line.material = inputs.material_index;
    line.plan = inputs.passes_index;
    line.thickness_text = inputs.thickness_text;
    line.length_text = inputs.length_text;
    line.drawing = drawing;
    line.job = quote_dialog_ != nullptr ? quote_dialog_->texts() : DefaultJob(Shop().Settings());
    return line;
}

// Does nothing until a calculation has been shown. With a drawing shown, the part is the file's
// complete base name: "bracket.v2.dxf" gives "bracket.v2".
void Main::AddEstimateToQuote() {
    if (!shown_) {
        return;
    }
    QuoteLine line =
        LineOfInputs(shown_->inputs, shown_drawing_ != nullptr ? shown_drawing_->path : "");
    if (shown_drawing_ != nullptr) {
        line.part = QFileInfo(ToQString(shown_drawing_->file)).completeBaseName().toStdString();
        line.drawing_units = LineUnitsOf(shown_drawing_->drawing);
    }
    Document().AddLine(std::move(line));
}

// Loads a line back into the estimator and calculates it. The drawing in use is dropped, so a
// later update of this line keeps the line's own drawing rather than one chosen earlier.
void Main::OpenLineInEstimator(const QuoteLine& line) {
    wire_->choose(line.wire);
    material_->choose(line.material);
    passes_->choose(line.plan);
    text1_->setText(ToQString(line.thickness_text));
    used_drawing_.reset();
    text2_->setText(ToQString(line.length_text));
    // Made here if needed, so the line's job texts have a place to go and LineOfInputs reads them
    // back.
    if (quote_dialog_ == nullptr) {
        quote_dialog_ = MakeJobQuote();
    }
    quote_dialog_->setTexts(line.job);
    // Calculated as by the button, so that the results shown are the line's.
    Command1_Click();
    raise();
    activateWindow();
}

// Rebuilds the row from the estimator's current inputs. The part, revision, drawing and drawing
// units come from the old line, and nothing changes when the row doesn't exist. A drawing used
// since the line was opened replaces both the drawing and its units.
void Main::UpdateQuoteLine(int row) {
    const QuoteLine* old = Document().Line(row);
    if (old == nullptr) {
        return;
    }
    QuoteLine line = LineOfInputs(ReadInputs(), old->drawing);
    line.part = old->part;
    line.revision = old->revision;
    line.drawing_units = old->drawing_units;
    if (used_drawing_ != nullptr) {
        line.drawing = used_drawing_->path;
        line.drawing_units = LineUnitsOf(used_drawing_->drawing);
    }
    Document().ReplaceLine(row, std::move(line));
}

// The quote document is asked first. If it refuses, because the operator cancelled or the save
// failed, the close is ignored and the window stays open. With no document made, there is nothing
// to ask.
void Main::closeEvent(QCloseEvent* event) {
    if (document_ != nullptr && !document_->MaybeQuit()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace velmora
