/*
 * Builds one TOrvGroupBtn per item, kept in fButtons by index and laid out in column-major order
 * over equal rows and columns. fItemIndex is the single choice. CheckButtons mirrors it into the
 * buttons' checked state and gives Tab focus only to the chosen or first enabled button. Clicks
 * and arrow keys choose through ButtonClicked, and Esc and Ctrl+N change the choice through
 * GroupKeyPress. OnItemEnabled and OnItemColor handlers are asked for each button whenever the
 * scheme, enabled state or items change. Colours either follow the controller or are copied from
 * the group's own colour set.
 */
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <algorithm>

#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitKeys.h"
#include "app/widgets/OrvKitRadioBtn.h"

namespace numora {

TOrvCustomRadioGroup::TOrvCustomRadioGroup(QWidget* parent)
    : TOrvCustomRadioGroup(QString(), {}, parent) {}

TOrvCustomRadioGroup::TOrvCustomRadioGroup(const QString& caption, const QStringList& items,
                                           QWidget* parent)
    : TOrvGroupBox(caption, parent) {
  // Reachable by its label's accelerator and by clicks; Tab stops at the chosen button.
  setFocusPolicy(Qt::ClickFocus);
  // For an empty list this returns early, since the empty list and the empty button vector already
  // match.
  SetItems(items);
}

TOrvCustomRadioGroup::~TOrvCustomRadioGroup() {
  StopFocusTracking();
  // Focus tracking stops before the buttons go, so deleting them cannot raise DoExit.
  for (TOrvGroupBtn* b : fButtons) delete b;
  fButtons.clear();
}

TOrvGroupBtn* TOrvCustomRadioGroup::Button(int index) const {
  if (index < 0 || index >= int(fButtons.size())) return nullptr;
  return fButtons[std::size_t(index)];
}

void TOrvCustomRadioGroup::SetItemIndex(int value) {
  // Clamping uses the button count: with 3 buttons, 7 becomes 2 and -5 becomes -1; with none,
  // every value becomes -1.
  value = std::clamp(value, -1, int(fButtons.size()) - 1);
  if (value != fItemIndex) {
    fItemIndex = value;
    CheckButtons();
  }
  // Pages recompute on every assignment, also of the same value.
  Q_EMIT OnStateChange();
}

void TOrvCustomRadioGroup::SetNull(bool value) {
  if (value) SetItemIndex(-1);
}

void TOrvCustomRadioGroup::SetItems(const QStringList& items) {
  // Only an unchanged list that already has its buttons is skipped, so a list equal to fItems but
  // with missing buttons is still rebuilt.
  if (items == fItems && int(fButtons.size()) == int(items.size())) return;
  fItems = items;
  // The choice is pulled into the new range before the rebuild. Clamping still uses the old,
  // larger button count here, so the result is the new last item.
  if (fItemIndex >= int(fItems.size())) SetItemIndex(int(fItems.size()) - 1);
  RebuildButtons();
}

void TOrvCustomRadioGroup::SetColumns(int value) {
  value = std::clamp(value, 1, 16);
  if (value == fColumns) return;
  fColumns = value;
  ArrangeButtons();
}

void TOrvCustomRadioGroup::SetItemGap(int value) {
  fItemGap = value;
  for (TOrvGroupBtn* b : fButtons) b->SetItemGap(value);
}

void TOrvCustomRadioGroup::SetItemMargin(int value) {
  if (value == fItemMargin) return;
  fItemMargin = value;
  ArrangeButtons();
}

void TOrvCustomRadioGroup::SetTopMargin(int value) {
  if (value == fTopMargin) return;
  fTopMargin = value;
  ArrangeButtons();
}

void TOrvCustomRadioGroup::SetFocusPenStyle(Qt::PenStyle value) {
  fFocusPenStyle = value;
  for (TOrvGroupBtn* b : fButtons) b->SetFocusPenStyle(value);
}

bool TOrvCustomRadioGroup::AllowKbdNull() const {
  return Scheme().AllowKbdNull(fAllowKbdNull);
}

void TOrvCustomRadioGroup::SetReadOnly(bool value) {
  TOrvGroupBox::SetReadOnly(value);
  for (TOrvGroupBtn* b : fButtons) b->SetReadOnly(value);
}

void TOrvCustomRadioGroup::RebuildButtons() {
  while (fButtons.size() < std::size_t(fItems.size())) {
    // Existing buttons are kept and only the difference is created or deleted. Each new button
    // captures its own index for the click connection.
    auto* b = new TOrvGroupBtn(this, int(fButtons.size()));
    // New buttons stay hidden until ArrangeButtons gives them a place and shows them.
    b->hide();
    b->SetTransparent(true);
    b->SetReadOnly(ReadOnly());
    b->SetFocusPenStyle(fFocusPenStyle);
    b->SetItemGap(fItemGap);
    b->setFocusPolicy(Qt::ClickFocus);
    const int index = b->Index();
    connect(b, &QAbstractButton::clicked, this, [this, index] { ButtonClicked(index); });
    fButtons.push_back(b);
  }
  while (fButtons.size() > std::size_t(fItems.size())) {
    delete fButtons.back();
    fButtons.pop_back();
  }
  for (std::size_t i = 0; i < fButtons.size(); ++i) {
    fButtons[i]->setText(fItems[qsizetype(i)]);
    fButtons[i]->setAccessibleName(WithoutMnemonics(fItems[qsizetype(i)]));
  }
  // SchemeChanged hands colours to any new buttons and re-asks the item handlers, which must come
  // before the check and layout passes.
  SchemeChanged();
  CheckButtons();
  ArrangeButtons();
  update();
}

void TOrvCustomRadioGroup::CheckButtons() {
  // Checking from here must not come back as a click.
  fUpdating = true;
  for (std::size_t i = 0; i < fButtons.size(); ++i) fButtons[i]->setChecked(int(i) == fItemIndex);
  fUpdating = false;
  // Only the chosen button (or the first) is in the tab order, so Tab leaves the group.
  QWidget* target = FocusTarget();
  // Every other button gets ClickFocus, so with 4 buttons and item 2 chosen, Tab reaches only
  // button 2.
  for (TOrvGroupBtn* b : fButtons)
    b->setFocusPolicy(b == target ? Qt::StrongFocus : Qt::ClickFocus);
}

QWidget* TOrvCustomRadioGroup::FocusTarget() const {
  TOrvGroupBtn* chosen = Button(fItemIndex);
  // A chosen but disabled button falls back to the first enabled one; with none enabled there is
  // no target.
  if (chosen && chosen->isEnabled()) return chosen;
  for (TOrvGroupBtn* b : fButtons)
    if (b->isEnabled()) return b;
  return nullptr;
}

QSize TOrvCustomRadioGroup::sizeHint() const {
  const QFontMetrics fm(font());
  // An empty group is sized as for one item. Example: 5 items in 2 columns need 3 rows.
  const int count = std::max(1, int(fButtons.size()));
  const int rows = (count + fColumns - 1) / fColumns;
  int itemWidth = 0;
  int itemHeight = fm.height();
  for (TOrvGroupBtn* b : fButtons) {
    const QSize hint = b->sizeHint();
    itemWidth = std::max(itemWidth, hint.width());
    itemHeight = std::max(itemHeight, hint.height());
  }
  // As ArrangeButtons shares the room out: the caption line, then equal rows and columns.
  const int captionHeight = Caption().isEmpty() ? 6 : fm.height() + 5;
  // Each column adds 4 pixels to the widest item. Example: margin 6, 2 columns, items 60 wide give
  // 140, unless the caption plus four caption margins is wider.
  const int width = std::max(2 * fItemMargin + fColumns * (itemWidth + 4),
                             fm.horizontalAdvance(Caption()) + 4 * CaptionMargin());
  return QSize(width, captionHeight + fTopMargin + rows * (itemHeight + 2) + 2);
}

void TOrvCustomRadioGroup::ArrangeButtons() {
  if (fButtons.empty()) return;
  const int count = int(fButtons.size());
  const int h = fontMetrics().height();
  const int rows = (count + fColumns - 1) / fColumns;
  const int columnWidth = (width() - 2 * fItemMargin) / fColumns;
  int space, top;
  if (!Caption().isEmpty()) {
    space = height() - h - 5;
    top = h + (space % rows) / 2;
  } else {
    space = height() - 6;
    top = (space % rows) / 2;
  }
  top += fTopMargin;
  const int rowHeight = space / rows;
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < count; ++i) {
    // Items fill a column before the next: 5 items in 2 columns put 0 to 2 left and 3 and 4 right;
    // right-to-left mirrors the column.
    int column = i / rows;
    if (rightToLeft) column = fColumns - 1 - column;
    const int row = i % rows;
    TOrvGroupBtn* b = fButtons[std::size_t(i)];
    b->setGeometry(fItemMargin + column * columnWidth + 2, row * rowHeight + top,
                   qMax(0, columnWidth), qMax(0, rowHeight));
    b->show();
  }
}

