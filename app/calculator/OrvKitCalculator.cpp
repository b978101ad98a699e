/*
 * Runs the calculator window for a component: it carries settings, the value and the angle unit
 * into a TOrvCalcForm's engine, shows the form modally, and takes the engine's results back only
 * when the form is left with transfer. The memory is one function-static value shared by every
 * component. Four options live either in the component or, once BindOptions links a
 * TOrvCalcOptions, in that record. With a store control whose type is not eriNeither, Execute
 * reads the settings from fStoreSection before showing the form and writes them back afterwards,
 * each time inside a StoreSession.
 */
#include "app/calculator/OrvKitCalculator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <charconv>

#include "app/calculator/OrvKitCalcForm.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitDrawing.h"
#include "core/settings/GenPref.h"

namespace numora {

namespace {

// One memory for the program: every TOrvCalculator reads and writes this value, so a memory stored
// through one is recalled through another.
Extended& ProgramMemory() {
  static Extended memory = 0;
  return memory;
}

// The memory is stored with 15 significant digits and a point, whatever the locale.
String MemoryToText(Extended value) {
  char buf[64];
  // The general format with precision 15 picks fixed or scientific form, so 1/3 becomes
  // 0.333333333333333 and 1e20 becomes 1e+20; to_chars does not use the locale's decimal
  // separator.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return FromUtf8(std::string(buf, r.ptr));
}

Extended MemoryFromText(const String& text, Extended fallback) {
  const std::string s = ToUtf8(text);
  Extended v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Only text that parses completely is taken; trailing characters or no number at all give
  // fallback rather than a partial value.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return fallback;
  return v;
}

String S(const QString& q) {
  return FromQString(q);
}

// Switches the store to a section and opens it; closes it and restores the section on every
// path.
class StoreSession {
 public:
  StoreSession(TOrvStoreCtrl& store, const QString& section)
      : fStore(store), fSaved(store.IniSection()) {
    fStore.SetIniSection(S(section));
    try {
      fStore.OpenStorage();
    } catch (...) {
      fStore.SetIniSection(fSaved);
      throw;
    }
  }
  ~StoreSession() {
    fStore.CloseStorage();
    fStore.SetIniSection(fSaved);
  }
  StoreSession(const StoreSession&) = delete;
  StoreSession& operator=(const StoreSession&) = delete;

