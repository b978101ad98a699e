#include "app/widgets/OrvKitListObjects.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <optional>

#include "app/platform/Colors.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitAccessible.h"

namespace numora {

namespace {

constexpr int kTextGap = 4;

std::optional<TOrvFontList>& ScreenFonts() {
  static std::optional<TOrvFontList> list;
  return list;
}

std::optional<TOrvFontList>& PrinterFonts() {
  static std::optional<TOrvFontList> list;
  return list;
}

TOrvFontList InstalledFonts() {
  TOrvFontList fonts;
  const QStringList families = QFontDatabase::families();
  for (const QString& family : families) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    // The font system's aliases ("Sans Serif", "Monospace") are listed beside the families;
    // they draw in some other family, so only a family drawn as itself is installed.
    if (QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) != 0) continue;
    TOrvFontItem item;
    item.Name = FromQString(family);
    item.Pitch = QFontDatabase::isFixedPitch(family) ? efpFixed : efpVariable;
    // Qt tells outline fonts from bitmap fonts and nothing finer.
    item.Type = QFontDatabase::isSmoothlyScalable(family) ? eftTrueType : eftRaster;
    fonts.push_back(std::move(item));
  }
  return fonts;
}

// Draws the list items of the box's drop-down in the box's colours.
class ListItemDelegate : public QStyledItemDelegate {
 public:
  ListItemDelegate(TOrvCustomComboBox* box, const TOrvGenListObject* list, int* rowHeight)
      : QStyledItemDelegate(box), fBox(box), fList(list), fRowHeight(rowHeight) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    fList->DrawItem(*painter, option.rect, index.row(), fBox->ItemColors(selected), fBox->font(),
                    fBox->palette());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(*fRowHeight);
    return s;
  }

 private:
  TOrvCustomComboBox* fBox;
  const TOrvGenListObject* fList;
  const int* fRowHeight;
};

// Qt names a drop-down list by its chosen entry on this platform, so a screen reader would hear
// "Pale Blue" and never what the box is for: the name is the caption, the entry the value. The
// bus carries no text value of a box, so the entry is also the box's read-only text.
class TComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The text interface: the chosen entry, read only.
  QString text(int startOffset, int endOffset) const override {
    return Box()->currentText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Box()->currentText().size()); }
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    return QString();
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Box()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QStringList actionNames() const override { return QStringList{showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (Box()->view()->isVisible())
      Box()->hidePopup();
    else
      Box()->showPopup();
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

void InstallComboAccessibility() {
  InstallAccessibleFactory<TOrvCustomComboBox, TComboAccessible>();
}
Q_COREAPP_STARTUP_FUNCTION(InstallComboAccessibility)

}  // namespace

// ---- TOrvGenListObject

void TOrvGenListObject::SetShowBoxWidth(int value) {
  value = std::max(0, value);
  if (value == fShowBoxWidth) return;
  fShowBoxWidth = value;
  Changed();
}

void TOrvGenListObject::SetShowBox(bool value) {
  if (value == ShowBox()) return;
  SetShowBoxWidth(value ? 40 : 0);
}

void TOrvGenListObject::SetShowBoxBorder(bool value) {
  if (value == fShowBoxBorder) return;
  fShowBoxBorder = value;
  Changed();
}

void TOrvGenListObject::SetShowStyledText(bool value) {
  if (value == fShowStyledText) return;
  fShowStyledText = value;
  Changed();
}

void TOrvGenListObject::FillItem(QPainter& painter, const QRect& rect, int,
                                 const TOrvListItemColors& colors, const QPalette&) const {
  painter.fillRect(rect, colors.Background);
}

void TOrvGenListObject::DrawItem(QPainter& painter, const QRect& rect, int index,
                                 const TOrvListItemColors& colors, const QFont& font,
                                 const QPalette& palette) const {
  if (index < 0 || index >= Count()) {
    painter.fillRect(rect, colors.Background);
    return;
  }
  FillItem(painter, rect, index, colors, palette);
  QRect textRect = rect;
  if (fShowBoxWidth > 0) {
    const int border = fShowBoxBorder ? 1 : 0;
    if (fShowBoxBorder) {
      painter.setPen(ToQColor(colors.Selected ? clWindow : clWindowText, palette));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRect(QPoint(rect.left() + 1, rect.top() + 1),
                             QPoint(rect.left() + fShowBoxWidth, rect.bottom() - 1)));
    }
    const QRect sample(QPoint(rect.left() + 1 + border, rect.top() + 1 + border),
                       QPoint(rect.left() + fShowBoxWidth - 1, rect.bottom() - 1 - border));
    if (sample.isValid()) DrawSample(painter, sample, index, font, palette);
    textRect.setLeft(rect.left() + fShowBoxWidth + kTextGap);
  } else {
    textRect.setLeft(rect.left() + kTextGap);
  }
  QFont textFont = font;
  QColor textColor = colors.Text;
  if (fShowStyledText) StyleText(index, textFont, textColor, palette);
  painter.setFont(textFont);
  painter.setPen(textColor);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   ItemText(index));
}