void TOrvCustomRadioGroup::ApplyItemState(int index) {
  TOrvGroupBtn* b = Button(index);
  if (!b) return;
  // Items stay enabled when no handler is connected.
  bool enabled = true;
  if (isSignalConnected(QMetaMethod::fromSignal(&TOrvCustomRadioGroup::OnItemEnabled)))
    Q_EMIT OnItemEnabled(this, index, enabled);
  b->setEnabled(enabled);
  // Item colours are asked for only when no controller is set. The current colours go in first, so
  // a handler may change any subset of them.
  if (!UICtrl() && isSignalConnected(QMetaMethod::fromSignal(&TOrvCustomRadioGroup::OnItemColor))) {
    TOrvItemColorSet& set = b->ColorSet();
    TColor rw = set.ItemRWColor(), ro = set.ItemROColor(), focus = set.ItemFocusColor();
    Q_EMIT OnItemColor(this, index, rw, ro, focus);
    set.SetItemRWColor(rw);
    set.SetItemROColor(ro);
    set.SetItemFocusColor(focus);
  }
}

void TOrvCustomRadioGroup::UpdateItems() {
  for (int i = 0; i < int(fButtons.size()); ++i) ApplyItemState(i);
  // Enabling can change which button should hold the tab stop, so the focus policies are
  // refreshed.
  CheckButtons();
  update();
}

