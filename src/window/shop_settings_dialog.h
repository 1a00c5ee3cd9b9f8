#pragma once

#include <QDialog>
#include <optional>

#include "quote/shop_settings.h"

class QComboBox;
class QSettings;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace velmora {

// Reads the shop's settings from the user's configuration folder: the
// settings, and a message when the file is damaged or holds a value the
// program can't use, in which case the defaults stand in.
// The program's settings in the user's configuration folder: the shop's
// and the recent quotes.
QSettings VelmoraSettings();

struct SettingsRead {
    ShopSettings settings;
    std::optional<QString> problem;
};
SettingsRead ReadShopSettings();
// Writes them there; false when they could not be written.
bool WriteShopSettings(const ShopSettings& settings);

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
