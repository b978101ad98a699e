#pragma once

#include <QFrame>
#include <QToolButton>

#include "app/controls/OrvKitEdit.h"

namespace numora {

// A flat button that, with Repeatable, clicks again every Interval ms while held under the
// mouse, and once more on release.
class TOrvSpeedBtn : public QToolButton {
  Q_OBJECT

 public:
  explicit TOrvSpeedBtn(QWidget* parent = nullptr);

  int Interval() const { return fInterval; }
  void SetInterval(int ms);
  bool Repeatable() const { return fRepeatable; }
  void SetRepeatable(bool value);
  bool Flat() const { return autoRaise(); }
  void SetFlat(bool value) { setAutoRaise(value); }

 private:
  int fInterval = 400;
  bool fRepeatable = false;
};

// A borderless panel with a one-blank caption.
class TOrvCustomPanel : public QFrame {
  Q_OBJECT

 public:
  explicit TOrvCustomPanel(QWidget* parent = nullptr);

  QString Caption() const { return fCaption; }
  void SetCaption(const QString& value) { fCaption = value; }

 private:
  QString fCaption = QStringLiteral(" ");
};

// A panel holding an inner value edit and buttons; the edit operations act on the inner edit.
class TOrvCustomBtnPanel : public TOrvCustomPanel, public IOrvUICtrlListener {
  Q_OBJECT

 public:
  explicit TOrvCustomBtnPanel(QWidget* parent = nullptr);
  ~TOrvCustomBtnPanel() override;

  // The inner edit; null in the base.
  virtual TOrvCustomEdit* InnerEdit() const { return nullptr; }

  TOrvUICtrl* UICtrl() const { return fLink.UICtrl(); }
  void SetUICtrl(TOrvUICtrl* ctrl);
  TOrvUIUsageTypes UIUsage() const { return fUIUsage; }
  void SetUIUsage(TOrvUIUsageTypes usage);
  // The inner edit's own set; assigning copies the given set.
  TOrvCompleteColorSet* ColorSet() const;
  void SetColorSet(const TOrvColorSet& source);
  // The set the buttons and the inner edit are drawn from.
  const TOrvCompleteColorSet* ColorSetInForce() const;

  void SetOnCNKeyDown(TOrvKeyDownEvent handler) { fOnCNKeyDown = std::move(handler); }
  const TOrvKeyDownEvent& GetOnCNKeyDown() const { return fOnCNKeyDown; }

  int GetSelLength() const;
  int GetSelStart() const;
  void SetSelLength(int value);
  void SetSelStart(int value);
  QString GetSelText() const;
  void SetSelText(const QString& value);
  bool GetModified() const;
  void SetModified(bool value);
  QString GetText() const;
  void SetText(const QString& value);
  virtual void Redraw();
  void Clear();
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  void ClearUndo();
  void SelectAll();
  void SelectNone();
  bool IsClear() const;

 Q_SIGNALS:
  void OnColorSetChange();
  void OnSignChange();
  void OnNullChange();

 protected:
  // Called by derived classes once their inner edit exists.
  void ConnectInnerEdit();
  void UICtrlChanged(TOrvUICtrl& sender) override;
  void UICtrlFlatChanged(TOrvUICtrl& sender) override;
  void UICtrlDestroyed(TOrvUICtrl& sender) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The inner edit takes the focus, so a screen reader asks it, not the panel, for the name.
  void ShareAccessibleText();

  TOrvUICtrlLink fLink{*this};
  TOrvUIUsageTypes fUIUsage = TOrvUIUsageTypes::All();
  TOrvKeyDownEvent fOnCNKeyDown;
};

}  // namespace numora
