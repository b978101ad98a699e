#include "app/platform/RegionalSettings.h"

namespace numora {

String QtFormatToTokens(const QString& qtFormat, bool isTime) {
  QString out;
  const qsizetype n = qtFormat.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = qtFormat[i];
    if (c == u'\'') {  // quoted literal: keep it quoted
      qsizetype j = i + 1;
      while (j < n && qtFormat[j] != u'\'') ++j;
      out += u'"';
      out += qtFormat.mid(i + 1, j - i - 1);
      out += u'"';
      i = j + 1;
      continue;
    }
    qsizetype run = 1;
    while (i + run < n && qtFormat[i + run] == c) ++run;
    if (c == u'M') {
      out += QString(run, u'm');
    } else if (c == u'd' || c == u'y') {
      out += QString(run, c);
    } else if (c == u'm' && isTime) {
      out += QString(run, u'n');
    } else if (c == u'h' || c == u'H') {
      out += QString(run > 2 ? 2 : run, u'h');
    } else if (c == u's') {
      out += QString(run > 2 ? 2 : run, u's');
    } else if (c == u'A' || c == u'a') {
      out += QStringLiteral("am/pm");
      if (i + run < n && (qtFormat[i + run] == u'P' || qtFormat[i + run] == u'p')) ++run;
    } else if (c == u't' || c == u'z') {
      // time zones and milliseconds have no token: drop them
    } else {
      out += QString(run, c);
    }
    i += run;
  }
  return FromQString(out.trimmed());
}

FormatSettings FormatSettingsFromLocale(const QLocale& locale) {
  FormatSettings fs;
  const QString dec = locale.decimalPoint();
  const QString grp = locale.groupSeparator();
  if (dec.size() == 1) fs.DecimalSeparator = dec[0].unicode();
  if (grp.size() == 1) fs.ThousandSeparator = grp[0].unicode();
  if (fs.ThousandSeparator == fs.DecimalSeparator) fs.ThousandSeparator = u' ';
  const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  fs.ShortDateFormat = QtFormatToTokens(shortDate, false);
  fs.LongDateFormat = QtFormatToTokens(locale.dateFormat(QLocale::LongFormat), false);
  for (QChar c : shortDate) {
    if (!c.isLetter() && c != u'\'') {
      fs.DateSeparator = c.unicode();
      break;
    }
  }
  const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
  fs.ShortTimeFormat = QtFormatToTokens(shortTime, true);
  fs.LongTimeFormat = QtFormatToTokens(locale.timeFormat(QLocale::LongFormat), true);
  for (QChar c : shortTime) {
    if (!c.isLetter() && c != u'\'' && c != u' ') {
      fs.TimeSeparator = c.unicode();
      break;
    }
  }
  fs.TimeAMString = FromQString(locale.amText());
  fs.TimePMString = FromQString(locale.pmText());
  for (int m = 1; m <= 12; ++m) {
    fs.ShortMonthNames[m - 1] = FromQString(locale.monthName(m, QLocale::ShortFormat));
    fs.LongMonthNames[m - 1] = FromQString(locale.monthName(m, QLocale::LongFormat));
  }
  for (int d = 0; d < 7; ++d) {
    const int qtDay = d == 0 ? 7 : d;  // Qt counts Monday as 1, Sunday as 7
    fs.ShortDayNames[d] = FromQString(locale.dayName(qtDay, QLocale::ShortFormat));
    fs.LongDayNames[d] = FromQString(locale.dayName(qtDay, QLocale::LongFormat));
  }
  return fs;
}

void LoadRegionalSettings() {
  GlobalFormatSettings() = FormatSettingsFromLocale(QLocale::system());
}

}  // namespace numora
