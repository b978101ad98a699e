/*
 * Builds a date field from an inner date edit and a calendar button, which the panel lays out side
 * by side and whose change, enter, exit and null signals it forwards. Keys and characters typed
 * into the value part go to ValueKeyDown and RefusesTyping before the date edit sees them. The
 * button, Alt+Down or DoPopup all run CalBtnClick. CalBtnClick disables both parts, runs the popup
 * hook or a dialog, then the end hook. The dialog is either the attached calendar component or a
 * plain calendar dialog. The field registers as a client of that component so that it hears of
 * glyph changes and destruction. SetupPageDateEdit applies the settings the calculation pages
 * share and adds an exit check that refuses unreadable dates.
 */
#include "app/controls/OrvKitCalEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "app/controls/OrvKitExprExitCheck.h"
#include "app/platform/RegionalSettings.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/dates/TwoDigitYears.h"

namespace numora {

namespace {
// Width of the button strip at the right edge; LayoutParts gives the value part everything left of
// it.
constexpr int kBtnWidth = 21;

// The built-in "CALGLYFX" picture: a small calendar sheet.
QPixmap CalendarGlyph() {
  // Drawn at runtime, not loaded; Glyph builds it once into a function-local static.
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(64, 64, 64));
  p.setBrush(Qt::white);
  p.drawRect(1, 2, 13, 12);
  p.fillRect(2, 3, 12, 3, QColor(192, 0, 0));
  p.setPen(QColor(96, 96, 96));
  for (int y = 8; y <= 12; y += 2)
    for (int x = 3; x <= 12; x += 3) p.drawPoint(x, y);
  p.setPen(QColor(64, 64, 64));
  p.drawLine(4, 1, 4, 3);
  p.drawLine(11, 1, 11, 3);
  return pm;
}

// Restores a calendar component's title on every path.
class TitleSwap {
 public:
  // Saves the current title before replacing it, so the destructor restores it even when Execute
  // throws or returns early.
  TitleSwap(TOrvCalendar& c, const QString& title) : fCal(c), fSaved(c.Title()) {
    c.SetTitle(title);
  }
  ~TitleSwap() { fCal.SetTitle(fSaved); }
  TitleSwap(const TitleSwap&) = delete;
  TitleSwap& operator=(const TitleSwap&) = delete;

 private:
  TOrvCalendar& fCal;
  QString fSaved;
};
}  // namespace

// Worked example with a field at (100,700), 120x21, on a 1024x768 screen: below it, top = 721, but
// 721 + 272 passes 768, so top = 721 - (21 + 272) = 428. The dialog's bottom then meets the
// field's top at 700. The left edge stays at 100 because 100 + 202 fits.
QPoint CalendarDropPosition(const QRect& field, const QRect& screen) {
  int left = field.x();
  int top = field.y() + field.height();
  if (screen.y() + screen.height() < top + kCalDropHeight) top -= field.height() + kCalDropHeight;
  if (screen.x() + screen.width() < left + kCalDropWidth)
    left = screen.x() + screen.width() - kCalDropWidth;
  return QPoint(left, top);
}

// The value part: the calendar edit sees keys and characters first.
class TOrvCalValuePart final : public TOrvDateEdit {
 public:
  explicit TOrvCalValuePart(TOrvCalEdit* owner) : TOrvDateEdit(owner), fOwner(owner) {}

 protected:
  // Returning true marks the key as consumed, so the date edit never sees keys the owner handled.
  bool HandleKeyDown(QKeyEvent* event) override {
    if (fOwner->ValueKeyDown(event)) return true;
    return TOrvDateEdit::HandleKeyDown(event);
  }
  // The character is passed by reference, so an OnKeyPress handler can change it before the date
  // edit inserts it.
  bool HandleChar(QKeyEvent* event, QChar& c) override {
    if (fOwner->RefusesTyping(c)) return true;
    return TOrvDateEdit::HandleChar(event, c);
  }