// ---- TOrvColorListObject

void TOrvColorListObject::SetTextOnColorBackground(bool value) {
  if (value == fTextOnColorBackground) return;
  fTextOnColorBackground = value;
  Changed();
}

QString TOrvColorListObject::ItemText(int index) const {
  if (index < 0 || index >= Count()) return {};
  return ToQString(fList.Entries()[static_cast<std::size_t>(index)].Name);
}

TColor TOrvColorListObject::ItemColor(int index) const {
  if (index < 0 || index >= Count()) return clNone;
  return fList.Entries()[static_cast<std::size_t>(index)].Color;
}

QColor TOrvColorListObject::ItemQColor(int index, const QPalette& palette) const {
  const TColor c = ItemColor(index);
  if (c == clNoCustomColor) return {};
  return ToQColor(c, palette);
}

void TOrvColorListObject::FillItem(QPainter& painter, const QRect& rect, int index,
                                   const TOrvListItemColors& colors,
                                   const QPalette& palette) const {
  const QColor c = ItemQColor(index, palette);
  painter.fillRect(rect, fTextOnColorBackground && c.isValid() ? c : colors.Background);
}

void TOrvColorListObject::DrawSample(QPainter& painter, const QRect& sample, int index,
                                     const QFont&, const QPalette& palette) const {
  const QColor c = ItemQColor(index, palette);
  if (c.isValid()) painter.fillRect(sample, c);
}

void TOrvColorListObject::StyleText(int index, QFont&, QColor& color,
                                    const QPalette& palette) const {
  const QColor c = ItemQColor(index, palette);
  if (c.isValid()) color = c;
}

// ---- TOrvFontListObject

void TOrvFontListObject::SetDevices(TOrvFontDevices value) {
  if (value == fDevices) return;
  fDevices = value;
  Fill();
}

void TOrvFontListObject::SetFontTypes(TOrvFontTypes value) {
  if (value == fTypes) return;
  fTypes = value;
  Fill();
}

void TOrvFontListObject::SetFontPitches(TOrvFontPitches value) {
  if (value == fPitches) return;
  fPitches = value;
  Fill();
}

void TOrvFontListObject::SetFontSample(const QString& value) {
  if (value == fSample) return;
  fSample = value;
  Changed();
}

void TOrvFontListObject::Fill() {
  fNames = FilterFontNames(ScreenFontList(), PrinterFontList(), fDevices, fTypes, fPitches);
  Changed();
}

QString TOrvFontListObject::ItemText(int index) const {
  if (index < 0 || index >= Count()) return {};
  return ToQString(fNames[static_cast<std::size_t>(index)]);
}

