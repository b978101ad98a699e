#pragma once

#include <QAbstractButton>

#include "app/widgets/OrvKitDrawing.h"
#include "app/widgets/OrvKitSchemeLink.h"

class QKeyEvent;

namespace numora {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };  // cbGrayed is the null state
enum TOrvCheckStyle { ecsTick, ecsCross };
enum TOrvFrameStyle { efsNone, efsSimple, efsRaised, efsSunken, efsRound };

// A check box with a third, null state, drawn from the colour scheme.
class TOrvCustomCheckBox : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TOrvCustomCheckBox(QWidget* parent = nullptr);
  TOrvCustomCheckBox(const QString& caption, QWidget* parent = nullptr);

  TCheckBoxState State() const { return fState; }
  // A change raises OnClick, redraws and raises OnStateChange.
  void SetState(TCheckBoxState value);
  bool Checked() const { return fState == cbChecked; }
  void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
  bool Null() const { return fState == cbGrayed; }
  void SetNull(bool value) { SetState(value ? cbGrayed : cbUnchecked); }
  // Unchecked and null become checked, checked becomes unchecked.
  void Toggle();

  TOrvItemColorSet& ColorSet() { return fScheme.ColorSet(); }
  const TOrvItemColorSet& ColorSet() const { return fScheme.ColorSet(); }
  TOrvUICtrl* UICtrl() const { return fScheme.UICtrl(); }
  void SetUICtrl(TOrvUICtrl* ctrl);
  TOrvUIUsageTypes UIUsage() const { return fScheme.UIUsage(); }
  void SetUIUsage(TOrvUIUsageTypes value);

  // The controller's value when it is used for null handling, else the box's own.
  bool AllowKbdNull() const { return fScheme.AllowKbdNull(fAllowKbdNull); }
  void SetAllowKbdNull(bool value) { fAllowKbdNull = value; }
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value);
  bool MouseOver() const { return fMouseOver; }
  bool Focused() const { return fFocused; }
  TCheckBoxState OnEnterValue() const { return fOnEnterValue; }

  TOrvAlignCaption AlignCaption() const { return fAlignCaption; }
  void SetAlignCaption(TOrvAlignCaption value);
  int BoxMargin() const { return fBoxMargin; }
  void SetBoxMargin(int value);
  bool BoxOnFocus() const { return fBoxOnFocus; }
  void SetBoxOnFocus(bool value);
  TOrvCheckStyle CheckStyle() const { return fCheckStyle; }
  void SetCheckStyle(TOrvCheckStyle value);
  TOrvFrameStyle FrameStyle() const { return fFrameStyle; }
  void SetFrameStyle(TOrvFrameStyle value);
  int BoxWidth() const { return fBoxWidth; }
  void SetBoxWidth(int value);
  int CaptionGap() const { return fCaptionGap; }
  void SetCaptionGap(int value);
  int FrameGap() const { return fFrameGap; }
  void SetFrameGap(int value);
  bool WordWrap() const { return fWordWrap; }
  void SetWordWrap(bool value);
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool value);
  Qt::PenStyle FocusPenStyle() const { return fFocusPenStyle; }
  void SetFocusPenStyle(Qt::PenStyle value);
  bool InGroupCtrl() const { return fInGroupCtrl; }
  void SetInGroupCtrl(bool value);
  // Drawing is held back between these, for a batch of changes.
  void BeginUpdate() { fInUpdate = true; }
  void EndUpdate();

  // The state the colour queries see.
  TOrvControlState ControlState() const;
  // The caption's colour as drawn: a system colour made readable on the background.
  QColor CaptionColor() const;

  QSize sizeHint() const override;

 Q_SIGNALS:
  void OnStateChange();
  void OnClick();
  void OnNull();
  void OnEnter();
  void OnExit();
  void OnMouseEnter();
  void OnMouseExit();
  // Sees each typed character first; setting it to null consumes the key.
  void OnKeyPress(QChar& key);
  void OnColorSetChange();
  // Asked while drawing when the colour set's special type is escEvent.
  void OnSpecialColor(TOrvCustomCheckBox* sender, bool& special);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SchemeChanged();
  // Tells a screen reader that the box was ticked, cleared or made null.
  void NotifyStateChange(TCheckBoxState was);
  void UpdateTabStop();
  bool UsesSpecialColors() const;
  void Redraw();
  void SetLook(int& field, int value);
  void SetLook(bool& field, bool value);

  TOrvSchemeLink<TOrvItemColorSet> fScheme{[this] { SchemeChanged(); }};
  bool fAllowKbdNull = true;
  bool fMouseOver = false;
  bool fFocused = false;
  TOrvAlignCaption fAlignCaption = eacCaptionRight;
  int fBoxMargin = 0;
  bool fBoxOnFocus = false;
  TOrvCheckStyle fCheckStyle = ecsTick;
  TOrvFrameStyle fFrameStyle = efsNone;
  int fBoxWidth = 12;
  int fCaptionGap = 5;
  int fFrameGap = 1;
  bool fReadOnly = false;
  bool fWordWrap = false;
  bool fTransparent = false;
  bool fInUpdate = false;
  Qt::PenStyle fFocusPenStyle = Qt::DotLine;
  TCheckBoxState fState = cbUnchecked;
  TCheckBoxState fOnEnterValue = cbUnchecked;
  bool fInGroupCtrl = false;
};

class TOrvCheckBox : public TOrvCustomCheckBox {
  Q_OBJECT
 public:
  using TOrvCustomCheckBox::TOrvCustomCheckBox;
};

}  // namespace numora
