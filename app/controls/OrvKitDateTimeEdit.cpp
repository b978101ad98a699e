/*
 * Two edit fields built on TOrvBaseEdit: a year field, and a date field derived from it that also
 * caches the year, month and day parts of its date. Reads such as Year, Date, Month and Day call
 * ConvertText first, so they reflect the current text. Writes store the value and call Display,
 * which formats the value and writes the text under OwnTextWrite, so that text is not parsed back
 * over the value. The date field reads text by its format type using its own two-digit-year rules.
 * While the field has focus, unreadable text stands for the date it had on entry. It checks either
 * date bounds or year bounds against the stored value.
 */
#include "app/controls/OrvKitDateTimeEdit.h"

#include "app/platform/RegionalSettings.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/dates/TwoDigitYears.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// These are the prefixes of the bounds messages. CheckYearBounds and TOrvDateEdit::CheckBounds
// append the bound that was crossed.
const QString kBelow = QStringLiteral("Your entered Value is below the acceptable limit of ");
const QString kAbove = QStringLiteral("Your entered Value is above the acceptable limit of ");

// Writes the field's own text without reading it back or redisplaying on the way.
class OwnTextWrite {
 public:
  // Both flags are raised for the guard's lifetime, and the destructor restores their earlier
  // values. A nested write, or an exception thrown from SetText, therefore leaves them as they
  // were. While fDisplaying is set, ConvertText returns without parsing.
  OwnTextWrite(bool& displaying, bool& noDisplayUpdate)
      : fDisplaying(displaying),
        fNoDisplay(noDisplayUpdate),
        fSavedDisplaying(displaying),
        fSavedNoDisplay(noDisplayUpdate) {
    fDisplaying = true;
    fNoDisplay = true;
  }
  ~OwnTextWrite() {
    fDisplaying = fSavedDisplaying;
    fNoDisplay = fSavedNoDisplay;
  }
  OwnTextWrite(const OwnTextWrite&) = delete;
  OwnTextWrite& operator=(const OwnTextWrite&) = delete;

 private:
  bool& fDisplaying;
  bool& fNoDisplay;
  bool fSavedDisplaying;
  bool fSavedNoDisplay;
};

}  // namespace

// Only 1 to 99 is widened; 0 and years of 100 or more come back unchanged. In cut-off mode the
// year is put in the century of first, and moved up 100 if it falls below first. For example, if
// first is 1950, then 75 gives 1975 and 30 gives 1930, which becomes 2030. In historic mode, if
// this year is 2025, then 24 gives 2024 and 30 gives 1930.
int WidenYear(int year, TOrv2DigitYr mode, int cutOff) {
  if (year < 1 || year > 99) return year;
  switch (mode) {
    case edyCutOff: {
      const int first = CutOffYear(cutOff);
      const int widened = first / 100 * 100 + year;
      return widened < first ? widened + 100 : widened;
    }
    case edyHistoric:
      return 2000 + year > ThisYear() ? 1900 + year : 2000 + year;
    case edyNone:
      break;
  }
  return year;
}

// ---- TOrvYearEdit

TOrvYearEdit::TOrvYearEdit(QWidget* parent)
    : TOrvBaseEdit(parent),
      fYear(static_cast<std::uint16_t>(ThisYear())),
      fBoundLowerYear(fYear),
      fBoundUpperYear(fYear),
      fYearCutOff(static_cast<std::uint16_t>(TwoDigitCutOff())),
      fYearDigitType(static_cast<TOrv2DigitYr>(
          TwoDigitYearMode() >= 0 && TwoDigitYearMode() <= 2 ? TwoDigitYearMode() : 0)) {
  // A regional two-digit mode outside 0 to 2 falls back to edyNone above. Both year bounds start
  // at this year.
  SetDataType(btDate);
  resize(46, height());
  // Qualified because only this class's Display can run during construction. A date field writes
  // its text again in its own constructor.
  TOrvYearEdit::Display();
}

