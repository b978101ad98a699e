#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/Types.h"
#include "core/settings/OrvKitColors.h"

namespace numora {

// Weekdays counted from Sunday = 1 to Saturday = 7, as a bit set (bit n for day n).
using TOrvDOWSet = unsigned;
constexpr TOrvDOWSet DOWBit(int dow) {
  return 1u << dow;
}
inline constexpr TOrvDOWSet kDefaultWeekEnd = DOWBit(1) | DOWBit(7);

// A growable list of dates.
class TOrvDateList {
 public:
  int Count() const { return static_cast<int>(fDates.size()); }
  DateValue At(int index) const { return fDates.at(static_cast<std::size_t>(index)); }
  void Append(DateValue date);
  // Appends only when no entry falls on the same day; answers whether it appended.
  bool AppendUnique(DateValue date);
  void Insert(int index, DateValue date);
  void Delete(int index);
  void Clear() { fDates.clear(); }
  void Sort();
  // Index of the first entry on the same day, -1 when none.
  int FindDate(DateValue date) const;
  QStringList AsDateStrings() const;
  QStringList AsDateTimeStrings() const;

 private:
  std::vector<DateValue> fDates;
};

// Where the days of a month fall in a grid of week rows.
struct TOrvMonthLayout {
  DateValue MonthStart = 0;  // day 1
  int DayOffset = 0;         // cell k (from 1) holds day k + DayOffset
  int DaysInMonth = 0;
  int DaysInPrevMonth = 0;
  DateValue FirstShown = 0;  // the top-left day cell
};
// The first row always starts with at least one day of the previous month.
TOrvMonthLayout MonthLayoutOf(DateValue date, bool isoMode);

enum TOrvCalFrameStyle { ecfsNone, ecfsNormal, ecfsSimple };

// The month grid: a heading row of day names, optional week numbers, and NoDisplayWeeks rows
// of days with "<<<" and ">>>" cells for the neighbouring months.
class TOrvCalPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TOrvCalPanel(QWidget* parent = nullptr);

  DateValue Date() const { return fDate; }
  void SetDate(DateValue value);
  int Day() const;
  void SetDay(int value);
  int Month() const;
  void SetMonth(int value);
  int Year() const;
  void SetYear(int value);
  int WeekNo() const;
  void SetWeekNo(int value);
  int ISOWeekNo() const;
  void SetISOWeekNo(int value);
  int ISOWeekNoYear() const;
  void SetISOWeekNoYear(int value);

  void Today();
  void NextDay();
  void PrevDay();
  void NextWeek();
  void PrevWeek();
  void NextMonth();
  void PrevMonth();
  void YearStart();
  void YearEnd();

  bool ISOMode() const { return fISOMode; }
  void SetISOMode(bool value);
  bool HideWeekNos() const { return fHideWeekNos; }
  void SetHideWeekNos(bool value);
  int NoDisplayWeeks() const { return fNoDisplayWeeks; }
  void SetNoDisplayWeeks(int value);
  TOrvDOWSet WeekEndDays() const { return fWeekEndDays; }
  void SetWeekEndDays(TOrvDOWSet value);
  bool AlwaysShowCurrent() const { return fAlwaysShowCurrent; }
  void SetAlwaysShowCurrent(bool value);
  TOrvCalFrameStyle FrameStyle() const { return fFrameStyle; }
  void SetFrameStyle(TOrvCalFrameStyle value);
  int FrameWidth() const { return fFrameWidth; }
  void SetFrameWidth(int value);
  bool UseHTMLinHints() const { return fUseHTMLinHints; }
  void SetUseHTMLinHints(bool value) { fUseHTMLinHints = value; }

