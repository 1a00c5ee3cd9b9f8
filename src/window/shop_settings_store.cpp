/*
 * Holds the shop settings in a std::optional that stays empty until the first call to Settings,
 * which reads the file and reports any problem once. Keep stores new settings and writes them to
 * the file unless the read marked them damaged. Set clears that mark, keeps the settings and emits
 * replaced, and Edit calls Set when the dialog is accepted.
 */
#include "window/shop_settings_store.h"

#include "window/message_box.h"
#include "window/shop_settings_dialog.h"

namespace velmora {

ShopSettingsStore::ShopSettingsStore(MessageSink& messages, QObject* parent)
    : QObject(parent), messages_(messages) {}

const ShopSettings& ShopSettingsStore::Settings() {
    // Reads the file only on the first call; later calls return the same object, so a read problem
    // is shown only once.
    if (!shop_) {
        SettingsRead read = ReadShopSettings();
        shop_ = std::move(read.settings);
        damaged_ = read.damaged;
        if (read.problem) {
            messages_.ShowMessage(*read.problem);
        }
    }
    return *shop_;
}

void ShopSettingsStore::Set(const ShopSettings& settings) {
    // The mark is cleared before Keep, so the user's own settings are written over a damaged file
    // rather than held in memory only.
    damaged_ = false;
    Keep(settings);
    emit replaced(settings);
}

void ShopSettingsStore::Keep(const ShopSettings& settings) {
    shop_ = settings;
    // What changes while the file is damaged lasts while the program runs.
    if (damaged_) {
        return;
    }
    // A failed write is shown to the user, but the settings in memory stay replaced.
    if (const auto problem = WriteShopSettings(settings)) {
        messages_.ShowMessage(*problem);
    }
}

void ShopSettingsStore::Edit(QWidget& parent) {
    ShopSettingsDialog dialog(Settings(), messages_, &parent);
    if (dialog.exec() == QDialog::Accepted) {
        Set(dialog.settings());
    }
}

}  // namespace velmora

#include "moc_shop_settings_store.cpp"
