#include "window/shop_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>
#include <variant>

#include "quote/shop_settings_file.h"
#include "window/qt_text.h"

namespace velmora {
namespace {

// Where an earlier version kept the shop's settings with QSettings: the
// keys and the texts they hold.
struct TextKey {
    const char* key;
    std::string ShopSettings::*field;
};
constexpr TextKey kOldTextKeys[] = {
    {"shop/name", &ShopSettings::name},
    {"shop/address", &ShopSettings::address},
    {"shop/phone", &ShopSettings::phone},
    {"shop/email", &ShopSettings::email},
    {"shop/currency", &ShopSettings::currency_symbol},
    {"shop/tax", &ShopSettings::tax_percent},
    {"shop/rate", &ShopSettings::rate_per_hour},
    {"shop/minimumCharge", &ShopSettings::minimum_charge},
    {"shop/setupMinutes", &ShopSettings::setup_minutes},
    {"shop/minutesPerStart", &ShopSettings::minutes_per_start},
    {"shop/allowance", &ShopSettings::allowance_percent},
    {"shop/paymentTerms", &ShopSettings::payment_terms},
    {"shop/nextQuoteNumber", &ShopSettings::next_quote_number},
};
const QString kOldGroup = QStringLiteral("shop");

// The settings an earlier version kept, or what is wrong with them.
std::variant<ShopSettings, std::string> ReadOldShopSettings(const QSettings& store) {
    if (store.status() != QSettings::NoError) {
        return std::string("they can't be read");
    }
    ShopSettings settings;
    for (const TextKey& key : kOldTextKeys) {
        const QVariant value = store.value(QString::fromLatin1(key.key));
        if (value.isValid()) {
            if (!value.canConvert<QString>()) {
                return std::string(key.key) + ": it is not a text";
            }
            settings.*key.field = value.toString().toStdString();
        }
    }
    if (const QVariant days = store.value(QStringLiteral("shop/validityDays")); days.isValid()) {
        bool whole = false;
        settings.validity_days = days.toString().toLongLong(&whole);
        if (!whole) {
            return std::string("shop/validityDays: it is not a whole number");
        }
    }
    if (const QVariant paper = store.value(QStringLiteral("shop/paper")); paper.isValid()) {
        const QString name = paper.toString();
        if (name != QLatin1String("Letter") && name != QLatin1String("A4")) {
            return std::string("shop/paper: it is neither \"Letter\" nor \"A4\"");
        }
        settings.paper = name == QLatin1String("A4") ? Paper::A4 : Paper::Letter;
    }
    if (auto problem = SettingsProblem(settings)) {
        return std::move(*problem);
    }
    return settings;
}

QLineEdit* Box(const char* name, const std::string& text, QWidget* parent) {
    auto* box = new QLineEdit(ToQString(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

QSettings VelmoraSettings() {
    return QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
}

SettingsRead ReadShopSettings() {
    const auto path = ShopSettingsPath();
    if (!path) {
        return {};  // no configuration folder: the defaults, which can't be saved
    }
    ShopSettingsRead file = ReadShopSettingsFile(*path);
    if (file.found) {
        return {std::move(file.settings), file.problem.has_value(), std::move(file.problem)};
    }
    // None saved yet: an earlier version's are taken over once, and leave
    // the old place when they are in the file.
    QSettings store = VelmoraSettings();
    if (store.status() == QSettings::NoError && !store.childGroups().contains(kOldGroup)) {
        return {};
    }
    auto old = ReadOldShopSettings(store);
    if (const auto* problem = std::get_if<std::string>(&old)) {
        return {{}, true, ShopSettingsProblemMessage(store.fileName().toStdString(), *problem)};
    }
    SettingsRead read;
    read.settings = std::move(std::get<ShopSettings>(old));
    read.problem = WriteShopSettingsFile(*path, read.settings);
    if (!read.problem) {
        store.remove(kOldGroup);
    }
    return read;
}

std::optional<std::string> WriteShopSettings(const ShopSettings& settings) {
    const auto path = ShopSettingsPath();
    if (!path) {
        return std::string(
            "The shop settings could not be saved: neither XDG_CONFIG_HOME nor HOME names "
            "a folder for them.");
    }
    return WriteShopSettingsFile(*path, settings);
}

ShopSettingsDialog::ShopSettingsDialog(const ShopSettings& settings, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ShopSettings"));
    setWindowTitle(QStringLiteral("Shop settings"));
    name_ = Box("name", settings.name, this);
    address_ = new QPlainTextEdit(ToQString(settings.address), this);
    address_->setObjectName(QStringLiteral("address"));
    address_->setTabChangesFocus(true);
    address_->setMaximumHeight(address_->fontMetrics().lineSpacing() * 4);
    phone_ = Box("phone", settings.phone, this);
    email_ = Box("email", settings.email, this);
    currency_ = Box("currency", settings.currency_symbol, this);
    tax_ = Box("tax", settings.tax_percent, this);
    rate_ = Box("rate", settings.rate_per_hour, this);
    minimum_ = Box("minimumCharge", settings.minimum_charge, this);
    setup_ = Box("setupMinutes", settings.setup_minutes, this);
    minutes_per_start_ = Box("minutesPerStart", settings.minutes_per_start, this);
    allowance_ = Box("allowance", settings.allowance_percent, this);
    for (QLineEdit* amount : {tax_, rate_, minimum_}) {
        amount->setPlaceholderText(QStringLiteral("none"));
    }
    validity_ = new QSpinBox(this);
    validity_->setObjectName(QStringLiteral("validityDays"));
    validity_->setRange(0, static_cast<int>(kMaxValidityDays));
    validity_->setValue(static_cast<int>(settings.validity_days));
    validity_->setSuffix(QStringLiteral(" days"));
    payment_terms_ = Box("paymentTerms", settings.payment_terms, this);
    next_number_ = Box("nextQuoteNumber", settings.next_quote_number, this);
    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("paper"));
    paper_->addItems({QStringLiteral("Letter"), QStringLiteral("A4")});
    paper_->setCurrentIndex(settings.paper == Paper::A4 ? 1 : 0);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Shop &name:"), name_);
    form->addRow(QStringLiteral("&Address:"), address_);
    form->addRow(QStringLiteral("&Phone:"), phone_);
    form->addRow(QStringLiteral("&E-mail:"), email_);
    form->addRow(QStringLiteral("&Currency symbol:"), currency_);
    form->addRow(QStringLiteral("&Tax, %:"), tax_);
    form->addRow(QStringLiteral("Machine &rate per hour:"), rate_);
    form->addRow(QStringLiteral("Mi&nimum charge:"), minimum_);
    form->addRow(QStringLiteral("&Setup, minutes:"), setup_);
    form->addRow(QStringLiteral("Minutes per s&tart:"), minutes_per_start_);
    form->addRow(QStringLiteral("A&llowance, %:"), allowance_);
    form->addRow(QStringLiteral("Quotes &valid for:"), validity_);
    form->addRow(QStringLiteral("Pa&yment terms:"), payment_terms_);
    form->addRow(QStringLiteral("Ne&xt quote number:"), next_number_);
    form->addRow(QStringLiteral("Pa&per:"), paper_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #c00000;"));
    problem_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ShopSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
}

ShopSettings ShopSettingsDialog::settings() const {
    ShopSettings settings;
    settings.name = name_->text().toStdString();
    settings.address = address_->toPlainText().toStdString();
    settings.phone = phone_->text().toStdString();
    settings.email = email_->text().toStdString();
    settings.currency_symbol = currency_->text().toStdString();
    settings.tax_percent = tax_->text().toStdString();
    settings.rate_per_hour = rate_->text().toStdString();
    settings.minimum_charge = minimum_->text().toStdString();
    settings.setup_minutes = setup_->text().toStdString();
    settings.minutes_per_start = minutes_per_start_->text().toStdString();
    settings.allowance_percent = allowance_->text().toStdString();
    settings.validity_days = validity_->value();
    settings.payment_terms = payment_terms_->text().toStdString();
    settings.next_quote_number = next_number_->text().toStdString();
    settings.paper = paper_->currentIndex() == 1 ? Paper::A4 : Paper::Letter;
    return settings;
}

void ShopSettingsDialog::accept() {
    if (const auto problem = SettingsProblem(settings())) {
        problem_->setText(ToQString(*problem));
        problem_->show();
        return;
    }
    QDialog::accept();
}

}  // namespace velmora

#include "moc_shop_settings_dialog.cpp"
