/*
 * A line edit that colours itself from a colour set, and a subclass that adds a null state and
 * rules for writing text. The colour set is either the field's own or the one a linked UI
 * controller shares. Colour-set callbacks, controller notices, hovering, enabling and font changes
 * all lead to UpdateColorSet. It builds a control state, asks the set in force for colours, and
 * writes them into the palette, font, frame and text margins; paintEvent then draws a flat frame
 * in the frame colour it stored. BeginUpdate/EndUpdate hold recolouring back, and fApplying stops
 * UpdateColorSet's own palette and font writes from running it again. fNull holds the null state,
 * and SetText and Display decide whether the window shows blank, the null string or the text.
 */
#include "app/controls/OrvKitEdit.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>

#include "app/platform/Colors.h"

namespace numora {

// ---- TOrvCustomStartEdit: colours and the UI-control link

TOrvCustomStartEdit::TOrvCustomStartEdit(QWidget* parent) : QLineEdit(parent) {
  // The user's font is kept apart, so styles that a colour state asks for are added on top of it
  // and go away again when the state no longer asks for them.
  fBaseFont = font();
  // A change to the own set emits OnColorSetChange and recolours; a flat-only change just redraws.
  fColorSet.SetOnChange([this](TOrvColorSet&) { OwnColorSetChanged(); });
  fColorSet.SetOnFlatChange([this](TOrvColorSet&) { Redraw(); });
  // The default width is 81 pixels, with the height the line edit asks for.
  resize(81, sizeHint().height());
  // No controller is linked yet, so these first colours come from the own set.
  UpdateColorSet();
}

// Clears the handlers that capture this, so the colour set cannot call back into the widget while
// its members are torn down.
TOrvCustomStartEdit::~TOrvCustomStartEdit() {
  fColorSet.SetOnChange(nullptr);
  fColorSet.SetOnFlatChange(nullptr);
}

const TOrvCompleteColorSet& TOrvCustomStartEdit::ColorSetInForce() const {
  // UsesUICtrl needs both a linked controller and the eutColorSet group in fUIUsage.
  if (UsesUICtrl(eutColorSet)) return UICtrl()->ColorSet();
  return fColorSet;
}

void TOrvCustomStartEdit::SetUICtrl(TOrvUICtrl* ctrl) {
  // Linking the controller that is already linked does nothing.
  if (ctrl == UICtrl()) return;
  fLink.SetUICtrl(ctrl);
  // Subclasses refresh their tab stop and display under the new settings before the colours are
  // read again.
  UISettingsChanged();
  UpdateColorSet();
}

void TOrvCustomStartEdit::SetUIUsage(TOrvUIUsageTypes usage) {
  if (usage == fUIUsage) return;
  fUIUsage = usage;
  UISettingsChanged();
  UpdateColorSet();
}

void TOrvCustomStartEdit::SetNullStr(const QString& value) {
  if (value == fNullStr) return;
  fNullStr = value;
  UISettingsChanged();
}

void TOrvCustomStartEdit::SetAutoSize(bool value) {
  fAutoSize = value;
  // AutoSize and MultiLine exclude each other: turning one on clears the other, and turning one
  // off leaves the other as it is.
  if (value) fMultiLine = false;
}

void TOrvCustomStartEdit::SetMultiLine(bool value) {
  fMultiLine = value;
  if (value) fAutoSize = false;
}

void TOrvCustomStartEdit::SetOnSpecialColor(TOrvSpecialColorEvent handler) {
  fOnSpecialColor = std::move(handler);
  UpdateColorSet();
}

void TOrvCustomStartEdit::SetPopupMenu(QMenu* menu, bool autoPopup) {
  fPopupMenu = menu;
  fAutoPopup = autoPopup;
  // The menu and its auto flag decide the escPopup and escAutoPopup special colours, so the field
  // recolours.
  UpdateColorSet();
}

void TOrvCustomStartEdit::EndUpdate() {
  // Calls nest, and only the outermost EndUpdate recolours: Begin, Begin, End leaves the count at
  // 1 with no recolour, and the next End brings it to 0 and recolours. An EndUpdate without a
  // matching BeginUpdate is ignored.
  if (fUpdating > 0 && --fUpdating == 0) UpdateColorSet();
}

bool TOrvCustomStartEdit::SpecialInForce() const {
  switch (ColorSetInForce().SpecialColorType()) {
    case escNone:
      return false;
    case escEvent: {
      bool use = false;
      // Without a handler the answer stays false; the handler takes a non-const sender, hence the
      // cast.
      if (fOnSpecialColor) fOnSpecialColor(const_cast<TOrvCustomStartEdit*>(this), use);
      return use;
    }
    case escPopup:
      return fPopupMenu != nullptr;
    case escAutoPopup:
      return fPopupMenu != nullptr && fAutoPopup;
  }
  return false;
}

void TOrvCustomStartEdit::UpdateColorSet() {
  // Does nothing while updates are held back, or while an apply is already running and setPalette
  // or setFont cause change events.
  if (fUpdating > 0 || fApplying) return;
  const TOrvCompleteColorSet& set = ColorSetInForce();
  TOrvControlState state;
  state.Enabled = isEnabled();
  state.ReadOnly = fReadOnly;
  state.Focused = fFocused;
  state.Hot = fMouseOver;
  state.Special = SpecialInForce();

  TOrvColorState start;
  const TColor rw = state.Special ? set.RWSpecialColor() : set.RWColor();
  // With clNone as the read-write colour, the parent's background becomes the starting colour so
  // the field blends in; without a parent the start stays at its default.
  if (rw == clNone && parentWidget()) {
    const QColor pc = parentWidget()->palette().color(parentWidget()->backgroundRole());
    start.Color = RGBColor(pc.red(), pc.green(), pc.blue());
  }
  // Numeric edits also pass the sign, so their colours can depend on it.
  fApplied = UsesNumericColors() ? set.GetNumericColorStates(state, fSign, start)
                                 : set.GetColorStates(state, start);
  fAppliedFrame = set.GetFrameColor(state);

  fApplying = true;
  QPalette pal = palette();
  const QColor background = ToQColor(fApplied.Color);
  const QColor text = TextColorOn(fApplied.FontColor, background);
  // The background goes into all three groups, so a disabled field also shows the set's colour.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, background);
    pal.setColor(group, QPalette::Window, background);
  }
  // A disabled field keeps the platform's dimmed text.
  if (state.Enabled) {
    for (auto group : {QPalette::Active, QPalette::Inactive})
      pal.setColor(group, QPalette::Text, text);
  }
  setPalette(pal);
  QFont f = fBaseFont;
  // A style is on if the state asks for it or the base font already has it, so a state can add a
  // style but cannot remove one the user set.
  f.setBold(fApplied.FontStyle.Has(fsBold) || fBaseFont.bold());
  f.setItalic(fApplied.FontStyle.Has(fsItalic) || fBaseFont.italic());
  f.setUnderline(fApplied.FontStyle.Has(fsUnderline) || fBaseFont.underline());
  f.setStrikeOut(fApplied.FontStyle.Has(fsStrikeOut) || fBaseFont.strikeOut());
  if (f != font()) setFont(f);
  // Flat sets draw their own frame in the set's frame colour.
  const bool flat = set.Flat();
  // The native frame is shown exactly when the set is not flat, and it is only toggled when it is
  // wrong.
  if (hasFrame() == flat) setFrame(!flat);
  // This keeps the text clear of the painted frame: BorderSize 2 gives a margin of 3, and
  // BorderSize 0 gives 2.
  const int margin = flat ? std::max(1, set.BorderSize()) + 1 : 0;
  setTextMargins(margin, 0, margin, 0);
  fApplying = false;
  update();
}