// Parses the current text first, unless the field is writing its own text.
std::uint16_t TOrvYearEdit::Year() {
  ConvertText();
  return fYear;
}

void TOrvYearEdit::SetYear(std::uint16_t value) {
  // An emptied text (Clear) shows the same value again rather than staying empty.
  if (value == fYear && !fNull && !text().isEmpty()) return;
  fYear = value;
  if (fNull)
    SetNull(false);
  else
    Display();
}

void TOrvYearEdit::SetBlankWhenZero(bool value) {
  fBlankWhenZero = value;
  Display();
}

void TOrvYearEdit::ConvertText() {
  if (fDisplaying) return;
  // A null field reads as 0.
  fYear = fNull ? 0 : TextToWord(FromQString(Text()));
}

void TOrvYearEdit::Display() {
  if (fNull) {
    TOrvCustomEdit::Display();
    return;
  }
  // The year is widened in place, so a stored two-digit year becomes four digits on display, for
  // example 24 becomes 2024 under edyHistoric.
  fYear = static_cast<std::uint16_t>(WidenYear(fYear, fYearDigitType, fYearCutOff));
  ConvertOptions o = CurrentConvertOptions();
  o.BlankWhenZero = EffBlankWhenZero();
  o.ShowPlusSign = false;
  const QString t = ToQString(IntToText(fYear, o));
  OwnTextWrite guard(fDisplaying, fNoDisplayUpdate);
  SetText(t);
}

bool TOrvYearEdit::CheckYearBounds() {
  const int year = fYear;
  // Both bounds are inclusive. A year equal to a bound passes, and the lower bound is tested
  // first. fViolation keeps the result.
  fViolation = year < fBoundLowerYear   ? TOrvBoundsValidationtype::evtBelowLower
               : year > fBoundUpperYear ? TOrvBoundsValidationtype::evtAboveUpper
                                        : TOrvBoundsValidationtype::evtNone;
  if (fViolation == TOrvBoundsValidationtype::evtNone) return false;
  const bool below = fViolation == TOrvBoundsValidationtype::evtBelowLower;
  ReportBounds((below ? kBelow : kAbove) +
               ToQString(IntToText(below ? fBoundLowerYear : fBoundUpperYear)));
  return true;
}

void TOrvYearEdit::CheckBounds() {
  // The year rule runs only while the base bounds switch is on; its result is dropped.
  if (BoundsEnabled()) CheckYearBounds();
}

// ---- TOrvDateEdit

TOrvDateEdit::TOrvDateEdit(QWidget* parent)
    : TOrvYearEdit(parent), fDate(numora::Today()), fBoundLower(fDate), fBoundUpper(fDate) {
  // The parts are filled from today's date before Display, so Month and Day match the value shown.
  StoreParts();
  resize(100, height());
  TOrvDateEdit::Display();
}

void TOrvDateEdit::StoreParts() {
  // If DateToYMD throws for this value, all three parts become 0. Month then answers 0, and the
  // month-name getters return empty strings.
  try {
    const YMD ymd = DateToYMD(fDate);
    fYear = static_cast<std::uint16_t>(ymd.Year);
    fMonth = static_cast<std::uint16_t>(ymd.Month);
    fDay = static_cast<std::uint16_t>(ymd.Day);
  } catch (const std::exception&) {
    fYear = fMonth = fDay = 0;
  }
}

DateValue TOrvDateEdit::Date() {
  ConvertText();
  return fDate;
}

void TOrvDateEdit::SetDate(DateValue value) {
  // An unchanged date is written again only if the field is null or its text has been emptied.
  if (value == fDate && !fNull && !text().isEmpty()) return;
  fDate = value;
  StoreParts();
  if (fNull)
    SetNull(false);
  else
    Display();
}

void TOrvDateEdit::SetAsDateTime(DateValue value) {
  // Casting through int64 truncates toward zero, so 45000.75 becomes 45000 and -3.5 becomes -3.
  SetDate(static_cast<DateValue>(static_cast<std::int64_t>(value)));
}

