#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/calculator/OrvKitCalcForm.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

class CalcFormTest : public WidgetTest {
 protected:
  void SetUp() override { ASSERT_TRUE(ShowAndActivate(&form)); }

  void Keys(const char* keys) {
    for (const char* k = keys; *k; ++k) QTest::keyClick(form.Panel, *k);
  }
  Extended Value() { return form.CalcEngine().GetDisplayValue(); }

  TOrvCalcForm form;
};

TEST_F(CalcFormTest, KeyboardDrivesTheEngine) {
  struct Case {
    const char* keys;
    Extended expected;
  };
  const Case cases[] = {
      {"27@3=", 3},     // the at sign is the y-th root
      {"2+3*4=", 14},   // precedence
      {"7x6=", 42},     // X multiplies, letters taken as capitals
      {"9r", 3},        // R square-roots
      {"4i", 0.25L},    // I inverts
      {"2^10=", 1024},  // caret is power
      {"5_", -5},       // underscore changes the sign
      {"(1+2)*3=", 9},  // brackets
      {"123a", 0},      // A clears all
  };
  for (const Case& c : cases) {
    form.CalcEngine().AllClear();
    Keys(c.keys);
    EXPECT_NEAR(static_cast<double>(Value()), static_cast<double>(c.expected), 1e-12)
        << "keys " << c.keys;
  }
}

TEST_F(CalcFormTest, EnterIsEqualsEscCancelsF10ExitsWithTransfer) {
  Keys("27@3");
  QTest::keyClick(form.Panel, Qt::Key_Return);
  EXPECT_EQ(Value(), 3);
  EXPECT_TRUE(form.isVisible()) << "Enter must not close the window";

  QTest::keyClick(form.Panel, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Cancelled());

  ASSERT_TRUE(ShowAndActivate(&form));
  QTest::keyClick(form.Panel, Qt::Key_F10);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.Cancelled());

  ASSERT_TRUE(ShowAndActivate(&form));
  QTest::keyClick(form.Panel, Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.Cancelled());
}

TEST_F(CalcFormTest, DeleteBackspaceCopyAndPaste) {
  Keys("125");
  QTest::keyClick(form.Panel, Qt::Key_Backspace);
  EXPECT_EQ(Value(), 12);
  QTest::keyClick(form.Panel, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), form.ValueDisplay->text());
  QTest::keyClick(form.Panel, Qt::Key_Delete);
  EXPECT_EQ(Value(), 0);

  QApplication::clipboard()->setText(QStringLiteral("42.5"));
  QTest::keyClick(form.Panel, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Value(), 42.5L);
  QApplication::clipboard()->setText(QStringLiteral("7"));
  QTest::keyClick(form.Panel, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Value(), 7);
}

TEST_F(CalcFormTest, CommaDecimalSeparatorOnButtonCommaKeyAndKeypad) {
  FormatSettings german = GlobalFormatSettings();
  german.DecimalSeparator = u',';
  german.ThousandSeparator = u'.';
  ScopedFormatSettings scope(german);
  TOrvCalcForm comma;
  ASSERT_TRUE(ShowAndActivate(&comma));
  EXPECT_EQ(comma.PointBtn->text(), QStringLiteral(","));

  QTest::keyClicks(comma.Panel, QStringLiteral("1,5"));
  EXPECT_EQ(comma.CalcEngine().GetDisplayValue(), 1.5L);

  comma.CalcEngine().AllClear();
  QTest::keyClick(comma.Panel, '2');
  QTest::keyClick(comma.Panel, Qt::Key_Period, Qt::KeypadModifier);
  QTest::keyClick(comma.Panel, '2', Qt::KeypadModifier);
  QTest::keyClick(comma.Panel, '5');
  EXPECT_EQ(comma.CalcEngine().GetDisplayValue(), 2.25L);
}

TEST_F(CalcFormTest, SpinEditRewritesBothDisplays) {
  Keys("2i");  // 0.5
  form.CalcEngine().MemoryAdd();
  form.DPSpin->SetValue(2);
  EXPECT_EQ(form.CalcEngine().GetDecimalPlaces(), 2);
  EXPECT_EQ(form.ValueDisplay->text(), QStringLiteral("0.50"));
  EXPECT_TRUE(form.MemoryDisplay->text().contains(QStringLiteral("0.50")))
      << form.MemoryDisplay->text().toStdString();
  form.DPSpin->SetValue(3);
  EXPECT_EQ(form.ValueDisplay->text(), QStringLiteral("0.500"));
}

TEST_F(CalcFormTest, SmallCalculatorHidesFunctionsAndKeepsPercent) {
  const QSize full = form.size();
  QToolButton* const functions[] = {form.PiBtn,     form.EBtn,      form.SinBtn,    form.CosBtn,
                                    form.TanBtn,    form.RadBtn,    form.InvBtn,    form.PowerBtn,
                                    form.SquareBtn, form.SqRootBtn, form.InvertBtn, form.LogBtn,
                                    form.LNBtn};
  for (QToolButton* b : functions) EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
  EXPECT_EQ(form.Panel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly).size(), 44);

  form.SetHideFnBtns(true);
  for (QToolButton* b : functions) EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
  EXPECT_TRUE(form.PercentBtn->isVisible());
  EXPECT_EQ(form.PercentBtn->geometry().topLeft(),
            QPoint(form.MemorySubtractBtn->x() - form.PercentBtn->width(), form.DigitBtn[1]->y()));
  EXPECT_LT(form.height(), full.height());
  EXPECT_EQ(form.width(), full.width());
  // The displays stay inside the window in both layouts.
  EXPECT_LE(form.MemoryDisplay->geometry().bottom(), form.height());

  Keys("200+10%=");
  EXPECT_NE(form.ValueDisplay->text(), QStringLiteral("Error!"));
}

TEST_F(CalcFormTest, CaptionsHintsAndNames) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Calculator"));
  EXPECT_EQ(form.ExitBtn->toolTip(), QStringLiteral("Exit and Transfer Result"));
  EXPECT_EQ(form.CancelBtn->toolTip(), QStringLiteral("Exit and Do Not Transfer Result"));
  EXPECT_EQ(form.PercentBtn->toolTip(), QStringLiteral("x Percent of y"));
  EXPECT_EQ(form.DPSpin->toolTip(), QStringLiteral("Decimal Places"));
  EXPECT_EQ(form.PointBtn->text(), QStringLiteral("."));
  EXPECT_EQ(form.findChild<QToolButton*>(QStringLiteral("SevenBtn")), form.DigitBtn[7]);

  form.RadBtn->click();
  EXPECT_EQ(form.RadBtn->text(), QStringLiteral("deg"));
  form.StayOnTop(true);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace numora
