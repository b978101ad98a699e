/*
 * Draws a month as a grid of cells and holds the selected day, two date lists and the rules for
 * colouring each cell. MonthLayoutOf works out the month's first shown day from the selected date.
 * CellDate maps a week row and day column to a date from that first day. Text, background and font
 * colour are then chosen per cell by kind and by date. ComputeGeometry is called before any cell
 * rectangle or hit test is used, because cell sizes follow the widget's current size. Date changes
 * all pass through SetDate, which rearranges the month, repaints and emits OnDateChange. Keys,
 * clicks and hint text feed into that same path.
 */
#include "app/controls/OrvKitCalPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "app/platform/Colors.h"
#include "app/platform/RegionalSettings.h"
#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

namespace {

const QString kWeekNumberHint = QStringLiteral("Week Number");
const QString kDayOfWeekHint = QStringLiteral("Day of Week");
const QString kPrevMonthHint = QStringLiteral("Previous Month");
const QString kNextMonthHint = QStringLiteral("Next Month");

// Date text that never throws: cells next to the calendar's ends have no date.
QString SafeDateText(DateValue date) {
  // Errors are switched off and zero dates are not blanked, so every cell that has a date gets
  // text. Anything still thrown gives an empty string, which HintAt reads as no date.
  try {
    DateOptions o = CurrentDateOptions();
    o.RaiseDateErrors = false;
    o.BlankWhenZero = false;
    return ToQString(DateToText(date, GlobalFormatSettings(), o));
  } catch (const std::exception&) {
    return QString();
  }
}

}  // namespace

// ---- TOrvDateList

void TOrvDateList::Append(DateValue date) {
  // Grown by ten entries at a time, as the list always was.
  if (fDates.size() == fDates.capacity()) fDates.reserve(fDates.size() + 10);
  fDates.push_back(date);
}

// Duplicates are checked by day only, through FindDate, so a second time on the same day is
// refused.
bool TOrvDateList::AppendUnique(DateValue date) {
  if (FindDate(date) >= 0) return false;
  Append(date);
  return true;
}

void TOrvDateList::Insert(int index, DateValue date) {
  // An out-of-range index is clamped, so it inserts at the front or the end.
  index = std::clamp(index, 0, Count());
  fDates.insert(fDates.begin() + index, date);
}

void TOrvDateList::Delete(int index) {
  // An index outside the list is ignored.
  if (index < 0 || index >= Count()) return;
  fDates.erase(fDates.begin() + index);
}

void TOrvDateList::Sort() {
  std::sort(fDates.begin(), fDates.end());
}

int TOrvDateList::FindDate(DateValue date) const {
  for (std::size_t i = 0; i < fDates.size(); ++i)
    if (std::floor(fDates[i]) == std::floor(date)) return static_cast<int>(i);
  return -1;
}

QStringList TOrvDateList::AsDateStrings() const {
  QStringList out;
  for (DateValue d : fDates) out << SafeDateText(d);
  return out;
}

QStringList TOrvDateList::AsDateTimeStrings() const {
  QStringList out;
  for (DateValue d : fDates) {
    // Unlike AsDateStrings this keeps the time part and leaves BlankWhenZero as the current
    // options have it.
    try {
      DateOptions o = CurrentDateOptions();
      o.RaiseDateErrors = false;
      out << ToQString(DateTimeToText(d, GlobalFormatSettings(), o));
    } catch (const std::exception&) {
      out << QString();
    }
  }
  return out;
}

// ---- Month layout

TOrvMonthLayout MonthLayoutOf(DateValue date, bool isoMode) {
  const YMD ymd = DateToYMD(date);
  TOrvMonthLayout l;
  l.MonthStart = YMDToDate(ymd.Year, ymd.Month, 1);
  const int w = isoMode ? ISODayOfWeek(l.MonthStart) : DayOfWeek(l.MonthStart);
  // Example: if the 1st falls on weekday 3, the offset is -2 and the 1st sits in day column 2 of
  // the first week row. On weekday 1 the offset is -7, so the first week row holds only days of
  // the previous month.
  l.DayOffset = w == 1 ? -7 : -(w - 1);
  l.DaysInMonth = DaysInMonth(ymd.Month, ymd.Year);
  // For January the previous month is December of the year before, which has 31 days.
  l.DaysInPrevMonth = ymd.Month == 1 ? 31 : DaysInMonth(ymd.Month - 1, ymd.Year);
  l.FirstShown = l.MonthStart + l.DayOffset;
  return l;
}