 private:
  TOrvCalEdit* fOwner;
};

TOrvCalEdit::TOrvCalEdit(QWidget* parent)
    : TOrvCustomBtnPanel(parent),
      fValueEdit(new TOrvCalValuePart(this)),
      fCalBtn(new TOrvSpeedBtn(this)) {
  fValueEdit->setObjectName(QStringLiteral("ValueEdit"));
  fValueEdit->SetAlignment(Qt::AlignLeft);
  fCalBtn->setObjectName(QStringLiteral("CalBtn"));
  fCalBtn->setAccessibleName(QStringLiteral("Calendar"));
  // The button never takes focus, so clicking it leaves the caret in the date text.
  fCalBtn->setFocusPolicy(Qt::NoFocus);
  fCalBtn->setIconSize(QSize(16, 16));
  // The panel takes no focus itself; focus given to it is passed to the value part.
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(fValueEdit);

  connect(fCalBtn, &QAbstractButton::clicked, this, [this] { CalBtnClick(); });
  connect(fValueEdit, &TOrvBaseEdit::OnChange, this, &TOrvCalEdit::OnChange);
  connect(fValueEdit, &TOrvCustomStartEdit::OnEnter, this, &TOrvCalEdit::OnEnter);
  connect(fValueEdit, &TOrvCustomStartEdit::OnExit, this, &TOrvCalEdit::OnExit);
  connect(fValueEdit, &TOrvCustomEdit::OnNull, this, &TOrvCalEdit::OnNull);
  connect(this, &TOrvCustomBtnPanel::OnColorSetChange, this, [this] { UpdateButtonState(); });
  // Unreadable text on leaving keeps the field without a message box.
  fValueEdit->SetOnConvertError([this](QObject*, const QString& text) {
    if (fOnConvertError) fOnConvertError(this, text);
  });
  // Called after every forwarding connection above is made.
  ConnectInnerEdit();

  resize(100, 21);
  // Sets the built-in glyph now; SetCalendarControl changes it later.
  ApplyGlyph();
  UpdateButtonState();
  LayoutParts();
}

TOrvCalEdit::~TOrvCalEdit() {
  // Deregisters so the calendar component does not call back into a destroyed edit.
  if (fCalendar) fCalendar->RemoveClient(this);
}

TOrvCustomEdit* TOrvCalEdit::InnerEdit() const {
  return fValueEdit;
}

QSize TOrvCalEdit::sizeHint() const {
  return QSize(100, fValueEdit->sizeHint().height());
}

void TOrvCalEdit::SetCalendarControl(TOrvCalendar* calendar) {
  // Setting the same component again does nothing, so the client is never registered twice.
  if (calendar == fCalendar) return;
  if (fCalendar) fCalendar->RemoveClient(this);
  fCalendar = calendar;
  if (fCalendar) {
    fCalendar->AddClient(this);
    // Looks up the component's conversion hook on every conversion, so a hook set on it later is
    // still used.
    fValueEdit->SetOnBeforeConvert([this](QObject* sender, QString& text) {
      if (fCalendar && fCalendar->GetOnCalEditConvert())
        fCalendar->GetOnCalEditConvert()(sender, text);
    });
  } else {
    // With no component, text is converted without any extra hook.
    fValueEdit->SetOnBeforeConvert({});
  }
  ApplyGlyph();
}

void TOrvCalEdit::CalendarGlyphChanged() {
  ApplyGlyph();
}

// Called by the component itself as it goes, so the pointer is only cleared and RemoveClient is
// not called back on it.
void TOrvCalEdit::CalendarDestroyed() {
  fCalendar = nullptr;
  fValueEdit->SetOnBeforeConvert({});
  ApplyGlyph();
}