 private:
  TOrvStoreCtrl& fStore;
  String fSaved;
};

}  // namespace

TOrvCalculator::TOrvCalculator(QObject* parent)
    : QObject(parent), fCalcEngine(CreateCalcEngine()) {}

TOrvCalculator::~TOrvCalculator() = default;

TOrvRegIniType TOrvCalculator::RegIni() const {
  return fStoreCtrl ? fStoreCtrl->RegIniType() : eriNeither;
}

void TOrvCalculator::SetRegIni(TOrvRegIniType value) {
  if (fStoreCtrl) fStoreCtrl->SetRegIniType(value);
}

bool TOrvCalculator::Precedence() const {
  // While fBound is set, the bound record holds these four options and the component's own fields
  // are left alone; each setter writes to the same place its getter reads.
  return fBound ? fBound->Precedence : fPrecedence;
}
void TOrvCalculator::SetPrecedence(bool value) {
  (fBound ? fBound->Precedence : fPrecedence) = value;
}
bool TOrvCalculator::PrefixFunctions() const {
  return fBound ? fBound->PrefixFunctions : fPrefixFunctions;
}
void TOrvCalculator::SetPrefixFunctions(bool value) {
  (fBound ? fBound->PrefixFunctions : fPrefixFunctions) = value;
}
bool TOrvCalculator::ShowThousandsSeparators() const {
  return fBound ? fBound->ShowThousandsSeparators : fThousandsSeparators;
}
void TOrvCalculator::SetShowThousandsSeparators(bool value) {
  (fBound ? fBound->ShowThousandsSeparators : fThousandsSeparators) = value;
}
bool TOrvCalculator::LakhFormatting() const {
  return fBound ? fBound->LakhFormatting : fLakhFormatting;
}
void TOrvCalculator::SetLakhFormatting(bool value) {
  (fBound ? fBound->LakhFormatting : fLakhFormatting) = value;
}

void TOrvCalculator::BindOptions(TOrvCalcOptions* options) {
  if (options == fBound) return;
  if (fBound) {
    // Keep what was in force when the link goes.
    fPrecedence = fBound->Precedence;
    fPrefixFunctions = fBound->PrefixFunctions;
    fThousandsSeparators = fBound->ShowThousandsSeparators;
    fLakhFormatting = fBound->LakhFormatting;
  }
  // Rebinding copies the old record's values first, so a later BindOptions(nullptr) leaves the
  // last record's values in the component.
  fBound = options;
}

bool TOrvCalculator::FlatSpin() const {
  return fColorSet.Flat();
}
void TOrvCalculator::SetFlatSpin(bool value) {
  fColorSet.SetFlat(value);
}

Extended TOrvCalculator::Memory() {
  return ProgramMemory();
}
void TOrvCalculator::SetMemory(Extended value) {
  ProgramMemory() = value;
}

void TOrvCalculator::SetCalcEditGlyph(const QPixmap& value) {
  fCalcEditGlyph = value;
  NotifyGlyphChanges();
}

void TOrvCalculator::SetHiColorOnly(bool value) {
  if (fHiColorOnly == value) return;
  fHiColorOnly = value;
  NotifyGlyphChanges();
}

bool TOrvCalculator::UseGlyph() const {
  // With no glyph set this is false. With HiColorOnly, the glyph is used only when the primary
  // screen reports more than 16 bits per pixel, and not at all when there is no screen.
  if (fCalcEditGlyph.isNull()) return false;
  if (!fHiColorOnly) return true;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->depth() > 16;
}

void TOrvCalculator::AddToNotifyGlyphChanges(IOrvCalcGlyphListener* edit) {
  // Null pointers and duplicates are ignored, so each edit is told at most once per change.
  if (edit &&
      std::find(fGlyphListeners.begin(), fGlyphListeners.end(), edit) == fGlyphListeners.end()) {
    fGlyphListeners.push_back(edit);
  }
}

void TOrvCalculator::RemoveFromNotifyGlyphChanges(IOrvCalcGlyphListener* edit) {
  // Removes every entry equal to edit; an edit not in the list changes nothing.
  std::erase(fGlyphListeners, edit);
}

void TOrvCalculator::NotifyGlyphChanges() {
  // A copy is walked so that a listener can add or remove itself during RedrawGlyph without
  // breaking the loop.
  const auto listeners = fGlyphListeners;
  for (IOrvCalcGlyphListener* edit : listeners) edit->RedrawGlyph();
}

void TOrvCalculator::ConfigureEngine(IOrvCalcEngine& e) const {
  e.SetPrecedence(Precedence());
  e.SetDecimalPlaces(fDecimalPlaces);
  e.SetTrimTrailingZeroes(fTrimTrailingZeroes);
  e.SetOperatorSameLine(fOperatorSameLine);
  e.SetThousandsSeparators(ShowThousandsSeparators());
  e.SetLakhFormatting(LakhFormatting());
  e.SetPrefixFunctions(PrefixFunctions());
  e.SetBinaryPercent(fBinaryPercent);
}

// Prepares the component's own engine, not the form's, with the settings, current value, program
// memory and angle unit.
IOrvCalcEngine& TOrvCalculator::GetCalcEngine() {
  IOrvCalcEngine& e = *fCalcEngine;
  ConfigureEngine(e);
  e.InputValue(fValue);
  e.SetMemory(Memory());
  e.SetAngleMode(fRadians ? amRadians : amDegrees);
  return e;
}

bool TOrvCalculator::Execute() {
  // Loading comes first so that the stored font, decimal places, position and memory shape the
  // form.
  LoadFromStore();
  TOrvCalcForm form(QApplication::activeWindow());
  form.ExitBtn->setToolTip(fExitHint);
  form.setWindowTitle(fTitle);
  form.StayOnTop(fStayOnTop);
  if (fUsePosition) {
    form.move(fLeft, fTop);
  } else {
    switch (fPosition) {
      case TOrvCalcPosition::poScreenCenter:
      // Both centre modes use the available area of the owner's screen, or of the primary screen
      // when there is no owner; with no screen at all the window stays where Qt puts it.
      case TOrvCalcPosition::poDesktopCenter: {
        const QWidget* owner = form.parentWidget();
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen) {
          QRect r = form.frameGeometry();
          r.moveCenter(screen->availableGeometry().center());
          form.move(r.topLeft());
        }
        break;
      }
      default:
        break;  // Qt centres a dialog over its owner by itself
    }
  }