// ---- TOrvCalPanel

TOrvCalPanel::TOrvCalPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CalPanel"));
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Only the day is kept; the time part of today is dropped.
  fDate = std::floor(numora::Today());
  Arrange();
  // 7 rows of 22 pixels plus the 4-pixel frame allowance that ComputeGeometry takes off.
  resize(244, 7 * 22 + 4);
}

QSize TOrvCalPanel::sizeHint() const {
  return QSize(244, 7 * 22 + 4);
}

void TOrvCalPanel::SetDate(DateValue value) {
  value = std::floor(value);
  // Called only so that it throws for a date outside the calendar; the result is not used.
  DateToYMD(value);  // refuses a value outside the calendar
  // An unchanged day returns early, so no repaint happens and OnDateChange is not emitted.
  if (value == fDate) return;
  fDate = value;
  Arrange();
  update();
  Q_EMIT OnDateChange();
}

int TOrvCalPanel::Day() const {
  return DateDay(fDate);
}
int TOrvCalPanel::Month() const {
  return DateMonth(fDate);
}
int TOrvCalPanel::Year() const {
  return DateYear(fDate);
}
int TOrvCalPanel::WeekNo() const {
  return WeekOfYear(fDate);
}
int TOrvCalPanel::ISOWeekNo() const {
  return ISOWeek(fDate).Week;
}
int TOrvCalPanel::ISOWeekNoYear() const {
  return ISOWeek(fDate).Year;
}

void TOrvCalPanel::SetDay(int value) {
  const YMD ymd = DateToYMD(fDate);
  // The day is clamped to the month's length; for example, SetDay(31) in April gives the 30th.
  SetDate(YMDToDate(ymd.Year, ymd.Month, std::clamp(value, 1, DaysInMonth(ymd.Month, ymd.Year))));
}

void TOrvCalPanel::SetMonth(int value) {
  const YMD ymd = DateToYMD(fDate);
  value = std::clamp(value, 1, 12);
  // The day is cut to the new month's length; for example, 31 January 2023 with SetMonth(2) gives
  // 28 February.
  SetDate(YMDToDate(ymd.Year, value, std::min(ymd.Day, DaysInMonth(value, ymd.Year))));
}

void TOrvCalPanel::SetYear(int value) {
  const YMD ymd = DateToYMD(fDate);
  // 29 February 2024 with SetYear(2023) gives 28 February 2023.
  SetDate(YMDToDate(value, ymd.Month, std::min(ymd.Day, DaysInMonth(ymd.Month, value))));
}

void TOrvCalPanel::SetWeekNo(int value) {
  // Moves by whole weeks from the current week number, so the weekday stays the same.
  SetDate(fDate + 7.0 * (value - WeekNo()));
}

void TOrvCalPanel::SetISOWeekNo(int value) {
  const ISOWeekNumber w = ISOWeek(fDate);
  // A week beyond the ISO year's 52 or 53 weeks is clamped to the last one; the ISO weekday is
  // kept.
  value = std::clamp(value, 1, ISOWeeksInYear(w.Year));
  SetDate(ISOWeekStart(value, w.Year) + (ISODayOfWeek(fDate) - 1));
}

void TOrvCalPanel::SetISOWeekNoYear(int value) {
  const ISOWeekNumber w = ISOWeek(fDate);
  // Week 53 moved to a year with 52 weeks becomes week 52.
  const int week = std::min(w.Week, ISOWeeksInYear(value));
  SetDate(ISOWeekStart(week, value) + (ISODayOfWeek(fDate) - 1));
}

