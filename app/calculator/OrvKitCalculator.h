#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Types.h"
#include "core/calculator/OrvKitCalcEngine.h"
#include "core/settings/OrvKitColorSets.h"
#include "core/settings/OrvKitStoreCtrl.h"

class QWidget;

namespace numora {

class TOrvCalcForm;
class TOrvUICtrl;
struct TOrvCalcOptions;

// A calculator edit, told when the component's button picture changes.
class IOrvCalcGlyphListener {
 public:
  virtual void RedrawGlyph() = 0;

 protected:
  ~IOrvCalcGlyphListener() = default;
};

// Where the calculator window opens (stored as its number under "Position").
enum class TOrvCalcPosition : std::int32_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};

// The calculator component: carries the calculator options, opens the calculator window
// modally and hands the result back, and owns one engine that expression evaluation borrows.
class TOrvCalculator : public QObject {
  Q_OBJECT

 public:
  explicit TOrvCalculator(QObject* parent = nullptr);
  ~TOrvCalculator() override;

  TOrvUICtrl* UICtrl() const { return fUICtrl; }
  void SetUICtrl(TOrvUICtrl* value) { fUICtrl = value; }
  TOrvEditColorSet& ColorSet() { return fColorSet; }
  TOrvStoreCtrl* StoreCtrl() const { return fStoreCtrl; }
  void SetStoreCtrl(TOrvStoreCtrl* value) { fStoreCtrl = value; }
  QString StoreSection() const { return fStoreSection; }
  void SetStoreSection(const QString& value) { fStoreSection = value; }
  TOrvRegIniType RegIni() const;
  void SetRegIni(TOrvRegIniType value);

  // The engine options. With bound options (BindOptions) the four shared ones live there.
  bool Precedence() const;
  void SetPrecedence(bool value);
  bool PrefixFunctions() const;
  void SetPrefixFunctions(bool value);
  bool ShowThousandsSeparators() const;
  void SetShowThousandsSeparators(bool value);
  bool LakhFormatting() const;
  void SetLakhFormatting(bool value);
  std::uint8_t DecimalPlaces() const { return fDecimalPlaces; }
  void SetDecimalPlaces(std::uint8_t value) { fDecimalPlaces = value; }
  bool TrimTrailingZeroes() const { return fTrimTrailingZeroes; }
  void SetTrimTrailingZeroes(bool value) { fTrimTrailingZeroes = value; }
  bool OperatorSameLine() const { return fOperatorSameLine; }
  void SetOperatorSameLine(bool value) { fOperatorSameLine = value; }
  bool BinaryPercent() const { return fBinaryPercent; }
  void SetBinaryPercent(bool value) { fBinaryPercent = value; }

  // The four shared options (prefix functions, precedence, digit grouping, lakh) are read
  // from and written to `options` from now on (null: the component's own fields again).
  void BindOptions(TOrvCalcOptions* options);

  bool OverrideDecimalPlaces() const { return fOverrideDecimalPlaces; }
  void SetOverrideDecimalPlaces(bool value) { fOverrideDecimalPlaces = value; }
  bool ReturnDecimalPlaces() const { return fReturnDecimalPlaces; }
  void SetReturnDecimalPlaces(bool value) { fReturnDecimalPlaces = value; }
  bool ReadOnlyDecimalPlaces() const { return fReadOnlyDecimalPlaces; }
  void SetReadOnlyDecimalPlaces(bool value) { fReadOnlyDecimalPlaces = value; }
  bool Flat() const { return fFlat; }
  void SetFlat(bool value) { fFlat = value; }
  bool FlatSpin() const;
  void SetFlatSpin(bool value);
  bool SmallCalc() const { return fSmallCalc; }
  void SetSmallCalc(bool value) { fSmallCalc = value; }
  QString DispFont() const { return fDispFont; }
  void SetDispFont(const QString& value) { fDispFont = value; }
  // The memory shared by every calculator of the program.
  static Extended Memory();
  static void SetMemory(Extended value);
  bool Radians() const { return fRadians; }
  void SetRadians(bool value) { fRadians = value; }
  bool LoadMemoryAtStart() const { return fLoadMemoryAtStart; }
  void SetLoadMemoryAtStart(bool value) { fLoadMemoryAtStart = value; }
  QString Title() const { return fTitle; }
  void SetTitle(const QString& value) { fTitle = value; }
  Extended Value() const { return fValue; }
  void SetValue(Extended value) { fValue = value; }
  QString ExitHint() const { return fExitHint; }
  void SetExitHint(const QString& value) { fExitHint = value; }
  TOrvCalcPosition Position() const { return fPosition; }
  void SetPosition(TOrvCalcPosition value) { fPosition = value; }
  bool StayOnTop() const { return fStayOnTop; }
  void SetStayOnTop(bool value) { fStayOnTop = value; }
  // The colour of the window's button panel; invalid: the system background.
  TColor ColorBackground() const { return fColorBackground; }
  void SetColorBackground(TColor value) { fColorBackground = value; }