int TOrvFontListObject::IndexOfFont(const QString& name) const {
  auto find = [this](const QString& n) {
    for (int i = 0; i < Count(); ++i)
      if (ItemText(i).compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
  };
  const int exact = find(name);
  return exact >= 0 || name.isEmpty() ? exact : find(UsedFontFamily(name));
}

QFont TOrvFontListObject::ItemFont(int index, const QFont& base) const {
  QFont f = base;
  f.setFamilies({ItemText(index)});
  return f;
}

void TOrvFontListObject::DrawSample(QPainter& painter, const QRect& sample, int index,
                                    const QFont& font, const QPalette&) const {
  painter.save();
  painter.setClipRect(sample);
  painter.setFont(ItemFont(index, font));
  painter.drawText(sample, Qt::AlignCenter | Qt::TextSingleLine, fSample);
  painter.restore();
}

void TOrvFontListObject::StyleText(int index, QFont& font, QColor&, const QPalette&) const {
  font = ItemFont(index, font);
}

const TOrvFontList& ScreenFontList() {
  if (!ScreenFonts() || ScreenFonts()->empty()) ScreenFonts() = InstalledFonts();
  return *ScreenFonts();
}

const TOrvFontList& PrinterFontList() {
  if (!PrinterFonts() || PrinterFonts()->empty()) PrinterFonts() = ScreenFontList();
  return *PrinterFonts();
}

void SetFontLists(TOrvFontList screen, TOrvFontList printer) {
  ScreenFonts() = std::move(screen);
  PrinterFonts() = std::move(printer);
}

QString UsedFontFamily(const QString& name) {
  return QFontInfo(QFont(name)).family();
}

// ---- TOrvCustomComboBox

TOrvCustomComboBox::TOrvCustomComboBox(std::unique_ptr<TOrvGenListObject> list, QWidget* parent)
    : QComboBox(parent), fList(std::move(list)) {
  setEditable(false);
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // A scrolling list of some twenty items, not one over the whole screen as some styles show.
  setMaxVisibleItems(20);
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  setItemDelegate(new ListItemDelegate(this, fList.get(), &fItemHeight));
  fList->SetOnChange([this] { update(); });
  fItemHeight = RowHeight();
  SchemeChanged();
}

TOrvCustomComboBox::~TOrvCustomComboBox() {
  fList->SetOnChange({});
}

void TOrvCustomComboBox::SetReadOnly(bool value) {
  if (value == fReadOnly) return;
  fReadOnly = value;
  if (value) hidePopup();
  update();
}

void TOrvCustomComboBox::SetItemHeight(int value) {
  if (value == fItemHeight || value <= 0) return;
  fItemHeight = value;
  updateGeometry();
  update();
}

int TOrvCustomComboBox::RowHeight() const {
  return fontMetrics().height() + 4;
}

TOrvListItemColors TOrvCustomComboBox::ItemColors(bool selected) const {
  const TOrvComboColorSet& s = ColorSet();
  const QPalette& pal = palette();
  TOrvListItemColors c;
  c.Selected = selected;
  if (selected) {
    c.Background = ToQColor(s.ListHighlightColor(), pal);
    c.Text = ToQColor(s.ListHighlightFontColor(), pal);
  } else if (fReadOnly) {
    c.Background = ToQColor(s.ROColor(), pal);
    c.Text = ToQColor(s.RWFontColor(), pal);
  } else {
    c.Background = ToQColor(s.ListColor(), pal);
    c.Text = ToQColor(s.ListFontColor(), pal);
  }
  if (!c.Background.isValid()) c.Background = pal.color(QPalette::Base);
  if (!c.Text.isValid()) c.Text = pal.color(QPalette::Text);
  return c;
}

void TOrvCustomComboBox::Reload(int index) {
  const QSignalBlocker block(this);
  clear();
  QStringList texts;
  texts.reserve(fList->Count());
  for (int i = 0; i < fList->Count(); ++i) texts << fList->ItemText(i);
  addItems(texts);
  setCurrentIndex(index);
  updateGeometry();
}

void TOrvCustomComboBox::SetIndexQuietly(int index) {
  const QSignalBlocker block(this);
  setCurrentIndex(index);
  update();
}

QSize TOrvCustomComboBox::sizeHint() const {
  QSize s = QComboBox::sizeHint();
  s.setWidth(s.width() + fList->ShowBoxWidth() + kTextGap);
  s.setHeight(std::max(s.height(), fItemHeight + 4));
  return s;
}

QSize TOrvCustomComboBox::minimumSizeHint() const {
  QSize s = QComboBox::minimumSizeHint();
  s.setWidth(s.width() + fList->ShowBoxWidth() + kTextGap);
  s.setHeight(std::max(s.height(), fItemHeight + 4));
  return s;
}

void TOrvCustomComboBox::showPopup() {
  if (fReadOnly) return;
  QComboBox::showPopup();
}

void TOrvCustomComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  TOrvListItemColors colors = ItemColors(hasFocus() && !fReadOnly);
  if (!isEnabled()) {
    colors.Background = ToQColor(ColorSet().DisabledColor(), palette());
    colors.Text = palette().color(QPalette::Disabled, QPalette::Text);
  }
  fList->DrawItem(painter, field, currentIndex(), colors, font(), palette());
}

void TOrvCustomComboBox::keyPressEvent(QKeyEvent* event) {
  // Tab and the like still move on; what would change the choice does nothing.
  if (fReadOnly && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
    event->ignore();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TOrvCustomComboBox::wheelEvent(QWheelEvent* event) {
  if (fReadOnly) return;
  QComboBox::wheelEvent(event);
}

void TOrvCustomComboBox::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    fItemHeight = std::max(fItemHeight, RowHeight());
    updateGeometry();
  }
}

void TOrvCustomComboBox::SchemeChanged() {
  // The drop-down's empty area in the list colour.
  if (view()) {
    QPalette p = view()->palette();
    const QColor list = ToQColor(ColorSet().ListColor(), palette());
    if (list.isValid()) p.setColor(QPalette::Base, list);
    view()->setPalette(p);
  }
  update();
}

}  // namespace numora