void TOrvCalPanel::Move(const std::function<DateValue(DateValue)>& step) {
  try {
    // An Error thrown by the step or by SetDate leaves the current date as it was.
    SetDate(step(fDate));
  } catch (const Error&) {
    // Beyond the first or last day of the calendar: stay.
  }
}

void TOrvCalPanel::Today() {
  Move([](DateValue) { return numora::Today(); });
}
void TOrvCalPanel::NextDay() {
  Move([](DateValue d) { return d + 1; });
}
void TOrvCalPanel::PrevDay() {
  Move([](DateValue d) { return d - 1; });
}
void TOrvCalPanel::NextWeek() {
  Move([](DateValue d) { return d + 7; });
}
void TOrvCalPanel::PrevWeek() {
  Move([](DateValue d) { return d - 7; });
}
void TOrvCalPanel::NextMonth() {
  Move([](DateValue d) { return AddMonths(1, d); });
}
void TOrvCalPanel::PrevMonth() {
  Move([](DateValue d) { return AddMonths(-1, d); });
}
void TOrvCalPanel::YearStart() {
  Move([](DateValue d) { return FirstDayOfYear(DateYear(d)); });
}
void TOrvCalPanel::YearEnd() {
  Move([](DateValue d) { return LastDayOfYear(DateYear(d)); });
}

void TOrvCalPanel::SetISOMode(bool value) {
  if (value == fISOMode) return;
  fISOMode = value;
  Arrange();
  update();
}

void TOrvCalPanel::SetHideWeekNos(bool value) {
  if (value == fHideWeekNos) return;
  fHideWeekNos = value;
  // Week numbers only change the column count, so the month layout is unchanged and only the
  // geometry is recomputed.
  ComputeGeometry();
  update();
}

void TOrvCalPanel::SetNoDisplayWeeks(int value) {
  // Six rows always hold a month with its leading week.
  value = std::max(6, value);
  if (value == fNoDisplayWeeks) return;
  fNoDisplayWeeks = value;
  ComputeGeometry();
  update();
}

void TOrvCalPanel::SetWeekEndDays(TOrvDOWSet value) {
  fWeekEndDays = value;
  update();
}
void TOrvCalPanel::SetAlwaysShowCurrent(bool value) {
  fAlwaysShowCurrent = value;
  update();
}
void TOrvCalPanel::SetFrameStyle(TOrvCalFrameStyle value) {
  fFrameStyle = value;
  update();
}
void TOrvCalPanel::SetFrameWidth(int value) {
  // At least one ring is drawn in the simple style.
  fFrameWidth = std::max(1, value);
  update();
}
void TOrvCalPanel::SetColors(const Colors& value) {
  fColors = value;
  update();
}

void TOrvCalPanel::SetSpecialLookup(SpecialLookup lookup) {
  fSpecialLookup = std::move(lookup);
  update();
}

// The description is only filled when the caller passes somewhere to put it.
bool TOrvCalPanel::IsSpecial(DateValue date, QString* description) const {
  if (!fSpecialLookup) return false;
  QString text;
  const bool special = fSpecialLookup(date, text);
  if (description) *description = text;
  return special;
}

void TOrvCalPanel::Arrange() {
  fLayout = MonthLayoutOf(fDate, fISOMode);
}

void TOrvCalPanel::ComputeGeometry() const {
  const int cols = Columns();
  const int w = std::max(0, width() - 4);
  // Example: at width 244 with 8 columns, w = 240, cells are 30 wide and the side margin is (0 +
  // 4) / 2 = 2.
  fCellWidth = w / cols;
  fMarginH = (w % cols + 4) / 2;
  // The heading row counts as one more row; at height 158 with 6 weeks, 154 / 7 gives cells 22
  // high and a top margin of 2.
  fCellHeight = std::max(0, height() - 4) / (fNoDisplayWeeks + 1);
  fMarginV = (height() - fCellHeight * (fNoDisplayWeeks + 1)) / 2;
}

void TOrvCalPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ComputeGeometry();
}

QRect TOrvCalPanel::CellRect(int column, int row) const {
  ComputeGeometry();
  return QRect(fMarginH + column * fCellWidth, fMarginV + row * fCellHeight, fCellWidth,
               fCellHeight);
}