void TOrvCustomStartEdit::Redraw() {
  UpdateColorSet();
}

void TOrvCustomStartEdit::SetSign(int sign) {
  if (sign == fSign) return;
  // SignChanged runs before recolouring, so subclasses have updated by the time colours are
  // picked.
  fSign = sign;
  SignChanged();
  UpdateColorSet();
}

void TOrvCustomStartEdit::OwnColorSetChanged() {
  Q_EMIT OnColorSetChange();
  UpdateColorSet();
}

void TOrvCustomStartEdit::UICtrlChanged(TOrvUICtrl&) {
  UpdateColorSet();
}

void TOrvCustomStartEdit::UICtrlFlatChanged(TOrvUICtrl&) {
  Redraw();
}

void TOrvCustomStartEdit::UICtrlDestroyed(TOrvUICtrl& sender) {
  // The link handles the dying controller first, then the settings and colours are read again.
  fLink.ControllerDestroyed(sender);
  UISettingsChanged();
  UpdateColorSet();
}

void TOrvCustomStartEdit::enterEvent(QEnterEvent* event) {
  QLineEdit::enterEvent(event);
  fMouseOver = true;
  Q_EMIT OnMouseEnter();
  // fMouseOver is always recorded, but the field recolours only when the set uses hot tracking.
  if (ColorSetInForce().HotTracking()) UpdateColorSet();
}

