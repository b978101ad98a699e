#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/calculator/OrvKitCalcForm.h"
#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/settings/GenPref.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

// Runs `drive` on the calculator window once it is shown modally.
void WhenCalculatorOpens(std::function<void(TOrvCalcForm&)> drive) {
  QTimer::singleShot(0, [drive] {
    auto* form = qobject_cast<TOrvCalcForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    drive(*form);
  });
}

class CalculatorTest : public WidgetTest {
 protected:
  void TearDown() override { TOrvCalculator::SetMemory(0); }
  TOrvCalculator calc;
};

TEST_F(CalculatorTest, CancelLeavesEverythingTransferTakesOverTheWindowsOptions) {
  calc.SetValue(12.5);
  TOrvCalculator::SetMemory(3);
  calc.SetDecimalPlaces(4);
  WhenCalculatorOpens([](TOrvCalcForm& f) {
    EXPECT_EQ(f.CalcEngine().GetDisplayValue(), 12.5L);
    f.DPSpin->SetValue(2);
    QTest::keyClicks(f.Panel, QStringLiteral("*2"));
    f.CalcEngine().MemoryAdd();
    f.RadBtn->click();
    QTest::keyClick(f.Panel, Qt::Key_Escape);
  });
  EXPECT_FALSE(calc.Execute());
  EXPECT_EQ(calc.Value(), 12.5L);
  EXPECT_EQ(TOrvCalculator::Memory(), 3);
  EXPECT_EQ(calc.DecimalPlaces(), 4);
  EXPECT_TRUE(calc.Radians());

  WhenCalculatorOpens([](TOrvCalcForm& f) {
    f.DPSpin->SetValue(2);
    QTest::keyClicks(f.Panel, QStringLiteral("*2="));
    f.CalcEngine().MemoryAdd();
    f.RadBtn->click();
    QTest::keyClick(f.Panel, Qt::Key_F10);
  });
  EXPECT_TRUE(calc.Execute());
  EXPECT_EQ(calc.Value(), 25);
  EXPECT_EQ(calc.ValueDisp(), QStringLiteral("25.00"));
  EXPECT_EQ(TOrvCalculator::Memory(), 28);
  EXPECT_EQ(calc.DecimalPlaces(), 2);
  EXPECT_FALSE(calc.Radians());
}

TEST_F(CalculatorTest, WindowTakesTheComponentsSettings) {
  calc.SetTitle(QStringLiteral("Sums"));
  calc.SetExitHint(QStringLiteral("Take it"));
  calc.SetSmallCalc(true);
  calc.SetReadOnlyDecimalPlaces(true);
  calc.SetStayOnTop(true);
  calc.SetDecimalPlaces(3);
  calc.SetValue(1.5);
  bool started = false;
  QObject::connect(&calc, &TOrvCalculator::OnStartCalculator,
                   [&](TOrvCalculator*, TOrvCalcForm* f) {
                     started = true;
                     EXPECT_FALSE(f->isVisible());
                   });
  WhenCalculatorOpens([](TOrvCalcForm& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sums"));
    EXPECT_EQ(f.ExitBtn->toolTip(), QStringLiteral("Take it"));
    EXPECT_TRUE(f.HideFnBtns());
    EXPECT_TRUE(f.DPSpin->ReadOnly());
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.ValueDisplay->text(), QStringLiteral("1.500"));
    f.close();  // the title bar's close counts as transfer
  });
  EXPECT_TRUE(calc.Execute());
  EXPECT_TRUE(started);
}

TEST_F(CalculatorTest, ExecutePosPlacesTheWindowOnce) {
  QPoint first;
  QPoint second;
  WhenCalculatorOpens([&](TOrvCalcForm& f) {
    first = f.pos();
    f.close();
  });
  calc.ExecutePos(37, 41);
  WhenCalculatorOpens([&](TOrvCalcForm& f) {
    second = f.pos();
    f.close();
  });
  calc.Execute();
  EXPECT_EQ(first, QPoint(37, 41));
  EXPECT_NE(second, QPoint(37, 41));
}