TOrvCalPanel::CellKind TOrvCalPanel::KindOf(int column, int row) const {
  if (row == 0) return CellKind::Heading;
  // With week numbers shown, column 0 holds them and the day columns start at 1.
  if (!fHideWeekNos && column == 0) return CellKind::WeekNo;
  return CellKind::Day;
}

int TOrvCalPanel::DOWOfColumn(int dayColumn) const {
  // Column 0 gives 2 in ISO mode and 1 otherwise; in ISO mode the last column wraps round to 1.
  return fISOMode ? (dayColumn + 1) % 7 + 1 : dayColumn + 1;
}

DateValue TOrvCalPanel::CellDate(int dayColumn, int weekRow) const {
  return fLayout.FirstShown + (weekRow - 1) * 7 + dayColumn;
}

int TOrvCalPanel::WeekNumberOfRow(int weekRow) const {
  DateValue d = CellDate(0, weekRow);
  // The first two rows are numbered by their last day, which lies in the shown month more often
  // than their first day does.
  if (weekRow <= 2) d += 6;
  try {
    return fISOMode ? ISOWeek(d).Week : WeekOfYear(d);
  } catch (const std::exception&) {
    // Rows beyond the calendar's range show 0.
    return 0;
  }
}

QString TOrvCalPanel::CellText(int column, int row) const {
  switch (KindOf(column, row)) {
    case CellKind::Heading: {
      if (!fHideWeekNos && column == 0) return QStringLiteral("WNo");
      const int dow = DOWOfColumn(DayColumnOf(column));
      // The day names are indexed from 0, hence dow - 1.
      return ToQString(GlobalFormatSettings().ShortDayNames[static_cast<std::size_t>(dow - 1)]);
    }
    case CellKind::WeekNo:
      return QString::number(WeekNumberOfRow(row));
    case CellKind::Day:
      break;
  }
  const int dc = DayColumnOf(column);
  if (IsPrevArrow(dc, row)) return QStringLiteral("<<<");
  if (IsNextArrow(dc, row)) return QStringLiteral(">>>");
  try {
    return QString::number(DateDay(CellDate(dc, row)));
  } catch (const std::exception&) {
    return QString();
  }
}

QColor TOrvCalPanel::CellBackground(int column, int row) const {
  const CellKind kind = KindOf(column, row);
  if (kind == CellKind::WeekNo || (kind == CellKind::Heading && !fHideWeekNos && column == 0))
    return ToQColor(fColors.WeekNo);
  const int dc = DayColumnOf(column);
  const bool weekend = (fWeekEndDays & DOWBit(DOWOfColumn(dc))) != 0;
  if (kind == CellKind::Heading) return ToQColor(weekend ? fColors.WeekEnd : fColors.Day);
  const DateValue d = CellDate(dc, row);
  const bool special = IsSpecial(d);
  const bool unavailable = fUnavailable.FindDate(d) >= 0;
  const bool listed = fDateList.FindDate(d) >= 0;
  // The selected colour wins, unless the day is special, unavailable or listed and
  // AlwaysShowCurrent is off.
  if (d == fDate && (fAlwaysShowCurrent || !(special || unavailable || listed)))
    return ToQColor(fColors.Selected);
  // After selection, special beats unavailable, which beats listed; other days get the weekend or
  // the normal colour.
  if (special) return ToQColor(fColors.Special);
  if (unavailable) return ToQColor(fColors.Unavailable);
  if (listed) return ToQColor(fColors.DateList);
  return ToQColor(weekend ? fColors.WeekEnd : fColors.Day);
}

