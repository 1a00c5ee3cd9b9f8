#pragma once

#include <QObject>
#include <QString>

#include "quote/quote.h"

class QMenu;
class QWidget;

namespace velmora {

class MessageSink;
class QuoteWindow;
class ShopSettingsStore;

// The quote's file name as menus and messages show it: without its folder.
QString StrippedName(const QString& path);

// The open quote's life-cycle: new, open, save, save as, the recent files,
// parts lists in and out, and the one question before unsaved changes are
// lost, asked as the quote window closes, as another quote replaces it and
// as the program quits. The quote window, made when first asked for, shows
// the quote; each failure is said in a message, and leaves what is open as
// it was.
class QuoteDocument final : public QObject {
    Q_OBJECT

  public:
    // The quote window stands beside `window`; `messages` and `shop` must
    // outlive the document.
    QuoteDocument(MessageSink& messages, ShopSettingsStore& shop, QWidget& window);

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

    // Asks what to do with unsaved changes; true when they may be dropped:
    // there are none, they were saved, or the user discards them.
    bool MaybeSave();
    // As the program quits: the quote window closes and asks as it does, or,
    // already closed, is asked here; false when the quote is to stay open.
    bool MaybeQuit();

    // A revision from the shop's records: asks about unsaved changes, then
    // shows the quote, which has no file until it is saved.
    void OpenFromRecords(Quote quote);

  signals:
    void openInEstimatorRequested(const velmora::QuoteLine& line);
    void updateLineRequested(int row);
    void sheetRequested(bool customer, bool pdf);

  private:
    // The quote window's close asks about unsaved changes here.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetCurrentFile(const QString& path);

    MessageSink& messages_;
    ShopSettingsStore& shop_;
    QWidget& window_;
    QuoteWindow* quote_window_ = nullptr;
};

}  // namespace velmora