void TOrvCustomStartEdit::leaveEvent(QEvent* event) {
  QLineEdit::leaveEvent(event);
  fMouseOver = false;
  Q_EMIT OnMouseExit();
  if (ColorSetInForce().HotTracking()) UpdateColorSet();
}

void TOrvCustomStartEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // Skips the events caused by UpdateColorSet itself; otherwise its styled font would become
  // fBaseFont and the styles would stay.
  if (fApplying) return;
  if (event->type() == QEvent::FontChange) {
    // A font set from outside becomes the new base.
    fBaseFont = font();
    UpdateColorSet();
  } else if (event->type() == QEvent::EnabledChange) {
    UpdateColorSet();
  }
}

void TOrvCustomStartEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  const TOrvCompleteColorSet& set = ColorSetInForce();
  if (!set.Flat()) return;
  QPainter painter(this);
  const int size = std::max(1, set.BorderSize());
  QPen pen(ToQColor(fAppliedFrame));
  pen.setWidth(size);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on the path, so the rectangle is pulled in to keep the stroke inside the
  // widget: size 2 adjusts by (1,1,-1,-1), and size 3 by (1,1,-2,-2), with odd widths losing one
  // more pixel at right and bottom.
  const int half = size / 2;
  painter.drawRect(rect().adjusted(half, half, -half - (size % 2), -half - (size % 2)));
}

// ---- TOrvCustomEdit: null state, settings in force, text writing

TOrvCustomEdit::TOrvCustomEdit(QWidget* parent) : TOrvCustomStartEdit(parent) {
  // Only edits by the user set the modified flag; setText from code does not.
  connect(this, &QLineEdit::textEdited, this, [this] { fModified = true; });
}

void TOrvCustomEdit::SetReadOnly(bool value) {
  fReadOnly = value;
  setReadOnly(value);
  // The tab stop depends on fReadOnly through NoTabStopOnReadOnly, so it is applied again.
  ApplyTabStop();
  UpdateColorSet();
}

void TOrvCustomEdit::SetBlankWhenNull(bool value) {
  if (value == fBlankWhenNull) return;
  fBlankWhenNull = value;
  // Only what a null field shows depends on this setting, so only a null field redisplays.
  if (fNull) Display();
}