  // The grid's colours; a repaint follows every change through Colors().
  struct Colors {
    TColor Frame = clWindowFrame;
    TColor FrameFocused = clHighlight;
    TColor Day = clWindow;
    TColor DayFont = clWindowText;
    TColor WeekEnd = clInfoBk;
    TColor WeekNo = RGBColor(240, 255, 255);
    TColor WeekNoFont = clWindowText;
    TColor HeadingFont = clWindowText;
    TColor Selected = clHighlight;
    TColor SelFont = clHighlightText;
    // Grey text: the inactive-caption text colour maps to white here and hid these days.
    TColor OtherMonth = clGrayText;
    TColor Special = RGBColor(0, 128, 128);
    TColor SpecialFont = clBlack;
    TColor DateList = clAqua;
    TColor DateListFont = clBlack;
    TColor Unavailable = clInactiveBorder;
    TColor UnavailableFont = clInactiveCaption;
    TColor Line = clWindowText;
    bool operator==(const Colors&) const = default;
  };
  const Colors& GetColors() const { return fColors; }
  void SetColors(const Colors& value);

  TOrvDateList& DateList() { return fDateList; }
  TOrvDateList& UnavailableList() { return fUnavailable; }
  // Special days: the description per day (the program configures none).
  using SpecialLookup = std::function<bool(DateValue date, QString& description)>;
  void SetSpecialLookup(SpecialLookup lookup);
  bool IsSpecial(DateValue date, QString* description = nullptr) const;

  const TOrvMonthLayout& Layout() const { return fLayout; }
  int CellWidth() const { return ComputeGeometry(), fCellWidth; }
  int CellHeight() const { return ComputeGeometry(), fCellHeight; }
  int MarginH() const { return ComputeGeometry(), fMarginH; }
  int MarginV() const { return ComputeGeometry(), fMarginV; }
  int Columns() const { return fHideWeekNos ? 7 : 8; }
  // Cell rectangle of a grid column (0 = the week numbers when shown) and row (0 = heading).
  QRect CellRect(int column, int row) const;
  // The date of the day cell in a day column (0..6) and week row (1..NoDisplayWeeks).
  DateValue CellDate(int dayColumn, int weekRow) const;
  // The text of each cell as drawn.
  QString CellText(int column, int row) const;
  // The colours a cell is drawn in.
  QColor CellBackground(int column, int row) const;
  QColor CellFont(int column, int row) const;
  int WeekNumberOfRow(int weekRow) const;
  // The hint for a point in the grid; selects date when the point is on a plain day cell.
  QString HintAt(const QPoint& pos, DateValue* date = nullptr) const;
  QString LastHint() const { return fLastHint; }

  QSize sizeHint() const override;

 Q_SIGNALS:
  void OnDateChange();
  void OnDblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum class CellKind { Heading, WeekNo, Day };
  CellKind KindOf(int column, int row) const;
  int DayColumnOf(int column) const { return fHideWeekNos ? column : column - 1; }
  // The weekday (Sunday = 1) shown in a day column.
  int DOWOfColumn(int dayColumn) const;
  bool IsPrevArrow(int dayColumn, int weekRow) const { return dayColumn == 0 && weekRow == 1; }
  bool IsNextArrow(int dayColumn, int weekRow) const {
    return dayColumn == 6 && weekRow == fNoDisplayWeeks;
  }
  bool CellAt(const QPoint& pos, int& column, int& row) const;
  void Arrange();
  // From the current size, so a hidden grid that was resized measures right too.
  void ComputeGeometry() const;
  // Runs a move; a date outside the calendar's range leaves the grid as it is.
  void Move(const std::function<DateValue(DateValue)>& step);
  void UpdateHint(const QString& hint);
  void DrawFrame(QPainter& p);

  DateValue fDate = 0;
  TOrvMonthLayout fLayout;
  bool fISOMode = false;
  bool fHideWeekNos = false;
  int fNoDisplayWeeks = 6;
  TOrvDOWSet fWeekEndDays = kDefaultWeekEnd;
  bool fAlwaysShowCurrent = true;
  TOrvCalFrameStyle fFrameStyle = ecfsNormal;
  int fFrameWidth = 1;
  bool fUseHTMLinHints = false;
  Colors fColors;
  mutable int fCellWidth = 30;
  mutable int fCellHeight = 22;
  mutable int fMarginH = 2;
  mutable int fMarginV = 2;
  QString fLastHint;
  DateValue fLastHintDate = 0;
  TOrvDateList fDateList;
  TOrvDateList fUnavailable;
  SpecialLookup fSpecialLookup;
};

}  // namespace numora