void TOrvCustomRadioGroup::SchemeChanged() {
  // The buttons follow the group's controller, or take the group's own colours.
  const bool fromController = UICtrl() && UIUsage().Has(eutColorSet);
  for (TOrvGroupBtn* b : fButtons) {
    b->SetUIUsage(UIUsage());
    b->SetUICtrl(UICtrl());
    // Copied group colours are applied before UpdateItems, so OnItemColor answers override them
    // instead of being overwritten.
    if (!fromController) b->ColorSet().Assign(ColorSet());
  }
  UpdateItems();
  TOrvGroupBox::SchemeChanged();
}

void TOrvCustomRadioGroup::ButtonClicked(int index) {
  // Checking from code and read-only groups never change the choice here. A real click raises
  // OnStateChange before OnClick.
  if (fUpdating || ReadOnly()) return;
  SetItemIndex(index);
  Q_EMIT OnClick();
}

void TOrvCustomRadioGroup::ButtonMouseOver(bool over) {
  fBtnMouseOver = over;
  // Only entering sets the hot state; leaving lets the group's next leave event clear it.
  if (over) SetMouseOver(true);
}

void TOrvCustomRadioGroup::DoEnter() {
  // This records the choice that Esc goes back to while focus stays in the group.
  fOnEnterValue = fItemIndex;
  TOrvGroupBox::DoEnter();
}

void TOrvCustomRadioGroup::focusInEvent(QFocusEvent* event) {
  TOrvGroupBox::focusInEvent(event);
  // The group only passes focus on, keeping the reason; with no enabled button the group keeps
  // focus itself.
  if (QWidget* target = FocusTarget()) target->setFocus(event->reason());
}

bool TOrvCustomRadioGroup::GroupKeyPress(QKeyEvent* event) {
  // OnKeyPress handlers see the key before Enter, Esc and Ctrl+N are interpreted.
  if (KeyPressConsumed(event)) return true;
  if (IsEnterKey(event)) {
    if (!Scheme().EnterAsTab()) return false;
    focusNextChild();
    event->accept();
    return true;
  }
  if (IsEscKey(event)) {
    if (!Scheme().ESCAsUndo() || ReadOnly()) return false;
    // Undo without an event: the page has not seen the abandoned choice as final.
    fItemIndex = std::clamp(fOnEnterValue, -1, int(fButtons.size()) - 1);
    CheckButtons();
    update();
    event->accept();
    return true;
  }
  if (IsCtrlN(event)) {
    if (!AllowKbdNull() || ReadOnly()) return false;
    // SetNull raises OnStateChange first, then OnNull follows.
    SetNull(true);
    Q_EMIT OnNull();
    event->accept();
    return true;
  }
  return false;
}

bool TOrvCustomRadioGroup::ArrowKey(int from, QKeyEvent* event) {
  if (!IsPlainKey(event) || fButtons.empty()) return false;
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Up:
      step = -1;
      break;
    case Qt::Key_Down:
      step = 1;
      break;
    case Qt::Key_Left:
      step = layoutDirection() == Qt::RightToLeft ? 1 : -1;
      break;
    case Qt::Key_Right:
      step = layoutDirection() == Qt::RightToLeft ? -1 : 1;
      break;
    default:
      return false;
  }
  const int count = int(fButtons.size());
  for (int n = 1; n < count; ++n) {
    // The search wraps and never returns to the start. Example: 4 buttons, from 0 with step -1
    // gives 3 first.
    const int i = ((from + step * n) % count + count) % count;
    TOrvGroupBtn* b = fButtons[std::size_t(i)];
    if (!b->isEnabled()) continue;
    b->setFocus(Qt::OtherFocusReason);
    // In a read-only group, focus still moves but ButtonClicked leaves the choice alone.
    ButtonClicked(i);
    break;
  }
  // Arrow keys are consumed even when no other button is enabled, so they do not leak to the
  // parent.
  event->accept();
  return true;
}

void TOrvCustomRadioGroup::keyPressEvent(QKeyEvent* event) {
  // Keys of the buttons arrive here only when they ignored them; they already saw the group.
  if (hasFocus() && GroupKeyPress(event)) return;
  TOrvGroupBox::keyPressEvent(event);
}

void TOrvCustomRadioGroup::resizeEvent(QResizeEvent* event) {
  TOrvGroupBox::resizeEvent(event);
  ArrangeButtons();
}

void TOrvCustomRadioGroup::changeEvent(QEvent* event) {
  TOrvGroupBox::changeEvent(event);
  switch (event->type()) {
    case QEvent::EnabledChange:
      // Enabling the group re-asks every item and refreshes the tab stop.
      UpdateItems();
      break;
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
      ArrangeButtons();
      break;
    default:
      break;
  }
}

}  // namespace numora
