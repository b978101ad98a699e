#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "app/widgets/OrvKitDrawing.h"
#include "app/widgets/OrvKitSchemeLink.h"

class QKeyEvent;

namespace numora {

class TOrvGroupBtn;

// A framed box with a caption in its top edge, drawn from the colour scheme.
class TOrvGroupBox : public QWidget {
  Q_OBJECT

 public:
  explicit TOrvGroupBox(QWidget* parent = nullptr);
  TOrvGroupBox(const QString& caption, QWidget* parent = nullptr);
  ~TOrvGroupBox() override;

  QString Caption() const { return fCaption; }
  void SetCaption(const QString& caption);

  TOrvGroupColorSet& ColorSet() { return fScheme.ColorSet(); }
  const TOrvGroupColorSet& ColorSet() const { return fScheme.ColorSet(); }
  TOrvUICtrl* UICtrl() const { return fScheme.UICtrl(); }
  void SetUICtrl(TOrvUICtrl* ctrl);
  TOrvUIUsageTypes UIUsage() const { return fScheme.UIUsage(); }
  void SetUIUsage(TOrvUIUsageTypes value);

  bool MouseOver() const { return fMouseOver; }
  bool Focused() const { return fFocused; }
  TOrvAlignCaption AlignCaption() const { return fAlignCaption; }
  void SetAlignCaption(TOrvAlignCaption value);
  QFont CaptionFont() const { return fCaptionFont; }
  void SetCaptionFont(const QFont& value);
  int CaptionMargin() const { return fCaptionMargin; }
  void SetCaptionMargin(int value);
  bool ReadOnly() const { return fReadOnly; }
  virtual void SetReadOnly(bool value);
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool value);

  // The state the colour queries see.
  TOrvControlState ControlState() const;
  // The heading's text and background as drawn; a system text colour is made readable.
  QColor HeadingBackground() const;
  QColor HeadingTextColor() const;
  // Top of the frame: half a caption line down, or 2 pixels without a caption.
  int FrameTop() const;
  // Where the caption is drawn; empty without a caption.
  QRect CaptionRect() const;

 Q_SIGNALS:
  void OnMouseEnter();
  void OnMouseExit();
  void OnEnter();
  void OnExit();
  // Sees each typed character first; setting it to null consumes the key.
  void OnKeyPress(QChar& key);
  void OnColorSetChange();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Group state changes, for derived boxes.
  virtual void DoEnter();
  virtual void DoExit();
  virtual void SchemeChanged();
  // Hot tracking: a derived box keeps the hot state while the mouse is over its buttons.
  virtual bool KeepsHotOnLeave() const { return false; }
  void SetMouseOver(bool value);
  // OnKeyPress for the key; true when a handler consumed it.
  bool KeyPressConsumed(QKeyEvent* event);
  const TOrvSchemeLink<TOrvGroupColorSet>& Scheme() const { return fScheme; }
  // Stops following the focus; a box being destroyed must not react to its children going.
  void StopFocusTracking();

 private:
  void FocusChanged(QWidget* old, QWidget* now);
  void UpdateMargins();

  TOrvSchemeLink<TOrvGroupColorSet> fScheme{[this] { SchemeChanged(); }};
  QString fCaption;
  bool fMouseOver = false;
  bool fFocused = false;
  TOrvAlignCaption fAlignCaption = eacCaptionLeft;
  QFont fCaptionFont;
  int fCaptionMargin = 8;
  bool fReadOnly = false;
  bool fTransparent = false;
  QMetaObject::Connection fFocusConnection;
};

// A group box with one radio button per item; ItemIndex is the chosen item, -1 for none.
class TOrvCustomRadioGroup : public TOrvGroupBox {
  Q_OBJECT

 public:
  explicit TOrvCustomRadioGroup(QWidget* parent = nullptr);
  TOrvCustomRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
  ~TOrvCustomRadioGroup() override;

  // Clamped to -1 .. count - 1. Every assignment raises OnStateChange, also of the same value.
  int ItemIndex() const { return fItemIndex; }
  void SetItemIndex(int value);
  bool Null() const { return fItemIndex == -1; }
  // True chooses nothing (raising OnStateChange); false does nothing.
  void SetNull(bool value);

  QStringList Items() const { return fItems; }
  void SetItems(const QStringList& items);
  int Count() const { return int(fItems.size()); }
  TOrvGroupBtn* Button(int index) const;

  // Room for every item in its column and the caption above, at the group's font.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  int Columns() const { return fColumns; }
  void SetColumns(int value);  // 1 to 16
  int ItemGap() const { return fItemGap; }
  void SetItemGap(int value);
  int ItemMargin() const { return fItemMargin; }
  void SetItemMargin(int value);
  int TopMargin() const { return fTopMargin; }
  void SetTopMargin(int value);
  Qt::PenStyle FocusPenStyle() const { return fFocusPenStyle; }
  void SetFocusPenStyle(Qt::PenStyle value);
  bool AllowKbdNull() const;
  void SetAllowKbdNull(bool value) { fAllowKbdNull = value; }
  // The choice held when the group was entered, to which Esc returns.
  int OnEnterValue() const { return fOnEnterValue; }
  void SetReadOnly(bool value) override;

  // Asks OnItemEnabled and OnItemColor again for every item and redraws.
  void UpdateItems();

 Q_SIGNALS:
  void OnStateChange();
  void OnNull();
  void OnClick();
  void OnItemEnabled(TOrvCustomRadioGroup* group, int index, bool& enabled);
  void OnItemColor(TOrvCustomRadioGroup* group, int index, TColor& rwColor, TColor& roColor,
                   TColor& focusColor);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void DoEnter() override;
  void SchemeChanged() override;
  bool KeepsHotOnLeave() const override { return fBtnMouseOver; }

 private:
  friend class TOrvGroupBtn;
  // Enter, Esc and Ctrl+N, typed on the group or a button; true when consumed.
  bool GroupKeyPress(QKeyEvent* event);
  // Arrow keys move to the neighbouring enabled button and choose it.
  bool ArrowKey(int from, QKeyEvent* event);
  void ButtonMouseOver(bool over);
  void ButtonClicked(int index);

  void RebuildButtons();
  void ArrangeButtons();
  void CheckButtons();
  void ApplyItemState(int index);
  QWidget* FocusTarget() const;

  int fOnEnterValue = -1;
  bool fAllowKbdNull = true;
  QStringList fItems;
  int fItemIndex = -1;
  int fColumns = 1;
  bool fUpdating = false;
  int fItemGap = 5;
  int fItemMargin = 6;
  int fTopMargin = 1;
  Qt::PenStyle fFocusPenStyle = Qt::DotLine;
  bool fBtnMouseOver = false;
  std::vector<TOrvGroupBtn*> fButtons;
};

class TOrvRadioGroup : public TOrvCustomRadioGroup {
  Q_OBJECT
 public:
  using TOrvCustomRadioGroup::TOrvCustomRadioGroup;
};

}  // namespace numora
