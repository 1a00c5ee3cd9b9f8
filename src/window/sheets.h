#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "window/quote_output.h"

class QPageSize;
class QPrinter;
class QWidget;

namespace velmora {

class MessageSink;
class QuoteDocument;
class ShopSettingsStore;

// The sheets on paper and beyond: the estimate's quote sheet and the quote's
// customer quote and job sheet, saved as PDF, printed or copied. Printing
// goes through the print module, loaded when first needed. Each failure is
// said in a message.
class Sheets final : public QObject {
    Q_OBJECT

  public:
    // `messages`, `shop` and `quote` must outlive the sheets.
    Sheets(MessageSink& messages, ShopSettingsStore& shop, QuoteDocument& quote, QObject* parent);

    // The estimate's quote sheet: its text on the clipboard; saved as PDF
    // where a file dialog over `parent` says; printed.
    static void Copy(const std::string& text);
    void SavePdf(QWidget& parent, const SheetSource& sheet);
    void Print(QWidget& parent, const std::function<void(QPrinter&)>& print);

    // A sheet of the open quote as PDF, without asking for a file name;
    // false, said in a message, when the customer quote is refused or the
    // file can't be written. The customer quote written, the quote may be
    // marked sent, as below.
    bool WriteQuoteSheetPdf(bool customer, const QString& path);
    // A sheet of the open quote, saved as PDF where a file dialog says, or
    // printed; asked from the quote window. Once the customer quote is
    // saved or printed, the quote's document offers to mark it sent.
    void OutputQuoteSheet(bool customer, bool pdf);

  private:
    // Asks with the print dialog of the print module and prints through
    // `print`; says so when the module can't be loaded. False when nothing
    // was printed.
    bool PrintThrough(QWidget& parent, const QPageSize& page,
                      const std::function<void(QPrinter&)>& print);
    // A sheet of the quote; none, said in a message, when the customer quote
    // is refused.
    std::optional<SheetSource> QuoteSheet(bool customer);
    // A sheet of the quote went out: the customer quote may be marked sent.
    void Delivered(bool customer);

    MessageSink& messages_;
    ShopSettingsStore& shop_;
    QuoteDocument& quote_;
};

}  // namespace velmora
