#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "quote/shop_settings.h"

class QComboBox;
class QSettings;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace velmora {

class MessageSink;

// The program's settings that are the window's own, in the user's
// configuration folder: the recent quotes. The shop's settings are kept in a
// file of their own (ShopSettingsPath), which velmora-cli reads too.
QSettings VelmoraSettings();

// The shop settings the window starts from: those of their file; where there
// is none yet, those an earlier version kept with QSettings, taken over into
// the file once. `damaged` when the defaults stand in for settings that could
// not be used; `problem` says what went wrong, naming the file.
struct SettingsRead {
    ShopSettings settings;
    bool damaged = false;
    std::optional<std::string> problem;
};
SettingsRead ReadShopSettings();
// Writes them into their file; the message, naming it, when that fails.
std::optional<std::string> WriteShopSettings(const ShopSettings& settings);

// Edit → Shop settings…: the shop's details, the values new quotes and
// lines start from, and where the shop's records are: this computer's own
// file, or a shared PostgreSQL server, whose connection can be tried. OK
// takes them only when the program can use each.
class ShopSettingsDialog final : public QDialog {
    Q_OBJECT

  public:
    // Test connection says what it found through `messages`, which must
    // outlive the dialog.
    ShopSettingsDialog(const ShopSettings& settings, MessageSink& messages, QWidget* parent);

    ShopSettings settings() const;

    void accept() override;

  private:
    // What is wrong with the place chosen for the records; none when it can
    // be kept.
    std::optional<std::string> PlaceProblem() const;
    // Opens the records where the dialog says, and says whether that works.
    void TestConnection();
    void ShowRecordsChoice();

    MessageSink& messages_;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* address_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* currency_ = nullptr;
    QLineEdit* tax_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLineEdit* minimum_ = nullptr;
    QLineEdit* setup_ = nullptr;
    QLineEdit* minutes_per_start_ = nullptr;
    QLineEdit* allowance_ = nullptr;
    QSpinBox* validity_ = nullptr;
    QLineEdit* payment_terms_ = nullptr;
    QLineEdit* next_number_ = nullptr;
    QComboBox* paper_ = nullptr;
    QRadioButton* records_here_ = nullptr;
    QRadioButton* records_shared_ = nullptr;
    QLineEdit* records_url_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace velmora