  // The form has its own engine, and it gets the same setup that GetCalcEngine gives the
  // component's engine.
  IOrvCalcEngine& e = form.CalcEngine();
  ConfigureEngine(e);
  e.InputValue(fValue);
  e.SetMemory(Memory());
  form.SetFontName(fDispFont);
  // A UI control, when set, styles the decimal-places spin edit; otherwise the component's colour
  // set does, which also carries FlatSpin.
  if (fUICtrl) {
    form.DPSpin->SetUICtrl(fUICtrl);
  } else {
    form.DPSpin->SetColorSet(fColorSet);
  }
  e.SetAngleMode(fRadians ? amRadians : amDegrees);

  form.SetReadOnlyDecimalPlaces(fReadOnlyDecimalPlaces);
  // The engine is fully set up by now, so the displays show the starting value, memory, decimals
  // and angle unit.
  form.RefreshDisplays();
  form.SetPanelColor(SchemeColor(fColorBackground));
  form.SetCalcFlat(fFlat);
  form.SetHideFnBtns(fSmallCalc);
  if (!fCloseGlyph.isNull()) form.ExitBtn->setIcon(QIcon(fCloseGlyph));
  if (!fCopyGlyph.isNull()) form.CopyBtn->setIcon(QIcon(fCopyGlyph));
  if (!fPasteGlyph.isNull()) form.PasteBtn->setIcon(QIcon(fPasteGlyph));
  if (!fCancelGlyph.isNull()) form.CancelBtn->setIcon(QIcon(fCancelGlyph));

  // Handlers can change the form before it shows; the form lives on the stack and is destroyed
  // when Execute returns.
  Q_EMIT OnStartCalculator(this, &form);
  form.exec();

  // The error is taken whether or not the form was cancelled.
  fLastError = ToQString(e.GetLastError());
  const bool transfer = !form.Cancelled();
  // On cancel nothing from the engine is kept, memory included, so the value and memory stay as
  // they were before the call.
  if (transfer) {
    fRadians = e.GetAngleMode() == amRadians;
    fValue = e.GetDisplayValue();
    fValueDisp = ToQString(e.GetDisplayStr());
    SetMemory(e.GetMemoryValue());
    fDecimalPlaces = e.GetDecimalPlaces();
    fTrimTrailingZeroes = e.GetTrimTrailingZeroes();
    fOperatorSameLine = e.GetOperatorSameLine();
    SetShowThousandsSeparators(e.GetThousandsSeparators());
    SetLakhFormatting(e.GetLakhFormatting());
    SetPrefixFunctions(e.GetPrefixFunctions());
    fBinaryPercent = e.GetBinaryPercent();
    SetPrecedence(e.GetPrecedence());
  }
  // Saving runs on both paths, so the settings loaded at the start are written back even after a
  // cancel.
  SaveToStore();
  return transfer;
}

bool TOrvCalculator::ExecutePos(int left, int top) {
  // The guard clears fUsePosition when the call ends, by exception too, so a later Execute goes
  // back to fPosition.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{fUsePosition};
  fUsePosition = true;
  fLeft = left;
  fTop = top;
  return Execute();
}

