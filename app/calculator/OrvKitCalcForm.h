#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "core/Types.h"
#include "core/calculator/OrvKitCalcEngine.h"

class QLabel;
class QToolButton;
class QWidget;

namespace numora {

class TOrvPosSpinEdit;

// The pocket calculator's window: a value display, a memory display, a decimal-places spin
// edit and 44 buttons driving one engine, by mouse or keyboard. Leaves with transfer (exit
// button, F10, Ctrl+X, the title bar's close) or without (cancel button, Esc); Cancelled
// tells which.
class TOrvCalcForm : public QDialog {
  Q_OBJECT

 public:
  explicit TOrvCalcForm(QWidget* parent = nullptr);
  ~TOrvCalcForm() override;

  IOrvCalcEngine& CalcEngine() { return *fCalcEngine; }
  bool Cancelled() const { return fCancelled; }

  // Font of the two displays and of the text buttons.
  void SetFontName(const QString& name);
  void SetCalcFlat(bool value);
  bool HideFnBtns() const { return fHideFnBtns; }
  void SetHideFnBtns(bool value);
  void StayOnTop(bool value);
  void SetReadOnlyDecimalPlaces(bool value);
  void SetPanelColor(const QColor& color);
  // Shows the engine's display, memory, decimal places and angle unit.
  void RefreshDisplays();
  void RedrawCalc();

  // Runs the key as the window's keyboard table says; true when it was used.
  bool HandleKey(QKeyEvent* event);

  // Controls, named as they are known.
  QWidget* Panel = nullptr;
  QLabel* ValueDisplay = nullptr;
  QLabel* MemoryDisplay = nullptr;
  TOrvPosSpinEdit* DPSpin = nullptr;
  QToolButton* CopyBtn = nullptr;
  QToolButton* PasteBtn = nullptr;
  QToolButton* CancelBtn = nullptr;
  QToolButton* ExitBtn = nullptr;
  QToolButton* SinBtn = nullptr;
  QToolButton* CosBtn = nullptr;
  QToolButton* TanBtn = nullptr;
  QToolButton* PercentBtn = nullptr;
  QToolButton* RadBtn = nullptr;
  QToolButton* InvBtn = nullptr;
  QToolButton* PowerBtn = nullptr;
  QToolButton* SquareBtn = nullptr;
  QToolButton* SqRootBtn = nullptr;
  QToolButton* InvertBtn = nullptr;
  QToolButton* LogBtn = nullptr;
  QToolButton* LNBtn = nullptr;
  QToolButton* DigitBtn[10] = {};
  QToolButton* MultiplyBtn = nullptr;
  QToolButton* DivideBtn = nullptr;
  QToolButton* AddBtn = nullptr;
  QToolButton* SubtractBtn = nullptr;
  QToolButton* AllClearBtn = nullptr;
  QToolButton* ClearBtn = nullptr;
  QToolButton* MemoryClearBtn = nullptr;
  QToolButton* MemoryAddBtn = nullptr;
  QToolButton* MemorySubtractBtn = nullptr;
  QToolButton* MemoryRecallBtn = nullptr;
  QToolButton* PiBtn = nullptr;
  QToolButton* EBtn = nullptr;
  QToolButton* PointBtn = nullptr;
  QToolButton* ChangeSignBtn = nullptr;
  QToolButton* LeftBracketBtn = nullptr;
  QToolButton* RightBracketBtn = nullptr;
  QToolButton* BackSpaceBtn = nullptr;
  QToolButton* EqualsBtn = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  QToolButton* AddButton(const char* name, const QString& caption, const QString& hint);
  void Place(QWidget* w, int col, int y, int cols = 1);
  void CopyBtnClick();
  void PasteBtnClick();
  void CancelBtnClick();
  void ExitBtnClick();
  void RadBtnClick();
  void DPSpinChange();

  std::shared_ptr<IOrvCalcEngine> fCalcEngine;
  bool fCancelled = false;
  bool fFlat = false;
  bool fHideFnBtns = false;
  bool fStayOnTop = false;
  bool fSpinFromEngine = false;
};

// The calculator without a component: shows the window titled `title`, starting from `value`,
// at the given top-left corner (-1: centred). The angle unit, memory and display font are kept
// for the program between uses. True and `value` set to the result when left with transfer.
bool CalcExecute(const QString& title, Extended& value, int left = -1, int top = -1,
                 bool flat = false, int decimals = 4, const QString& fontName = QString());

}  // namespace numora
