#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "app/controls/OrvKitEdit.h"
#include "core/Types.h"

namespace numora {

// How a two-digit year is widened: keep it, by the cut-off year, or the latest year not after
// this one (the numbers are the date unit's modes).
enum TOrv2DigitYr { edyNone = 0, edyCutOff = 1, edyHistoric = 2 };

// A year from 1 to 99 widened to four digits; every other year is kept.
int WidenYear(int year, TOrv2DigitYr mode, int cutOff);

// Rewrites the text before it is read as a date.
using TOrvConvertEvent = std::function<void(QObject* sender, QString& text)>;

// The date value of 1 January 1601, the start of the system's file times.
inline constexpr DateValue kFileTimeZeroDate = -109205;

// A year typed as digits.
class TOrvYearEdit : public TOrvBaseEdit {
  Q_OBJECT

 public:
  explicit TOrvYearEdit(QWidget* parent = nullptr);

  // Reading converts the text first.
  std::uint16_t Year();
  virtual void SetYear(std::uint16_t value);
  std::uint16_t BoundLowerYear() const { return fBoundLowerYear; }
  void SetBoundLowerYear(std::uint16_t value) { fBoundLowerYear = value; }
  std::uint16_t BoundUpperYear() const { return fBoundUpperYear; }
  void SetBoundUpperYear(std::uint16_t value) { fBoundUpperYear = value; }
  std::uint16_t YearCutOff() const { return fYearCutOff; }
  void SetYearCutOff(std::uint16_t value) { fYearCutOff = value; }
  TOrv2DigitYr YearDigitType() const { return fYearDigitType; }
  void SetYearDigitType(TOrv2DigitYr value) { fYearDigitType = value; }
  bool BlankWhenZero() const { return fBlankWhenZero; }
  virtual void SetBlankWhenZero(bool value);

  void Display() override;
  void ConvertText() override;
  void CheckBounds() override;
  bool IsValidChar(QChar c) const override { return c.isDigit(); }

 protected:
  // The year rule: a violation is reported and answers true.
  bool CheckYearBounds();

  std::uint16_t fYear = 0;
  std::uint16_t fBoundLowerYear;
  std::uint16_t fBoundUpperYear;
  std::uint16_t fYearCutOff;
  TOrv2DigitYr fYearDigitType;
  // Set while the field writes its own text, so the text is not read back over the value.
  bool fDisplaying = false;
};

enum TOrvDateFormatType { edfShortDate, edfLongDate, edfCustom };

// A date typed as text and read by the tolerant date parser.
class TOrvDateEdit : public TOrvYearEdit {
  Q_OBJECT

 public:
  explicit TOrvDateEdit(QWidget* parent = nullptr);

  DateValue Date();
  void SetDate(DateValue value);
  // Writing drops the time part.
  DateValue AsDateTime() { return Date(); }
  void SetAsDateTime(DateValue value);
  DateValue AsFloat() { return Date(); }
  void SetAsFloat(DateValue value) { SetAsDateTime(value); }
  std::int64_t AsFileTime();
  void SetAsFileTime(std::int64_t value);

  // Parts of the date; writing builds the date, day 1 of the month when the day does not fit.
  void SetYear(std::uint16_t value) override;
  std::uint16_t Month();
  void SetMonth(std::uint16_t value);
  std::uint16_t Day();
  void SetDay(std::uint16_t value);

  TOrvDateFormatType FormatType() const { return fFormatType; }
  void SetFormatType(TOrvDateFormatType value);
  // The regional format for the first two types.
  QString Format() const;
  // Refused (false) unless FormatType is edfCustom.
  bool SetFormat(const QString& value);

  DateValue BoundLower() const { return fBoundLower; }
  void SetBoundLower(DateValue value) { fBoundLower = value; }
  DateValue BoundUpper() const { return fBoundUpper; }
  void SetBoundUpper(DateValue value) { fBoundUpper = value; }
  // Date bounds and year bounds exclude each other.
  void SetBoundsEnabled(bool value);
  bool BoundsYearEnable() const { return fYearValidation; }
  void SetBoundsYearEnable(bool value);
  bool ImplyHistoric() const { return fImplyHistoric; }
  void SetImplyHistoric(bool value) { fImplyHistoric = value; }
  bool IgnoreConvertError() const { return fIgnoreConvertError; }
  void SetIgnoreConvertError(bool value) { fIgnoreConvertError = value; }
  // Excludes BlankWhenZero: dates not after 1 January 1601 show empty.
  bool BlankWhenFileTimeIsZero() const { return fBlankWhenFileTimeIsZero; }
  void SetBlankWhenFileTimeIsZero(bool value);
  void SetBlankWhenZero(bool value) override;

  void SetOnBeforeConvert(TOrvConvertEvent handler) { fOnBeforeConvert = std::move(handler); }
  const TOrvConvertEvent& GetOnBeforeConvert() const { return fOnBeforeConvert; }

  // Date operations on the stored date, redisplayed.
  void AddDays(double n);
  void SubtractDays(double n);
  void AddWeeks(double n);
  void SubtractWeeks(double n);
  void AddMonths(int n);
  void SubtractMonths(int n);
  void AddQuarters(double n);
  void SubtractQuarters(double n);
  void AddSemesters(double n);
  void SubtractSemesters(double n);
  void AddYears(double n);
  void SubtractYears(double n);
  void Today();
  int GetDOW();      // Sunday = 1
  int GetISO_DOW();  // Monday = 1
  QString GetShortMonth();
  QString GetLongMonth();
  QString GetShortDOW();
  QString GetLongDOW();
  bool IsLeapYear();

  void Display() override;
  void ConvertText() override;
  void CheckBounds() override;
  bool IsValidChar(QChar) const override { return true; }
  // Whether the text reads as a date under the field's format and year rules (an empty text
  // only where the field shows no date as empty).
  bool CanRead(const QString& text) const;

 protected:
  void DoEnter() override;

 private:
  DateValue ReadText(const QString& text, bool raiseErrors) const;
  void StoreParts();
  void ApplyOperation(const std::function<DateValue(DateValue)>& op);

  DateValue fDate = 0;
  // The date when the field was entered: unreadable text stands for it.
  DateValue fEnterDate = 0;
  std::uint16_t fMonth = 0;
  std::uint16_t fDay = 0;
  TOrvDateFormatType fFormatType = edfShortDate;
  QString fCustomFormat;
  DateValue fBoundLower;
  DateValue fBoundUpper;
  bool fImplyHistoric = false;
  bool fBlankWhenFileTimeIsZero = false;
  TOrvConvertEvent fOnBeforeConvert;
};

}  // namespace numora
