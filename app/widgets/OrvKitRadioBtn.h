#pragma once

#include <QAbstractButton>

#include "app/widgets/OrvKitDrawing.h"
#include "app/widgets/OrvKitSchemeLink.h"

namespace numora {

// A radio button drawn from the colour scheme: round box, dot mark and caption.
class TOrvRadioBtn : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TOrvRadioBtn(QWidget* parent = nullptr);
  TOrvRadioBtn(const QString& caption, QWidget* parent = nullptr);

  TOrvItemColorSet& ColorSet() { return fScheme.ColorSet(); }
  TOrvUICtrl* UICtrl() const { return fScheme.UICtrl(); }
  void SetUICtrl(TOrvUICtrl* ctrl) { fScheme.SetUICtrl(ctrl); }
  TOrvUIUsageTypes UIUsage() const { return fScheme.UIUsage(); }
  void SetUIUsage(TOrvUIUsageTypes value) { fScheme.SetUIUsage(value); }

  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value);
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool value);
  TOrvAlignCaption AlignCaption() const { return fAlignCaption; }
  void SetAlignCaption(TOrvAlignCaption value);
  int ItemGap() const { return fItemGap; }
  void SetItemGap(int value);
  int BoxWidth() const { return fBoxWidth; }
  void SetBoxWidth(int value);
  Qt::PenStyle FocusPenStyle() const { return fFocusPenStyle; }
  void SetFocusPenStyle(Qt::PenStyle value);
  bool MouseOver() const { return fMouseOver; }

  // The state the colour queries see.
  TOrvControlState ControlState() const;
  // The caption's colour as drawn: a system colour made readable on the background.
  QColor CaptionColor() const;

  QSize sizeHint() const override;

 Q_SIGNALS:
  void OnMouseEnter();
  void OnMouseExit();
  void OnColorSetChange();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void nextCheckState() override;

 private:
  void SchemeChanged();

  TOrvSchemeLink<TOrvItemColorSet> fScheme{[this] { SchemeChanged(); }};
  bool fReadOnly = false;
  bool fTransparent = false;
  bool fMouseOver = false;
  TOrvAlignCaption fAlignCaption = eacCaptionRight;
  int fItemGap = 5;
  int fBoxWidth = 12;
  Qt::PenStyle fFocusPenStyle = Qt::DotLine;
};

class TOrvCustomRadioGroup;

// One button of a radio group: its clicks, keys and mouse moves go to the group.
class TOrvGroupBtn : public TOrvRadioBtn {
  Q_OBJECT

 public:
  TOrvGroupBtn(TOrvCustomRadioGroup* group, int index);
  int Index() const { return fIndex; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void nextCheckState() override;

 private:
  TOrvCustomRadioGroup* fGroup;
  int fIndex;
};

}  // namespace numora