QColor TOrvCalPanel::CellFont(int column, int row) const {
  const CellKind kind = KindOf(column, row);
  if (kind == CellKind::Heading) return ToQColor(fColors.HeadingFont);
  if (kind == CellKind::WeekNo) return ToQColor(fColors.WeekNoFont);
  const int dc = DayColumnOf(column);
  if (IsPrevArrow(dc, row) || IsNextArrow(dc, row)) return ToQColor(fColors.DayFont);
  const DateValue d = CellDate(dc, row);
  const bool special = IsSpecial(d);
  const bool unavailable = fUnavailable.FindDate(d) >= 0;
  const bool listed = fDateList.FindDate(d) >= 0;
  if (d == fDate && (fAlwaysShowCurrent || !(special || unavailable || listed)))
    return ToQColor(fColors.SelFont);
  // Days outside the shown month get the other-month font before the special, unavailable and
  // listed fonts are checked.
  const int day = static_cast<int>(d - fLayout.MonthStart) + 1;
  if (day < 1 || day > fLayout.DaysInMonth) return ToQColor(fColors.OtherMonth);
  if (special) return ToQColor(fColors.SpecialFont);
  if (unavailable) return ToQColor(fColors.UnavailableFont);
  if (listed) return ToQColor(fColors.DateListFont);
  return ToQColor(fColors.DayFont);
}

void TOrvCalPanel::DrawFrame(QPainter& p) {
  const QRect r = rect();
  // A disabled panel gets one shadow line whatever the frame style.
  if (!isEnabled()) {
    p.setPen(ToQColor(clBtnShadow));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    return;
  }
  const QColor frame = ToQColor(hasFocus() ? fColors.FrameFocused : fColors.Frame);
  switch (fFrameStyle) {
    case ecfsNone:
      break;
    case ecfsNormal:
      p.setPen(ToQColor(clBtnHighlight));
      p.drawRect(r.adjusted(1, 1, -1, -1));
      p.setPen(ToQColor(clBtnShadow));
      p.drawRect(r.adjusted(0, 0, -2, -2));
      p.setPen(frame);
      p.drawRect(r.adjusted(1, 1, -3, -3));
      break;
    case ecfsSimple:
      for (int i = 0; i < fFrameWidth; ++i) {
        // Each ring inward is drawn 10% lighter than the one outside it.
        p.setPen(frame.lighter(110 + 10 * i));
        p.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
      }
      break;
  }
}

void TOrvCalPanel::paintEvent(QPaintEvent*) {
  ComputeGeometry();
  QPainter p(this);
  // The panel is marked opaque, so the margins around the grid must be painted here or would show
  // stale pixels.
  p.fillRect(rect(), ToQColor(fColors.Day));
  const int cols = Columns();
  for (int row = 0; row <= fNoDisplayWeeks; ++row) {
    for (int col = 0; col < cols; ++col) {
      const QRect cell = CellRect(col, row);
      p.fillRect(cell, CellBackground(col, row));
      p.setPen(CellFont(col, row));
      p.drawText(cell, Qt::AlignCenter, CellText(col, row));
    }
  }
  // Separator lines are drawn after the cells so that no fill covers them; the frame is drawn last
  // of all.
  if (!fHideWeekNos) {
    p.setPen(ToQColor(fColors.Line));
    const QRect heading = CellRect(0, 0);
    const int right = fMarginH + cols * fCellWidth - 1;
    const int bottom = fMarginV + (fNoDisplayWeeks + 1) * fCellHeight - 1;
    p.drawLine(heading.right(), heading.top(), heading.right(), bottom);
    p.drawLine(heading.left(), heading.bottom(), right, heading.bottom());
  }
  DrawFrame(p);
}

