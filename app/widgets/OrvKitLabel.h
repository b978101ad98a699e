#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>

#include "app/widgets/OrvKitDrawing.h"

namespace numora {

enum TOrvLabelAttachType { elaLeft, elaTop, elaRight, elaBottom };
enum TOrvLabelAttachAlignH { elhLeft, elhCenter, elhRight };
enum TOrvLabelAttachAlignV { elvTop, elvCenter, elvBottom };

// A caption that names a field, focuses it through its accelerator and stays beside it.
// Place attached labels by hand (not in a QLayout): they position themselves.
class TOrvCustomLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TOrvCustomLabel(QWidget* parent = nullptr);
  TOrvCustomLabel(const QString& caption, QWidget* parent = nullptr);
  ~TOrvCustomLabel() override;

  // Sets the text and, with AutoSize, fits the label to it and places it again.
  void SetCaption(const QString& caption);
  // Hides QLabel::setText so that a caption set either way keeps the label fitted.
  void setText(const QString& caption) { SetCaption(caption); }
  QString Caption() const { return text(); }
  bool AutoSize() const { return fAutoSize; }
  void SetAutoSize(bool value);

  TOrvLabelStyle LabelStyle() const { return fLabelStyle; }
  void SetLabelStyle(TOrvLabelStyle value);
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool value);

  bool MouseOver() const { return fMouseOver; }
  bool HotTrack() const { return fHotTrack; }
  void SetHotTrack(bool value) { fHotTrack = value; }
  QColor HotColor() const { return fHotColor; }
  void SetHotColor(const QColor& value) { fHotColor = value; }
  bool HotUnderline() const { return fHotUnderline; }
  void SetHotUnderline(bool value) { fHotUnderline = value; }
  QColor FontColor() const;
  void SetFontColor(const QColor& value);

  QWidget* AttachToControl() const { return fAttachControl; }
  void SetAttachToControl(QWidget* control);
  int AttachMarginH() const { return fMarginH; }
  void SetAttachMarginH(int value);
  int AttachMarginV() const { return fMarginV; }
  void SetAttachMarginV(int value);
  TOrvLabelAttachType AttachType() const { return fAttachType; }
  void SetAttachType(TOrvLabelAttachType value);
  // Choosing an alignment resets the margin on that axis.
  TOrvLabelAttachAlignH AttachAlignH() const { return fAttachAlignH; }
  void SetAttachAlignH(TOrvLabelAttachAlignH value);
  TOrvLabelAttachAlignV AttachAlignV() const { return fAttachAlignV; }
  void SetAttachAlignV(TOrvLabelAttachAlignV value);

  int Right() const { return x() + width(); }
  void SetRight(int value) { move(value - width(), y()); }
  int Bottom() const { return y() + height(); }
  void SetBottom(int value) { move(x(), value - height()); }

  // Puts the label beside its field; nothing happens without a field.
  void PlaceLabel();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void OnMouseEnter();
  void OnMouseExit();
  void OnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Detach();
  void FitToText();
  QRect FieldRect() const;

  TOrvLabelStyle fLabelStyle = elsNormal;
  bool fMouseOver = false;
  bool fHotTrack = false;
  QColor fHotColor;
  bool fHotUnderline = true;
  QColor fHoldColor;
  bool fHoldUnderline = false;
  QPointer<QWidget> fAttachControl;
  QMetaObject::Connection fDestroyedConnection;
  int fMarginH = 2;
  int fMarginV = 2;
  TOrvLabelAttachType fAttachType = elaLeft;
  TOrvLabelAttachAlignH fAttachAlignH = elhLeft;
  TOrvLabelAttachAlignV fAttachAlignV = elvTop;
  bool fAutoSize = true;
  bool fTransparent = false;
  bool fPlacing = false;
};

class TOrvKitLabel : public TOrvCustomLabel {
  Q_OBJECT
 public:
  using TOrvCustomLabel::TOrvCustomLabel;
};

}  // namespace numora
