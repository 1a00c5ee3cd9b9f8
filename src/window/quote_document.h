#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "quote/quote.h"
#include "records/records.h"

class QMenu;
class QWidget;

namespace velmora {

class MessageSink;
class QuoteWindow;
class RecordsAccess;
class ShopSettingsStore;

// The quote's file name as menus and messages show it: without its folder.
QString StrippedName(const QString& path);

// The open quote's life-cycle: new, open, save, save as, the recent files,
// parts lists in and out, and the one question before unsaved changes are
// lost, asked as the quote window closes, as another quote replaces it and
// as the program quits. Saving records the quote in the shop's records as a
// new revision when it changed since it was last recorded, and the records
// give a new quote its number. The quote window, made when first asked for,
// shows the quote; each failure is said in a message, and leaves what is
// open as it was.
class QuoteDocument final : public QObject {
    Q_OBJECT

  public:
    // The quote window stands beside `window`; `messages`, `shop` and
    // `records` must outlive the document.
    QuoteDocument(MessageSink& messages, ShopSettingsStore& shop, RecordsAccess& records,
                  QWidget& window);

    // The quote window, made and shown when first asked for.
    QuoteWindow& Show();

    void New();
    // File → Open quote…: asks about unsaved changes, then for the file.
    void Choose();
    // A quote named on the command line or dropped on the window: asks about
    // unsaved changes, then opens it.
    void OpenNamed(const QString& path);
    bool Open(const QString& path);
    bool Save();
    bool SaveAs();
    // Records the quote when it changed since it was last recorded, then
    // writes it to `path` with the number and revision the records gave.
    // A newer revision in the records asks whether to save on top of it, as
    // a new quote, or not at all. Records out of reach are said once, and
    // the file is saved as it is; the next save records it. False when
    // nothing was saved.
    bool SaveTo(const QString& path);
    // The recent quotes, as entries of `menu` that open them.
    void ListRecent(QMenu& menu);

    void ChoosePartsList();
    bool ImportPartsFile(const QString& path);
    void ExportLines();
    bool WriteLinesCsv(const QString& path);

    void AddLine(QuoteLine line);
    // The line at `row`, or null.
    const QuoteLine* Line(int row) const;
    void ReplaceLine(int row, QuoteLine line);

    // After the customer quote was saved as PDF or printed: offers to mark
    // the quote sent, when the records hold it as a draft.
    void OfferToMarkSent();

    // Asks what to do with unsaved changes; true when they may be dropped:
    // there are none, they were saved, or the user discards them.
    bool MaybeSave();
    // As the program quits: the quote window closes and asks as it does, or,
    // already closed, is asked here; false when the quote is to stay open.
    bool MaybeQuit();

    // A revision from the shop's records: asks about unsaved changes, then
    // shows the quote, held by the records as it is and without a file
    // until it is saved.
    void OpenFromRecords(Quote quote);

  signals:
    void openInEstimatorRequested(const velmora::QuoteLine& line);
    void updateLineRequested(int row);
    void sheetRequested(bool customer, bool pdf);
    // The shop's records took a revision of the quote, or its outcome.
    void recordsChanged();

  private:
    // The quote window's close asks about unsaved changes here.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetCurrentFile(const QString& path);
    // Shows `quote`, read from `file` (empty for a new one).
    void Present(Quote quote, const QString& file);
    // Records the quote as a new revision, asking what to do when a newer
    // revision overtook it; none when the answer is to cancel.
    std::optional<RecordsResult<RecordedRevision>> Record(const Quote& quote);

    MessageSink& messages_;
    ShopSettingsStore& shop_;
    RecordsAccess& records_;
    QWidget& window_;
    QuoteWindow* quote_window_ = nullptr;
    // The quote as it was last recorded, or read with its revision; none
    // while the records don't hold it.
    std::optional<Quote> recorded_;
};

}  // namespace velmora