  const QPixmap& CalcEditGlyph() const { return fCalcEditGlyph; }
  void SetCalcEditGlyph(const QPixmap& value);
  bool HiColorOnly() const { return fHiColorOnly; }
  void SetHiColorOnly(bool value);
  const QPixmap& CloseGlyph() const { return fCloseGlyph; }
  void SetCloseGlyph(const QPixmap& value) { fCloseGlyph = value; }
  const QPixmap& CancelGlyph() const { return fCancelGlyph; }
  void SetCancelGlyph(const QPixmap& value) { fCancelGlyph = value; }
  const QPixmap& CopyGlyph() const { return fCopyGlyph; }
  void SetCopyGlyph(const QPixmap& value) { fCopyGlyph = value; }
  const QPixmap& PasteGlyph() const { return fPasteGlyph; }
  void SetPasteGlyph(const QPixmap& value) { fPasteGlyph = value; }

  // The engine's last error after the last Execute, and the display text of its result.
  QString LastError() const { return fLastError; }
  QString ValueDisp() const { return fValueDisp; }

  // Opens the window modally; true when the user left with transfer.
  bool Execute();
  // Execute with the window's top-left corner at the given screen point, this time only.
  bool ExecutePos(int left, int top);
  // The component's engine with its options, value, memory and angle unit reloaded.
  IOrvCalcEngine& GetCalcEngine();
  bool UseGlyph() const;
  void AddToNotifyGlyphChanges(IOrvCalcGlyphListener* edit);
  void RemoveFromNotifyGlyphChanges(IOrvCalcGlyphListener* edit);
  void LoadFromStore();
  void SaveToStore();

 Q_SIGNALS:
  // Just before the window is shown, so that the owner can adjust it.
  void OnStartCalculator(TOrvCalculator* sender, TOrvCalcForm* form);

 private:
  void ConfigureEngine(IOrvCalcEngine& engine) const;
  void NotifyGlyphChanges();

  TOrvUICtrl* fUICtrl = nullptr;
  TOrvEditColorSet fColorSet;
  TOrvStoreCtrl* fStoreCtrl = nullptr;
  QString fStoreSection = QStringLiteral("Defaults");
  TOrvCalcOptions* fBound = nullptr;
  bool fPrecedence = true;
  bool fPrefixFunctions = false;
  bool fThousandsSeparators = true;
  bool fLakhFormatting = false;
  std::uint8_t fDecimalPlaces = 4;
  bool fTrimTrailingZeroes = false;
  bool fOperatorSameLine = false;
  bool fBinaryPercent = true;
  bool fOverrideDecimalPlaces = false;
  bool fReturnDecimalPlaces = false;
  bool fReadOnlyDecimalPlaces = false;
  bool fFlat = false;
  bool fSmallCalc = false;
  QString fDispFont = QStringLiteral("Arial");
  bool fRadians = true;
  bool fLoadMemoryAtStart = true;
  QString fTitle = QStringLiteral("Calculator");
  Extended fValue = 0;
  QString fExitHint = QStringLiteral("Exit and Transfer Result");
  TOrvCalcPosition fPosition = TOrvCalcPosition::poScreenCenter;
  bool fStayOnTop = false;
  TColor fColorBackground = clBtnFace;
  QPixmap fCalcEditGlyph;
  bool fHiColorOnly = false;
  QPixmap fCloseGlyph;
  QPixmap fCancelGlyph;
  QPixmap fCopyGlyph;
  QPixmap fPasteGlyph;
  QString fLastError;
  QString fValueDisp;
  bool fUsePosition = false;
  int fLeft = 0;
  int fTop = 0;
  std::shared_ptr<IOrvCalcEngine> fCalcEngine;
  // The edits take themselves off the list when they go.
  std::vector<IOrvCalcGlyphListener*> fGlyphListeners;
};

// The program's shared calculator: section "Defaults", display font "Arial", title
// "Calculator", no store of its own; its four shared options are those of the settings file.
TOrvCalculator& OrvCalculator1();

}  // namespace numora