QIcon TOrvCalEdit::Glyph() const {
  if (fCalendar && fCalendar->CanUseGlyph()) {
    // The first of the square images the bitmap holds side by side.
    const QPixmap pm = fCalendar->CalEditGlyph();
    const int side = pm.height();
    // A strip of 32x16 gives its left 16x16 square; a plain 16x16 or an empty pixmap is used as it
    // is.
    return QIcon(side > 0 && pm.width() >= 2 * side ? pm.copy(0, 0, side, side) : pm);
  }
  static const QPixmap kGlyph = CalendarGlyph();
  return QIcon(kGlyph);
}

void TOrvCalEdit::ApplyGlyph() {
  fCalBtn->setIcon(Glyph());
}

void TOrvCalEdit::SetReadOnly(bool value) {
  fValueEdit->SetReadOnly(value);
  UpdateButtonState();
}

void TOrvCalEdit::SetTabStop(bool value) {
  fTabStop = value;
  fValueEdit->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TOrvCalEdit::SetAutoSize(bool value) {
  fAutoSize = value;
  LayoutParts();
}

void TOrvCalEdit::UpdateButtonState() {
  // The button only works while no dialog is open and the value part is enabled and writable.
  fCalBtn->setEnabled(!fInPopup && fValueEdit->isEnabled() && !fValueEdit->ReadOnly());
  const TOrvCompleteColorSet* cs = ColorSetInForce();
  // With no colour set in force the button is drawn flat.
  fCalBtn->SetFlat(cs ? cs->FlatBtns() : true);
}

void TOrvCalEdit::LayoutParts() {
  if (fAutoSize) {
    // Auto size keeps the height at least 21 pixels, or the font height plus 6 when that is
    // taller.
    const int h = std::max(21, fValueEdit->fontMetrics().height() + 6);
    if (h != height()) resize(width(), h);
  }
  // std::max(0, ...) keeps the rectangles valid when the panel is narrower than the button.
  fValueEdit->setGeometry(0, 0, std::max(0, width() - kBtnWidth), height());
  fCalBtn->setGeometry(std::max(0, width() - kBtnWidth), 0, kBtnWidth, height());
}

void TOrvCalEdit::resizeEvent(QResizeEvent* event) {
  TOrvCustomBtnPanel::resizeEvent(event);
  LayoutParts();
}

void TOrvCalEdit::changeEvent(QEvent* event) {
  TOrvCustomBtnPanel::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) UpdateButtonState();
  if (event->type() == QEvent::FontChange) LayoutParts();
}

bool TOrvCalEdit::ValueKeyDown(QKeyEvent* event) {
  // A read-only field hands every key straight to the date edit, so the popup shortcut is off too.
  if (fValueEdit->ReadOnly()) return false;
  int key = event->key();
  if (fOnKeyDown) {
    fOnKeyDown(this, key, event->modifiers());
    // A handler that sets key to 0 swallows the key.
    if (key == 0) return true;
  }
  if (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
    CalBtnClick();
    return true;
  }
  return false;
}

bool TOrvCalEdit::RefusesTyping(QChar& c) {
  if (fOnKeyPress) {
    fOnKeyPress(this, c);
    if (c.isNull()) return true;
  }
  // With the editor disabled, characters from code 32 up are refused, while control characters
  // below 32 still reach the edit.
  return !fEditorEnabled && c.unicode() >= 32;
}

void TOrvCalEdit::DoPopup() {
  fValueEdit->setFocus(Qt::OtherFocusReason);
  CalBtnClick();
}