void TOrvCustomEdit::ApplyTabStop() {
  // With NoTabStopOnReadOnly, which defaults to true, a read-only field leaves the tab order but
  // can still take focus by click.
  const bool tabStop = !(NoTabStopOnReadOnly() && fReadOnly);
  setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TOrvCustomEdit::UISettingsChanged() {
  ApplyTabStop();
  Display();
}

QString TOrvCustomEdit::EffNullStr() const {
  if (UsesUICtrl(eutBlank_Null)) return QString::fromStdU16String(UICtrl()->NullStr());
  return NullStr();
}

bool TOrvCustomEdit::EffAllowKbdNull() const {
  return UsesUICtrl(eutBlank_Null) ? UICtrl()->AllowKbdNull() : fAllowKbdNull;
}

bool TOrvCustomEdit::EffBlankWhenNull() const {
  if (!UsesUICtrl(eutBlank_Null)) return fBlankWhenNull;
  const TOrvUICtrl& u = *UICtrl();
  // The date and currency variants apply only when the controller uses types in blanks; otherwise
  // the general setting holds.
  if (u.UseTypesInBlanks() && DataType() == btDate) return u.DateBlankWhenNull();
  if (u.UseTypesInBlanks() && DataType() == btCurrency) return u.CurrBlankWhenNull();
  return u.BlankWhenNull();
}

bool TOrvCustomEdit::EffBlankWhenZero() const {
  if (!UsesUICtrl(eutBlank_Null)) return fBlankWhenZero;
  const TOrvUICtrl& u = *UICtrl();
  if (u.UseTypesInBlanks() && DataType() == btDate) return u.DateBlankWhenZero();
  if (u.UseTypesInBlanks() && DataType() == btCurrency) return u.CurrBlankWhenZero();
  return u.BlankWhenZero();
}

bool TOrvCustomEdit::EffBlankIsNull() const {
  if (!UsesUICtrl(eutBlank_Null)) return fBlankIsNull;
  const TOrvUICtrl& u = *UICtrl();
  if (u.UseTypesInBlanks() && DataType() == btDate) return u.DateBlankIsNull();
  if (u.UseTypesInBlanks() && DataType() == btCurrency) return u.CurrBlankIsNull();
  return u.BlankIsNull();
}

bool TOrvCustomEdit::EnterAsTab() const {
  // Without a controller's navigation group, all the key conventions are on.
  return UsesUICtrl(eutNavigation) ? UICtrl()->EnterAsTab() : true;
}

bool TOrvCustomEdit::ESCAsUndo() const {
  return UsesUICtrl(eutNavigation) ? UICtrl()->ESCAsUndo() : true;
}

bool TOrvCustomEdit::ArrowsAsTab() const {
  return UsesUICtrl(eutNavigation) ? UICtrl()->ArrowsAsTab() : true;
}

bool TOrvCustomEdit::NoTabStopOnReadOnly() const {
  return UsesUICtrl(eutNavigation) ? UICtrl()->NoTabStopOnReadOnly() : true;
}

void TOrvCustomEdit::SetNull(bool value) {
  if (value == fNull) return;
  fNull = value;
  // Entering or leaving null counts as a change unless the field is read-only.
  if (!fReadOnly) fModified = true;
  Display();
  Q_EMIT OnNullChange();
}

QString TOrvCustomEdit::Text() {
  // While null, fTextCopy keeps the last text shown before null.
  if (fNull) return {};
  fTextCopy = text();
  return fTextCopy;
}

void TOrvCustomEdit::SetText(const QString& newText) {
  // Blank text written into a field with BlankIsNull makes it null. SetNull then calls Display,
  // which writes back the blank or null string while fNull is already true.
  if (EffBlankIsNull() && newText.isEmpty() && !fNull) {
    SetNull(true);
    return;
  }
  bool leftNull = false;
  if (fNull) {
    // A null field stays null when it is given what it shows when null: empty with BlankWhenNull,
    // otherwise the null string. Any other text leaves null.
    const bool staysNull = EffBlankWhenNull() ? newText.isEmpty() : newText == EffNullStr();
    if (!staysNull) {
      fNull = false;
      leftNull = true;
    }
  }
  // Converting on the window's change already refreshes the copy; compare with the old one.
  const QString previousCopy = fTextCopy;
  if (text() != newText) setText(newText);
  // Conversion and redisplay run only on a real change or on leaving null. This ends the loop
  // Display → SetText(text()) → Display once the copy matches.
  if (newText != previousCopy || leftNull) {
    fTextCopy = newText;
    ConvertText();
    // fNoDisplayUpdate lets subclasses convert without redisplaying.
    if (!fNoDisplayUpdate) Display();
  }
  if (leftNull) Q_EMIT OnNullChange();
}

void TOrvCustomEdit::Display() {
  if (fNull) {
    SetText(EffBlankWhenNull() ? QString() : EffNullStr());
  } else {
    // Writing the current text back makes it convert and redisplay.
    SetText(text());
  }
}

void TOrvCustomEdit::Clear() {
  const bool wasNull = fNull;
  // Unlike SetNull(false), this neither marks the field modified nor redisplays.
  fNull = false;
  fTextCopy.clear();
  setText(QString());
  if (wasNull) Q_EMIT OnNullChange();
}

void TOrvCustomEdit::SelectNone() {
  deselect();
  setCursorPosition(0);
}

void TOrvCustomEdit::LeaveNullForTyping() {
  if (!fNull) return;
  fNull = false;
  fTextCopy.clear();
  setText(QString());
  Q_EMIT OnNullChange();
}

void TOrvCustomEdit::PasteFromClipboard() {
  if (fReadOnly) return;
  fModified = true;
  // Null is left before pasting, so the pasted text replaces the null string instead of joining
  // it.
  LeaveNullForTyping();
  paste();
}

void TOrvCustomEdit::CutToClipboard() {
  if (fReadOnly) return;
  fModified = true;
  // Cutting leaves the null state as it is.
  cut();
}

}  // namespace numora