TEST_F(CalculatorTest, GetCalcEngineReloadsOptionsValueAndMemoryEachCall) {
  calc.SetValue(7);
  TOrvCalculator::SetMemory(2);
  calc.SetDecimalPlaces(1);
  IOrvCalcEngine& e = calc.GetCalcEngine();
  EXPECT_EQ(e.GetDisplayValue(), 7);
  EXPECT_EQ(e.GetMemoryValue(), 2);
  EXPECT_EQ(e.GetDecimalPlaces(), 1);
  EXPECT_TRUE(e.GetBinaryPercent());

  e.SetDecimalPlaces(9);
  e.SetAngleMode(amDegrees);
  e.MemoryClear();
  IOrvCalcEngine& again = calc.GetCalcEngine();
  EXPECT_EQ(&again, &e);
  EXPECT_EQ(again.GetDecimalPlaces(), 1);
  EXPECT_EQ(again.GetAngleMode(), amRadians);
  EXPECT_EQ(again.GetMemoryValue(), 2);
  // Binary percent on the shared engine: 15%200 is 30.
  String error;
  EXPECT_EQ(EvaluateExpression(u"15%200", again, 0, amRadians, error), 30);
  EXPECT_TRUE(error.empty());
}

TEST_F(CalculatorTest, UseGlyphNeedsAPicture) {
  EXPECT_FALSE(calc.UseGlyph());
  QPixmap pm(32, 16);
  pm.fill(Qt::red);
  calc.SetCalcEditGlyph(pm);
  EXPECT_TRUE(calc.UseGlyph());
}

class CalculatorStoreTest : public CalculatorTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    store.SetIniFile(FromQString(dir.filePath(QStringLiteral("calc.cfg"))));
    store.SetRegIniType(eriIniFile);
    store.SetIniSection(u"Other");
    calc.SetStoreCtrl(&store);
    calc.SetStoreSection(QStringLiteral("Calc"));
  }
  QTemporaryDir dir;
  TOrvStoreCtrl store;
};

TEST_F(CalculatorStoreTest, SaveAndLoadRoundTripAndRestoreTheSection) {
  TOrvCalculator::SetMemory(1.0L / 3.0L);
  calc.SetRadians(false);
  calc.SetDecimalPlaces(6);
  calc.SetPrecedence(false);
  calc.SetDispFont(QStringLiteral("Serif"));
  calc.SetPosition(TOrvCalcPosition::poDesigned);
  calc.SetStayOnTop(true);
  calc.SaveToStore();
  EXPECT_EQ(store.IniSection(), u"Other");

  TOrvCalculator other;
  other.SetStoreCtrl(&store);
  other.SetStoreSection(QStringLiteral("Calc"));
  TOrvCalculator::SetMemory(0);
  other.LoadFromStore();
  EXPECT_FALSE(other.Radians());
  EXPECT_EQ(other.DecimalPlaces(), 6);
  EXPECT_FALSE(other.Precedence());
  EXPECT_EQ(other.DispFont(), QStringLiteral("Serif"));
  EXPECT_EQ(other.Position(), TOrvCalcPosition::poDesigned);
  EXPECT_TRUE(other.StayOnTop());
  EXPECT_NEAR(static_cast<double>(TOrvCalculator::Memory()), 1.0 / 3.0, 1e-15);
  EXPECT_EQ(store.IniSection(), u"Other");

  // Without "Use Memory" the memory starts at 0.
  other.SetLoadMemoryAtStart(false);
  other.SaveToStore();
  TOrvCalculator::SetMemory(5);
  other.LoadFromStore();
  EXPECT_EQ(TOrvCalculator::Memory(), 0);
}

TEST_F(CalculatorTest, SharedCalculatorKeepsItsFourOptionsInTheSettings) {
  TOrvCalculator& shared = OrvCalculator1();
  EXPECT_EQ(&shared, &OrvCalculator1());
  EXPECT_EQ(shared.Title(), QStringLiteral("Calculator"));
  EXPECT_EQ(shared.DispFont(), QStringLiteral("Arial"));
  EXPECT_EQ(shared.StoreSection(), QStringLiteral("Defaults"));
  EXPECT_EQ(shared.StoreCtrl(), nullptr);

  const TOrvCalcOptions saved = CalcOptions();
  EXPECT_TRUE(shared.PrefixFunctions());  // the settings' default
  CalcOptions().LakhFormatting = true;
  CalcOptions().Precedence = false;
  EXPECT_TRUE(shared.LakhFormatting());
  EXPECT_FALSE(shared.GetCalcEngine().GetPrecedence());
  shared.SetShowThousandsSeparators(false);
  EXPECT_FALSE(CalcOptions().ShowThousandsSeparators);
  CalcOptions() = saved;
}

}  // namespace
}  // namespace numora
