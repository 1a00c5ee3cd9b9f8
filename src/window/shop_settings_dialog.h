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
class QSpinBox;

namespace velmora {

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

// Edit → Shop settings…: the shop's details and the values new quotes and
// lines start from. OK takes them only when the program can use each.
class ShopSettingsDialog final : public QDialog {
    Q_OBJECT

  public:
    ShopSettingsDialog(const ShopSettings& settings, QWidget* parent);

    ShopSettings settings() const;

    void accept() override;

  private:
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
    QLabel* problem_ = nullptr;
};

}  // namespace velmora