bool TOrvCalEdit::RunDialog(DateValue& date) {
  if (fCalCenter) {
    if (!fCalendar) return RunPlainCalendarDialog(fCalTitle, date, true);
    TitleSwap title(*fCalendar, fCalTitle);
    // A zero or negative date, i.e. an empty field, makes the centred dialog open on today.
    fCalendar->SetAsDateTime(date < 1 ? numora::Today() : date);
    if (!fCalendar->Execute()) return false;
    date = fCalendar->AsDateTime();
    return true;
  }
  const QRect field(mapToGlobal(QPoint(0, 0)), size());
  const QScreen* s = screen();
  // If the field has no screen, a 1024x768 screen at the origin is assumed.
  const QPoint at = CalendarDropPosition(field, s ? s->geometry() : QRect(0, 0, 1024, 768));
  if (!fCalendar) return RunPlainCalendarDialog(fCalTitle, date, false, at);
  TitleSwap title(*fCalendar, fCalTitle);
  // The drop-down form passes the field's date on unchanged, zero included.
  fCalendar->SetAsDateTime(date);
  if (!fCalendar->ExecutePos(at.x(), at.y())) return false;
  date = fCalendar->AsDateTime();
  return true;
}

void TOrvCalEdit::CalBtnClick() {
  // Read-only fields and a dialog already open return at once, so the popup never runs twice at
  // the same time.
  if (fValueEdit->ReadOnly() || fInPopup) return;
  Q_EMIT OnCalClick();
  DateValue d = AsDateTime();
  // The start hook can change the date the dialog opens on.
  if (fOnStartPopup) fOnStartPopup(this, d);
  fPopupCancelled = false;
  {
    // Both parts stay disabled while the dialog is open, and come back on every path.
    struct Reenable {
      TOrvCalEdit* e;
      ~Reenable() {
        e->fInPopup = false;
        e->fValueEdit->setEnabled(true);
        e->UpdateButtonState();
      }
    } reenable{this};
    fInPopup = true;
    fCalBtn->setEnabled(false);
    fValueEdit->setEnabled(false);
    // A popup hook replaces the dialog entirely: its date is always written back and the popup
    // never counts as cancelled.
    if (fOnPopupCalendar) {
      fOnPopupCalendar(this, d);
      SetAsDateTime(d);
    } else if (RunDialog(d)) {
      SetAsDateTime(d);
    } else {
      fPopupCancelled = true;
    }
  }
  // The end hook runs after the parts are enabled again, even after a cancel, and gets the field's
  // current value rather than the dialog's.
  if (fOnEndPopup) {
    d = AsDateTime();
    fOnEndPopup(this, d);
    SetAsDateTime(d);
  }
  Q_EMIT OnCalClickEnd();
  // Focus goes back to the value part even when the dialog was cancelled.
  fValueEdit->setFocus(Qt::OtherFocusReason);
}

void SetupPageDateEdit(TOrvCalEdit* edit) {
  edit->SetAlignment(Qt::AlignHCenter);
  edit->SetYearDigitType(edyCutOff);
  edit->SetYearCutOff(kSlidingCutOff);
  edit->SetNullStr(QString::fromUtf16(kDefaultNullStr));
  edit->SetAllowKbdNull(false);
  edit->SetCalendarControl(&OrvCalendar1());
  // Text that is not a date is refused with its message and the date from before is kept:
  // nothing may count from day 0 because a field could not be read.
  TOrvDateEdit* value = edit->ValueEdit();
  // Reads and writes the edit's date through Extended so that the generic exit check can restore
  // the earlier value.
  new TOrvExprExitCheck(
      value, [value] { return static_cast<Extended>(value->Date()); },
      [value](Extended date) { value->SetDate(static_cast<DateValue>(date)); },
      [value](const String& text, String& error) -> Extended {
        // Only the error text matters here; the returned 0 is never taken as the date.
        if (!value->CanRead(ToQString(text))) error = u"Invalid Date - " + text;
        return 0;
      });
}

// Lines are joined with <br>, so the hint is shown as HTML.
QString PageDateHint(const QString& firstLine) {
  return firstLine + QStringLiteral(
                         "<br>Click Calendar button for dialog input.<br>+0 for Today, +1 for "
                         "Tomorrow, -1 for Yesterday, etc.<br>If you omit month and/or year, "
                         "current values assumed.");
}

}  // namespace numora