std::int64_t TOrvDateEdit::AsFileTime() {
  return DateToFileTime(Date());
}

void TOrvDateEdit::SetAsFileTime(std::int64_t value) {
  SetAsDateTime(FileTimeToDate(value));
}

// ConvertText runs first, so month and day come from the current text. If the day does not exist
// in the new year, YMDToDate throws and day 1 is used, so 29 February set to a non-leap year gives
// 1 February.
void TOrvDateEdit::SetYear(std::uint16_t value) {
  ConvertText();
  DateValue d;
  try {
    d = YMDToDate(value, fMonth, fDay);
  } catch (const std::exception&) {
    d = YMDToDate(value, fMonth, 1);
  }
  SetDate(d);
}

std::uint16_t TOrvDateEdit::Month() {
  ConvertText();
  return fMonth;
}

// The same fallback applies here: day 31 with the month set to 4 gives 1 April.
void TOrvDateEdit::SetMonth(std::uint16_t value) {
  ConvertText();
  DateValue d;
  try {
    d = YMDToDate(fYear, value, fDay);
  } catch (const std::exception&) {
    d = YMDToDate(fYear, value, 1);
  }
  SetDate(d);
}

std::uint16_t TOrvDateEdit::Day() {
  ConvertText();
  return fDay;
}

void TOrvDateEdit::SetDay(std::uint16_t value) {
  ConvertText();
  DateValue d;
  try {
    d = YMDToDate(fYear, fMonth, value);
  } catch (const std::exception&) {
    d = YMDToDate(fYear, fMonth, 1);
  }
  SetDate(d);
}

void TOrvDateEdit::SetFormatType(TOrvDateFormatType value) {
  // Format is called before the type changes, so a new custom format starts as the short or long
  // regional format that was being shown.
  if (value == edfCustom && fCustomFormat.isEmpty()) fCustomFormat = Format();
  fFormatType = value;
  Display();
}

QString TOrvDateEdit::Format() const {
  switch (fFormatType) {
    case edfShortDate:
      return ToQString(GlobalFormatSettings().ShortDateFormat);
    case edfLongDate:
      return ToQString(GlobalFormatSettings().LongDateFormat);
    case edfCustom:
      break;
  }
  return fCustomFormat;
}

bool TOrvDateEdit::SetFormat(const QString& value) {
  if (fFormatType != edfCustom) return false;
  fCustomFormat = value;
  Display();
  return true;
}

void TOrvDateEdit::SetBoundsEnabled(bool value) {
  TOrvBaseEdit::SetBoundsEnabled(value);
  // Turning date bounds on turns year bounds off; SetBoundsYearEnable does the reverse.
  if (value) fYearValidation = false;
}

void TOrvDateEdit::SetBoundsYearEnable(bool value) {
  fYearValidation = value;
  if (value) TOrvBaseEdit::SetBoundsEnabled(false);
}

void TOrvDateEdit::SetBlankWhenFileTimeIsZero(bool value) {
  fBlankWhenFileTimeIsZero = value;
  // The two blank settings exclude each other; SetBlankWhenZero clears this one in turn.
  if (value) fBlankWhenZero = false;
  Display();
}

void TOrvDateEdit::SetBlankWhenZero(bool value) {
  fBlankWhenZero = value;
  if (value) fBlankWhenFileTimeIsZero = false;
  Display();
}

