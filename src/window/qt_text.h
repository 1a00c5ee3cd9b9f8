#pragma once

#include <QDate>
#include <QString>
#include <string>
#include <string_view>

#include "engine/text_forms.h"

namespace velmora {

// The estimate's texts are UTF-8.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Today's date as the sheets and a new quote write it: "2026-12-13".
inline std::string Today() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

}  // namespace velmora