void TOrvCalculator::LoadFromStore() {
  if (!fStoreCtrl || fStoreCtrl->RegIniType() == eriNeither) return;
  TOrvStoreCtrl& s = *fStoreCtrl;
  StoreSession session(s, fStoreSection);
  // Each read passes the current field as its default, so a missing key leaves the value
  // unchanged.
  fRadians = s.ReadBool(u"Radians", fRadians);
  fDecimalPlaces = static_cast<std::uint8_t>(
      std::clamp(s.ReadInteger(u"Decimal Places", fDecimalPlaces), 0, 18));
  fLoadMemoryAtStart = s.ReadBool(u"Use Memory", fLoadMemoryAtStart);
  // Without Use Memory the memory starts at zero. With it, a missing key yields the current memory
  // as text, and text that does not parse keeps the current memory.
  if (fLoadMemoryAtStart) {
    SetMemory(MemoryFromText(s.ReadString(u"Memory", MemoryToText(Memory())), Memory()));
  } else {
    SetMemory(0);
  }
  fDispFont = ToQString(s.ReadString(u"DispFont", S(fDispFont)));
  fTrimTrailingZeroes = s.ReadBool(u"Trim Trailing Zeroes", fTrimTrailingZeroes);
  SetShowThousandsSeparators(s.ReadBool(u"Show Thousands Separators", ShowThousandsSeparators()));
  SetLakhFormatting(s.ReadBool(u"Lakh Formatting", LakhFormatting()));
  SetPrefixFunctions(s.ReadBool(u"Prefix Functions", PrefixFunctions()));
  SetPrecedence(s.ReadBool(u"Precedence", Precedence()));
  const std::int32_t pos = s.ReadInteger(u"Position", static_cast<std::int32_t>(fPosition));
  // A stored position outside the enum's range is ignored, and the current one is kept.
  if (pos >= 0 && pos <= static_cast<std::int32_t>(TOrvCalcPosition::poOwnerFormCenter)) {
    fPosition = static_cast<TOrvCalcPosition>(pos);
  }
  fStayOnTop = s.ReadBool(u"Stay On Top", fStayOnTop);
  fOperatorSameLine = s.ReadBool(u"Operator Same Line", fOperatorSameLine);
  fBinaryPercent = s.ReadBool(u"Binary Percent", fBinaryPercent);
}

void TOrvCalculator::SaveToStore() {
  if (!fStoreCtrl || fStoreCtrl->RegIniType() == eriNeither) return;
  TOrvStoreCtrl& s = *fStoreCtrl;
  StoreSession session(s, fStoreSection);
  s.WriteBool(u"Radians", fRadians);
  s.WriteInteger(u"Decimal Places", fDecimalPlaces);
  s.WriteBool(u"Use Memory", fLoadMemoryAtStart);
  // The memory is written even when Use Memory is off; LoadFromStore then ignores it.
  s.WriteString(u"Memory", MemoryToText(Memory()));
  s.WriteString(u"DispFont", S(fDispFont));
  s.WriteBool(u"Trim Trailing Zeroes", fTrimTrailingZeroes);
  s.WriteBool(u"Show Thousands Separators", ShowThousandsSeparators());
  s.WriteBool(u"Lakh Formatting", LakhFormatting());
  s.WriteBool(u"Prefix Functions", PrefixFunctions());
  s.WriteBool(u"Precedence", Precedence());
  s.WriteInteger(u"Position", static_cast<std::int32_t>(fPosition));
  s.WriteBool(u"Stay On Top", fStayOnTop);
  s.WriteBool(u"Operator Same Line", fOperatorSameLine);
  s.WriteBool(u"Binary Percent", fBinaryPercent);
}

TOrvCalculator& OrvCalculator1() {
  // QPointer turns null if the application object deletes the component, so a later call builds a
  // fresh one instead of returning a dangling reference.
  static QPointer<TOrvCalculator> shared;
  if (!shared) {
    // Owned by the application object, so it goes before Qt does.
    shared = new TOrvCalculator(QCoreApplication::instance());
    shared->setObjectName(QStringLiteral("OrvCalculator1"));
    shared->SetStoreSection(QStringLiteral("Defaults"));
    shared->SetDispFont(QStringLiteral("Arial"));
    shared->SetTitle(QStringLiteral("Calculator"));
    shared->SetExitHint(QStringLiteral("Exit and Transfer Result"));
    // The settings file keeps these four; the component reads and writes them there.
    shared->BindOptions(&CalcOptions());
  }
  return *shared;
}

}  // namespace numora