// The field's two-digit rules and error mode are made current for the parse and also passed
// explicitly. Short dates use the tolerant parser with fImplyHistoric; long and custom dates are
// parsed against their format string.
DateValue TOrvDateEdit::ReadText(const QString& text, bool raiseErrors) const {
  DateOptions o = CurrentDateOptions();
  o.TwoDigitYearMode = fYearDigitType;
  o.TwoDigitCutOff = fYearCutOff;
  o.RaiseDateErrors = raiseErrors;
  ScopedDateOptions options(o);
  const String s = FromQString(text);
  const FormatSettings& fs = GlobalFormatSettings();
  switch (fFormatType) {
    case edfShortDate:
      return TextToDate(s, fImplyHistoric, fs, o);
    case edfLongDate:
      return TextToDateInFormat(s, fs.LongDateFormat, false, fs, o);
    case edfCustom:
      break;
  }
  return TextToDateInFormat(s, FromQString(fCustomFormat), false, fs, o);
}

bool TOrvDateEdit::CanRead(const QString& text) const {
  if (text.isEmpty()) return fBlankWhenFileTimeIsZero || EffBlankWhenZero();
  try {
    // Day 0 is what the parser gives for text without a date in it.
    return ReadText(text, true) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

void TOrvDateEdit::DoEnter() {
  TOrvYearEdit::DoEnter();
  // The entry date is recorded after the base entry runs. ConvertText falls back to it for
  // unreadable text.
  fEnterDate = fDate;
}

void TOrvDateEdit::ConvertText() {
  if (fDisplaying) return;
  if (fNull) {
    fDate = 0;
    StoreParts();
    return;
  }
  QString t = Text();
  // The handler runs before the empty-text checks, so it can empty the text or fill it in.
  if (fOnBeforeConvert) fOnBeforeConvert(this, t);
  // The file-time setting is checked first; an empty text then reads as 1 January 1601, not as 0.
  if (t.isEmpty() && fBlankWhenFileTimeIsZero) {
    fDate = kFileTimeZeroDate;
    StoreParts();
    return;
  }
  if (t.isEmpty() && EffBlankWhenZero()) {
    fDate = 0;
    StoreParts();
    return;
  }
  // Only the exit sequence asks for errors; while typing, unreadable text stands for the date
  // the field had when it was entered, so nothing reads it as day 0.
  if (fCheckForErrors) {
    fDate = ReadText(t, true);
  } else if (!CanRead(t)) {
    // If the field is not focused, unreadable text leaves fDate unchanged.
    if (fFocused) fDate = fEnterDate;
  } else {
    fDate = ReadText(t, false);
  }
  // The cached parts are refreshed on every path that sets fDate.
  StoreParts();
}

void TOrvDateEdit::Display() {
  if (fNull) {
    TOrvCustomEdit::Display();
    return;
  }
  QString t;
  // With the file-time setting on, any date at or before kFileTimeZeroDate (-109205) shows as
  // empty text.
  if (!(fBlankWhenFileTimeIsZero && fDate <= kFileTimeZeroDate)) {
    DateOptions o = CurrentDateOptions();
    o.BlankWhenZero = EffBlankWhenZero();
    o.RaiseDateErrors = false;
    ScopedDateOptions options(o);
    try {
      t = ToQString(fFormatType == edfShortDate ? DateToText(fDate, GlobalFormatSettings(), o)
                                                : DateToFormattedText(FromQString(Format()), fDate,
                                                                      GlobalFormatSettings(), o));
    } catch (const std::exception&) {
      // The exception is rethrown after a refocus is requested. SetText is not reached, so the old
      // text stays.
      RefocusLater();
      throw;
    }
  }
  OwnTextWrite guard(fDisplaying, fNoDisplayUpdate);
  SetText(t);
}

void TOrvDateEdit::CheckBounds() {
  // Year bounds take precedence, and they are checked even though SetBoundsYearEnable turned the
  // date bounds switch off.
  if (fYearValidation) {
    CheckYearBounds();
    return;
  }
  if (!BoundsEnabled()) return;
  // Written as !(>=) so that a value comparing neither way, such as NaN, counts as below the lower
  // bound.
  fViolation = !(fDate >= fBoundLower) ? TOrvBoundsValidationtype::evtBelowLower
               : fDate > fBoundUpper   ? TOrvBoundsValidationtype::evtAboveUpper
                                       : TOrvBoundsValidationtype::evtNone;
  if (fViolation == TOrvBoundsValidationtype::evtNone) return;
  const bool below = fViolation == TOrvBoundsValidationtype::evtBelowLower;
  ReportBounds((below ? kBelow : kAbove) +
               ToQString(DateToText(below ? fBoundLower : fBoundUpper)));
}

// Date() converts the typed text first, so each operation applies to what is typed, and SetDate
// redisplays the result.
void TOrvDateEdit::ApplyOperation(const std::function<DateValue(DateValue)>& op) {
  SetDate(op(Date()));
}

void TOrvDateEdit::AddDays(double n) {
  ApplyOperation([n](DateValue d) { return numora::AddDays(n, d); });
}
void TOrvDateEdit::SubtractDays(double n) {
  ApplyOperation([n](DateValue d) { return numora::SubtractDays(n, d); });
}
void TOrvDateEdit::AddWeeks(double n) {
  ApplyOperation([n](DateValue d) { return numora::AddWeeks(n, d); });
}
void TOrvDateEdit::SubtractWeeks(double n) {
  ApplyOperation([n](DateValue d) { return numora::SubtractWeeks(n, d); });
}
void TOrvDateEdit::AddMonths(int n) {
  ApplyOperation([n](DateValue d) { return numora::AddMonths(n, d); });
}
void TOrvDateEdit::SubtractMonths(int n) {
  ApplyOperation([n](DateValue d) { return numora::SubtractMonths(n, d); });
}
void TOrvDateEdit::AddQuarters(double n) {
  ApplyOperation([n](DateValue d) { return numora::AddQuarters(n, d); });
}
void TOrvDateEdit::SubtractQuarters(double n) {
  ApplyOperation([n](DateValue d) { return numora::SubtractQuarters(n, d); });
}
void TOrvDateEdit::AddSemesters(double n) {
  // Semesters are passed on as half-years.
  ApplyOperation([n](DateValue d) { return numora::AddHalfYears(n, d); });
}
void TOrvDateEdit::SubtractSemesters(double n) {
  ApplyOperation([n](DateValue d) { return numora::SubtractHalfYears(n, d); });
}
void TOrvDateEdit::AddYears(double n) {
  ApplyOperation([n](DateValue d) { return numora::AddYears(n, d); });
}
void TOrvDateEdit::SubtractYears(double n) {
  ApplyOperation([n](DateValue d) { return numora::SubtractYears(n, d); });
}
void TOrvDateEdit::Today() {
  SetDate(numora::Today());
}

int TOrvDateEdit::GetDOW() {
  return DayOfWeek(Date());
}
int TOrvDateEdit::GetISO_DOW() {
  return ISODayOfWeek(Date());
}
QString TOrvDateEdit::GetShortMonth() {
  const int m = Month();
  // Month 0, from a null field or a failed split, gives an empty name; months 1 to 12 index
  // entries 0 to 11.
  return m < 1 ? QString()
               : ToQString(GlobalFormatSettings().ShortMonthNames[static_cast<std::size_t>(m - 1)]);
}
QString TOrvDateEdit::GetLongMonth() {
  const int m = Month();
  return m < 1 ? QString()
               : ToQString(GlobalFormatSettings().LongMonthNames[static_cast<std::size_t>(m - 1)]);
}
QString TOrvDateEdit::GetShortDOW() {
  // With Sunday as 1, index 0 of the day-name tables is Sunday.
  return ToQString(GlobalFormatSettings().ShortDayNames[static_cast<std::size_t>(GetDOW() - 1)]);
}
QString TOrvDateEdit::GetLongDOW() {
  return ToQString(GlobalFormatSettings().LongDayNames[static_cast<std::size_t>(GetDOW() - 1)]);
}
bool TOrvDateEdit::IsLeapYear() {
  // Year() calls the overridden ConvertText, which refreshes fYear from the date text.
  return numora::IsLeapYear(Year());
}

}  // namespace numora
