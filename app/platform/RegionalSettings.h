#pragma once

#include <QLocale>
#include <QString>

#include "core/Types.h"
#include "core/text/FormatSettings.h"

namespace numora {

// Turns a Qt date/time format ("dd.MM.yyyy", "h:mm AP") into the token style of the
// regional formats ("dd.mm.yyyy", "h:nn am/pm").
String QtFormatToTokens(const QString& qtFormat, bool isTime);

// The regional settings of a locale.
FormatSettings FormatSettingsFromLocale(const QLocale& locale);

// Fills the process-wide regional settings from the system locale, once at start-up.
void LoadRegionalSettings();

inline QString ToQString(const String& s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}
inline String FromQString(const QString& s) {
  return String(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
}

}  // namespace numora
