/*
 * Reads, takes over, writes and edits the shop's settings. ReadShopSettings prefers the settings
 * file at ShopSettingsPath; when no file is found it takes the settings kept in the QSettings
 * store's shop group, writes them to the file, and removes the group only once that write
 * succeeded. ShopSettingsDialog holds one widget per setting and rebuilds a ShopSettings from them
 * in settings(). On OK it checks that result with SettingsProblem and PlaceProblem, and it shows
 * the first problem in red instead of closing. Its test button opens the chosen records with
 * Records::Open and reports the outcome through the MessageSink.
 */
#include "window/shop_settings_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>
#include <variant>

#include "quote/shop_settings_file.h"
#include "records/records.h"
#include "window/message_box.h"
#include "window/qt_text.h"

namespace velmora {
namespace {

// Where an earlier version kept the shop's settings with QSettings: the
// keys and the texts they hold.
struct TextKey {
    const char* key;
    // A pointer to a string member, so one loop fills each text setting through `settings.*field`.
    std::string ShopSettings::*field;
};
// Every value here is read as text, amounts and counts included; validity days and paper are not
// strings in ShopSettings, so they are read and checked on their own below.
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
// Both the group whose presence tells ReadShopSettings there is something to take over, and the
// group removed once its settings are in the file.
const QString kOldGroup = QStringLiteral("shop");

// The settings an earlier version kept, or what is wrong with them.
std::variant<ShopSettings, std::string> ReadOldShopSettings(const QSettings& store) {
    // A store that reports an access or format error gives a problem rather than default settings.
    if (store.status() != QSettings::NoError) {
        return std::string("they can't be read");
    }
    ShopSettings settings;
    for (const TextKey& key : kOldTextKeys) {
        const QVariant value = store.value(QString::fromLatin1(key.key));
        // A missing key keeps the ShopSettings default for that field; a present value that can't
        // become a string stops the read and names its key.
        if (value.isValid()) {
            if (!value.canConvert<QString>()) {
                return std::string(key.key) + ": it is not a text";
            }
            settings.*key.field = value.toString().toStdString();
        }
    }
    if (const QVariant days = store.value(QStringLiteral("shop/validityDays")); days.isValid()) {
        bool whole = false;
        // `whole` is false for empty or non-integer text: "30" gives 30, while "30 days" gives the
        // problem below.
        settings.validity_days = days.toString().toLongLong(&whole);
        if (!whole) {
            return std::string("shop/validityDays: it is not a whole number");
        }
    }
    if (const QVariant paper = store.value(QStringLiteral("shop/paper")); paper.isValid()) {
        const QString name = paper.toString();
        // The match is exact and case-sensitive, so "a4" is refused.
        if (name != QLatin1String("Letter") && name != QLatin1String("A4")) {
            return std::string("shop/paper: it is neither \"Letter\" nor \"A4\"");
        }
        settings.paper = name == QLatin1String("A4") ? Paper::A4 : Paper::Letter;
    }
    // The whole set must then keep the same rule as the settings file, so old values out of range
    // are refused rather than carried into the file.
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

// Organization and application both name the same store, so every caller reads and writes one
// place.
QSettings VelmoraSettings() {
    return QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
}

SettingsRead ReadShopSettings() {
    const auto path = ShopSettingsPath();
    if (!path) {
        return {};  // no configuration folder: the defaults, which can't be saved
    }
    ShopSettingsRead file = ReadShopSettingsFile(*path);
    // A found file wins even when it has a problem: its settings come back with the second field
    // true and the message kept, and the old store is never read.
    if (file.found) {
        return {std::move(file.settings), file.problem.has_value(), std::move(file.problem)};
    }
    // None saved yet: an earlier version's are taken over once, and leave
    // the old place when they are in the file.
    QSettings store = VelmoraSettings();
    // Defaults only when the store is readable and has no shop group; an unreadable store goes on
    // to ReadOldShopSettings, which turns its status into a problem.
    if (store.status() == QSettings::NoError && !store.childGroups().contains(kOldGroup)) {
        return {};
    }
    auto old = ReadOldShopSettings(store);
    if (const auto* problem = std::get_if<std::string>(&old)) {
        // A problem in the old settings gives default settings, the flag set and a message naming
        // the store's file; nothing is written and nothing is removed.
        return {{}, true, ShopSettingsProblemMessage(store.fileName().toStdString(), *problem)};
    }
    SettingsRead read;
    read.settings = std::move(std::get<ShopSettings>(old));
    // The old settings are used even when the write fails; the write's message then becomes the
    // problem, and the group stays for the next start to try again.
    read.problem = WriteShopSettingsFile(*path, read.settings);
    if (!read.problem) {
        // Removal comes only after a good write, so the settings are never in neither place.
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
    // An empty result means the file was written.
    return WriteShopSettingsFile(*path, settings);
}

ShopSettingsDialog::ShopSettingsDialog(const ShopSettings& settings, MessageSink& messages,
                                       QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("ShopSettings"));
    setWindowTitle(QStringLiteral("Shop settings"));
    name_ = Box("name", settings.name, this);
    address_ = new QPlainTextEdit(ToQString(settings.address), this);
    address_->setObjectName(QStringLiteral("address"));
    // Tab moves on to the next field instead of typing a tab into the address.
    address_->setTabChangesFocus(true);
    // At most four lines tall, measured in the box's own font.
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
    // The spin box limits the value to 0 through kMaxValidityDays and clamps a stored value
    // outside that range; the cast to int is what QSpinBox takes.
    validity_->setRange(0, static_cast<int>(kMaxValidityDays));
    validity_->setValue(static_cast<int>(settings.validity_days));
    validity_->setSuffix(QStringLiteral(" days"));
    payment_terms_ = Box("paymentTerms", settings.payment_terms, this);
    next_number_ = Box("nextQuoteNumber", settings.next_quote_number, this);
    next_number_->setToolTip(
        QStringLiteral("The shop's records give each new quote its number when it is first "
                       "saved: the first one this, each later one the next number they have not "
                       "given (Q-0041, Q-0042, …)."));
    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("paper"));
    paper_->addItems({QStringLiteral("Letter"), QStringLiteral("A4")});
    // Index 1 is A4 and index 0 Letter, in the order of addItems; settings() reads the index back
    // the same way.
    paper_->setCurrentIndex(settings.paper == Paper::A4 ? 1 : 0);

    auto* form = new QFormLayout;
    // With a text label, the form makes a label whose & letter moves focus to the row's field.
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
    form->addRow(QStringLiteral("First quote num&ber:"), next_number_);
    form->addRow(QStringLiteral("Pa&per:"), paper_);

    // Where the records are: this computer's own file, or a server that
    // several desks share.
    const bool shared = !settings.records.empty();
    records_here_ = new QRadioButton(QStringLiteral("This co&mputer"), this);
    records_here_->setObjectName(QStringLiteral("recordsHere"));
    records_shared_ = new QRadioButton(QStringLiteral("A shared Post&greSQL server"), this);
    records_shared_->setObjectName(QStringLiteral("recordsShared"));
    auto* choice = new QButtonGroup(this);
    choice->addButton(records_here_);
    choice->addButton(records_shared_);
    (shared ? records_shared_ : records_here_)->setChecked(true);
    auto* path = new QLabel(this);
    path->setObjectName(QStringLiteral("recordsPath"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path->setTextFormat(Qt::PlainText);
    // With no default place for the records file, the label says which variables are unset instead
    // of showing a path.
    if (const auto file = DefaultRecordsPath()) {
        path->setText(ToQString(file->string()));
    } else {
        path->setText(QStringLiteral("none: neither XDG_DATA_HOME nor HOME is set"));
    }
    // The URL box starts filled only when the records are shared.
    records_url_ = Box("recordsUrl", shared ? settings.records : std::string(), this);
    records_url_->setPlaceholderText(QStringLiteral("postgresql://user@host:5432/velmora"));
    records_url_->setToolTip(
        QStringLiteral("The server's URL, without a password: PGPASSWORD, ~/.pgpass or a "
                       "service file gives it."));
    auto* test = new QPushButton(QStringLiteral("Test c&onnection"), this);
    test->setObjectName(QStringLiteral("testConnection"));
    auto* records = new QGridLayout;
    records->setColumnStretch(1, 1);
    records->addWidget(records_here_, 0, 0);
    records->addWidget(path, 0, 1);
    records->addWidget(records_shared_, 1, 0);
    records->addWidget(records_url_, 1, 1);
    records->addWidget(test, 2, 0, Qt::AlignLeft);
    form->addRow(QStringLiteral("Records:"), records);
    // Only one button is connected, because checking either button of the exclusive group toggles
    // both; the call below sets the box's first state.
    connect(records_here_, &QRadioButton::toggled, this, &ShopSettingsDialog::ShowRecordsChoice);
    connect(test, &QPushButton::clicked, this, &ShopSettingsDialog::TestConnection);
    ShowRecordsChoice();

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Hidden until accept finds a problem.
    problem_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to this class's accept, which checks the settings before QDialog closes.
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
    // Trimmed, and only when the shared server is chosen; text left in the disabled box is
    // dropped.
    settings.records =
        records_shared_->isChecked() ? records_url_->text().trimmed().toStdString() : std::string();
    return settings;
}

void ShopSettingsDialog::ShowRecordsChoice() {
    records_url_->setEnabled(records_shared_->isChecked());
}

std::optional<std::string> ShopSettingsDialog::PlaceProblem() const {
    // A shared server with an empty URL gets its own message before the general rule runs.
    if (records_shared_->isChecked() && records_url_->text().trimmed().isEmpty()) {
        return std::string(
            "Give the shared PostgreSQL server's address, postgresql://user@host:port/database, "
            "or choose this computer");
    }
    // The settings' own rule for the place, whatever the other settings hold.
    ShopSettings place;
    // Only `records` is set, so SettingsProblem can speak only of the place, whatever the other
    // boxes hold; accept checks those separately first.
    place.records = settings().records;
    return SettingsProblem(place);
}

void ShopSettingsDialog::TestConnection() {
    // The settings are taken as they stand in the dialog, unsaved, so the test uses the URL and
    // first number just typed.
    const ShopSettings chosen = settings();
    if (auto problem = PlaceProblem()) {
        messages_.ShowMessage(*problem);
        return;
    }
    const std::optional<RecordsLocation> location = ChooseRecordsLocation({}, {}, chosen.records);
    // No location means there is nowhere for a local file, as the message says.
    if (!location) {
        messages_.ShowMessage(
            "There is no place for the records on this computer: neither XDG_DATA_HOME nor HOME "
            "is set.");
        return;
    }
    RecordsOptions options;
    // Records::Open gets the first quote number typed here, not the one saved before.
    options.first_number = chosen.next_quote_number;
    // Open blocks until it is done; the wait cursor goes back before any message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto opened = Records::Open(*location, options);
    QApplication::restoreOverrideCursor();
    // The opened records are used only to tell success from a problem, and are dropped when the
    // function returns.
    if (const auto* problem = std::get_if<RecordsProblem>(&opened)) {
        messages_.ShowMessage(problem->message + ".");
        return;
    }
    messages_.ShowMessage("The records at " + location->where + " can be used.");
}

void ShopSettingsDialog::accept() {
    // The whole settings' rule comes first and the place's second; only the first problem found is
    // shown.
    auto problem = SettingsProblem(settings());
    if (!problem) {
        problem = PlaceProblem();
    }
    if (problem) {
        // The dialog stays open with the problem shown; a later OK that passes closes it.
        problem_->setText(ToQString(*problem));
        problem_->show();
        return;
    }
    QDialog::accept();
}

}  // namespace velmora

#include "moc_shop_settings_dialog.cpp"
