#pragma once

#include <QMessageBox>
#include <memory>
#include <string_view>

class QWidget;

namespace velmora {

// What the user answers when unsaved changes would be lost.
enum class UnsavedAnswer { Save, Discard, Cancel };

// What the user answers when the quote saved is behind a newer revision in
// the shop's records: save it on top of the newer one, as a new quote, or
// not at all.
enum class StaleAnswer { OnTopOfLatest, AsNewQuote, Cancel };

// How the window shows a message: modal, with an OK button only; Calculate
// goes on once the operator has closed it. Every message and question of the
// program goes through it.
class MessageSink {
  public:
    virtual void ShowMessage(std::string_view text) = 0;
    // Asks whether to save changes that would otherwise be lost.
    virtual UnsavedAnswer AskToSave(std::string_view question) = 0;
    // Asks what to do with a quote whose revision a newer one overtook.
    virtual StaleAnswer AskAboutStaleRevision(std::string_view question) = 0;
    // Asks a question that is answered yes or no; true for yes.
    virtual bool AskYesNo(std::string_view question) = 0;
    // Says what the program is, under `title`, without waiting on the
    // operator.
    virtual void ShowAbout(std::string_view title, std::string_view text) = 0;

  protected:
    ~MessageSink() = default;
};

// The application's title, the caption of every message box.
inline constexpr char kApplicationTitle[] = "Velmora for M1/M2/M3";

// The least width of a message box, in logical pixels: the caption shows
// whole in the title bar.
int MessageBoxMinimumWidth();

// A message box as the Calculate command shows it: the text, an OK button
// only and the application's title; not yet shown.
std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, QWidget* parent);

// Shows each message in a modal box and returns once the operator has
// pressed OK; asks in modal boxes too.
class MessageBoxSink final : public MessageSink {
  public:
    explicit MessageBoxSink(QWidget* parent) : parent_(parent) {}
    void ShowMessage(std::string_view text) override;
    UnsavedAnswer AskToSave(std::string_view question) override;
    // Asks with "Save on top", "Save as new quote" and Cancel.
    StaleAnswer AskAboutStaleRevision(std::string_view question) override;
    // Asks with Yes and No, No the default.
    bool AskYesNo(std::string_view question) override;
    // A box of its own beside the parent, named "About", that closes itself.
    void ShowAbout(std::string_view title, std::string_view text) override;

  private:
    QWidget* parent_;
};

}  // namespace velmora