void TOrvCalPanel::keyPressEvent(QKeyEvent* event) {
  // Only unmodified arrow keys move the date, keypad arrows included; anything else goes to
  // QWidget.
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Left:
        PrevDay();
        return;
      case Qt::Key_Right:
        NextDay();
        return;
      case Qt::Key_Up:
        PrevWeek();
        return;
      case Qt::Key_Down:
        NextWeek();
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

bool TOrvCalPanel::CellAt(const QPoint& pos, int& column, int& row) const {
  ComputeGeometry();
  // A panel too small to hold cells has no cell under any point.
  if (fCellWidth <= 0 || fCellHeight <= 0) return false;
  const int x = pos.x() - fMarginH;
  const int y = pos.y() - fMarginV;
  if (x < 0 || y < 0) return false;
  column = x / fCellWidth;
  row = y / fCellHeight;
  // Points in the right or bottom margin fall outside the grid.
  return column < Columns() && row <= fNoDisplayWeeks;
}

QString TOrvCalPanel::HintAt(const QPoint& pos, DateValue* date) const {
  int col = 0;
  int row = 0;
  if (!CellAt(pos, col, row)) return QString();
  const CellKind kind = KindOf(col, row);
  // The week-number column, its heading and the day-name headings return fixed hints that the
  // click handlers check for.
  if (kind != CellKind::Day) return (!fHideWeekNos && col == 0) ? kWeekNumberHint : kDayOfWeekHint;
  const int dc = DayColumnOf(col);
  if (IsPrevArrow(dc, row)) return kPrevMonthHint;
  if (IsNextArrow(dc, row)) return kNextMonthHint;
  const DateValue d = CellDate(dc, row);
  QString hint = SafeDateText(d);
  // A cell with no date text leaves date untouched and returns empty, so clicks on it do nothing.
  if (hint.isEmpty()) return hint;
  if (date) *date = d;
  QString description;
  if (IsSpecial(d, &description))
    hint += (fUseHTMLinHints ? QStringLiteral("<br>") : QStringLiteral("\n")) + description;
  return hint;
}

void TOrvCalPanel::UpdateHint(const QString& hint) {
  if (hint == fLastHint) return;
  fLastHint = hint;
  // Hides the visible tooltip so the new text appears rather than the old one staying up.
  QToolTip::hideText();
  setToolTip(hint);
}

void TOrvCalPanel::mouseMoveEvent(QMouseEvent* event) {
  DateValue d = 0;
  const QString hint = HintAt(event->position().toPoint(), &d);
  fLastHintDate = d;
  UpdateHint(hint);
  QWidget::mouseMoveEvent(event);
}

void TOrvCalPanel::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  // A press without a move before it (touch, synthetic clicks) still acts on its own cell.
  DateValue d = 0;
  const QString hint = HintAt(pos, &d);
  fLastHintDate = d;
  UpdateHint(hint);
  int col = 0;
  int row = 0;
  if (event->modifiers() & Qt::ControlModifier) {
    // Ctrl+click toggles a day in the date list without moving the selection; unavailable days
    // cannot be listed.
    if (CellAt(pos, col, row) && KindOf(col, row) == CellKind::Day) {
      const DateValue cell = CellDate(DayColumnOf(col), row);
      if (fUnavailable.FindDate(cell) < 0) {
        const int at = fDateList.FindDate(cell);
        if (at >= 0)
          fDateList.Delete(at);
        else
          fDateList.Append(cell);
        update();
      }
    }
    return;
  }
  // The action is chosen from the hint just computed for this press, so arrows, headings and dates
  // are told apart by their hint text.
  if (fLastHint == kPrevMonthHint)
    PrevMonth();
  else if (fLastHint == kNextMonthHint)
    NextMonth();
  else if (fLastHint.isEmpty() || fLastHint == kWeekNumberHint || fLastHint == kDayOfWeekHint)
    return;
  else
    Move([d](DateValue) { return d; });
}

void TOrvCalPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QString hint = HintAt(event->position().toPoint());
  // A double click on an arrow is two month steps, not a choice.
  if (hint == kPrevMonthHint || hint == kNextMonthHint) {
    mousePressEvent(event);
    return;
  }
  // The press of a Ctrl double click has already toggled the day, so calling it again would undo
  // that toggle.
  if (event->modifiers() & Qt::ControlModifier) return;
  mousePressEvent(event);
  // Only a double click on a date emits OnDblClick; headings, week numbers and empty cells do not.
  if (!hint.isEmpty() && hint != kWeekNumberHint && hint != kDayOfWeekHint) Q_EMIT OnDblClick();
}

void TOrvCalPanel::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The frame colour follows focus, so gaining or losing focus repaints.
  update();
}

void TOrvCalPanel::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TOrvCalPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
}

}  // namespace numora
