#pragma once

#include <QObject>
#include <optional>

#include "quote/shop_settings.h"

class QWidget;

namespace velmora {

class MessageSink;

// The shop's settings while the program runs: read from their file when
// first needed, not at start, and written back when they change. A damaged
// file is said once and left as it is, for the user to mend, until settings
// are saved; the defaults stand in for it meanwhile.
class ShopSettingsStore final : public QObject {
    Q_OBJECT

  public:
    // Says what is wrong with the file through `messages`, which must
    // outlive the store.
    ShopSettingsStore(MessageSink& messages, QObject* parent);

    const ShopSettings& Settings();
    // Replaces the settings, as Edit → Shop settings… saves them.
    void Set(const ShopSettings& settings);
    // Keeps settings without saying that the user replaced them.
    void Keep(const ShopSettings& settings);
    // Edit → Shop settings…: the dialog, modal over `parent`.
    void Edit(QWidget& parent);

  signals:
    // The user's own settings replaced the old ones.
    void replaced(const velmora::ShopSettings& settings);

  private:
    MessageSink& messages_;
    std::optional<ShopSettings> shop_;
    // Whether the defaults stand in for settings that could not be used.
    bool damaged_ = false;
};

}  // namespace velmora
