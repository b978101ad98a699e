#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/calculator/OrvKitCalcForm.h"
#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitExprExitCheck.h"
#include "app/controls/OrvKitNumEdit.h"
#include "core/settings/GenPref.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

// A page in miniature: a money field as the application sets it up, and a field after it.
class CalcEditTest : public WidgetTest {
 protected:
  void SetUp() override {
    page.resize(300, 200);
    money = new TOrvCalcEdit(&page);
    money->setObjectName(QStringLiteral("PV"));
    money->move(10, 10);
    money->SetDecimalPlaces(2);
    money->SetCalculatorControl(&calc);
    money->SetFullAccuracy(true);
    money->SetAllowExpressions(true);
    next = new QLineEdit(&page);
    next->move(10, 60);
    QObject::connect(money, &TOrvCalcEdit::OnExit, [this] { ++exits; });
    ASSERT_TRUE(ShowAndActivate(&page));
  }

  // Types into the field and leaves it with Tab; lets deferred work run.
  void TypeAndLeave(const QString& text) {
    money->setFocus();
    money->ValueEdit()->selectAll();
    QTest::keyClick(money->ValueEdit(), Qt::Key_Delete);
    QTest::keyClicks(money->ValueEdit(), text);
    QTest::keyClick(money->ValueEdit(), Qt::Key_Tab);
    QApplication::processEvents();
  }

  // Answers the drop-down calculator when it opens.
  int popups = 0;
  void WhenCalculatorOpens(std::function<void(TOrvCalcForm&)> drive) {
    QTimer::singleShot(0, [this, drive] {
      auto* form = qobject_cast<TOrvCalcForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      ++popups;
      drive(*form);
    });
  }

  QWidget page;
  TOrvCalculator calc;
  TOrvCalcEdit* money = nullptr;
  QLineEdit* next = nullptr;
  int exits = 0;
};

TEST_F(CalcEditTest, ExpressionsAreEvaluatedOnLeaving) {
  struct Case {
    const char* typed;
    const char* shown;
    Extended value;
  };
  const Case cases[] = {
      {"100+5%", "105.00", 105},  // unary percent in the field's own engine
      {"1500*12", "18000.00", 18000},  {"2+3*4", "14.00", 14},
      {"1,234.5", "1234.50", 1234.5L}, {"", "0.00", 0},
  };
  for (const Case& c : cases) {
    TypeAndLeave(QString::fromUtf8(c.typed));
    EXPECT_EQ(money->ValueEdit()->text(), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(money->AsFloat(), c.value) << c.typed;
  }
  EXPECT_TRUE(fMessages.Texts().isEmpty());
}

TEST_F(CalcEditTest, FullAccuracyKeepsTheUnroundedResult) {
  TypeAndLeave(QStringLiteral("1/3"));
  EXPECT_EQ(money->ValueEdit()->text(), QStringLiteral("0.33"));
  EXPECT_NEAR(static_cast<double>(money->AsFloat()), 1.0 / 3.0, 1e-15);
  EXPECT_TRUE(next->hasFocus());
}

TEST_F(CalcEditTest, FailedExpressionIsReportedAndTheOldValueKept) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"abc", "Unknown Function - abc"},
      {"1/0", "Division by Zero"},
  };
  for (const Case& c : cases) {
    money->SetAsFloat(250);
    exits = 0;
    fMessages.Clear();
    TypeAndLeave(QString::fromUtf8(c.typed));
    EXPECT_EQ(fMessages.Texts(), QStringList{QString::fromUtf8(c.message)}) << c.typed;
    EXPECT_EQ(money->AsFloat(), 250) << c.typed;
    EXPECT_TRUE(money->Focused()) << c.typed;
    EXPECT_EQ(money->ValueEdit()->text(), QString::fromUtf8(c.typed));
    EXPECT_EQ(exits, 0) << "the page must not compute on with " << c.typed;
  }
  // Corrected, the field is left as usual.
  money->ValueEdit()->selectAll();
  QTest::keyClicks(money->ValueEdit(), QStringLiteral("7*3"));
  QTest::keyClick(money->ValueEdit(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(money->AsFloat(), 21);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(next->hasFocus());
}

TEST_F(CalcEditTest, TypingIsNotInterruptedByMessages) {
  money->SetAsFloat(10);
  money->setFocus();
  money->ValueEdit()->selectAll();
  QTest::keyClicks(money->ValueEdit(), QStringLiteral("1/"));
  QApplication::processEvents();
  EXPECT_TRUE(fMessages.Texts().isEmpty());
  // An unfinished expression keeps the value the field had.
  EXPECT_EQ(money->AsFloat(), 1);
}

TEST_F(CalcEditTest, CheckWorksForAPlainPercentEdit) {
  auto* rate = new TOrvPercentEdit(&page);
  rate->move(10, 100);
  rate->show();
  rate->SetAllowAllChars(true);
  rate->SetAsPercentage(12);
  int rateExits = 0;
  QObject::connect(rate, &TOrvPercentEdit::OnExit, [&] { ++rateExits; });
  CheckExpressionOnExit(rate);
  rate->setFocus();
  rate->selectAll();
  QTest::keyClicks(rate, QStringLiteral("sqr(4)"));
  QTest::keyClick(rate, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(fMessages.Texts(), QStringList{QStringLiteral("Unknown Function - sqr")});
  EXPECT_EQ(rateExits, 0);
  EXPECT_TRUE(rate->hasFocus());
  EXPECT_EQ(rate->text(), QStringLiteral("sqr(4)"));

  rate->selectAll();
  QTest::keyClicks(rate, QStringLiteral("5*2"));
  QTest::keyClick(rate, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(rateExits, 1);
  EXPECT_EQ(fMessages.Texts().size(), 1);
}

TEST_F(CalcEditTest, DropDownTransfersOrCancels) {
  money->SetAsFloat(40);
  WhenCalculatorOpens([](TOrvCalcForm& f) {
    EXPECT_EQ(f.CalcEngine().GetDisplayValue(), 40);
    EXPECT_EQ(f.CalcEngine().GetDecimalPlaces(), 2);  // the field's decimals
    QTest::keyClicks(f.Panel, QStringLiteral("+2="));
    QTest::keyClick(f.Panel, Qt::Key_F10);
  });
  money->CalcBtn()->click();
  EXPECT_EQ(money->AsFloat(), 42);
  EXPECT_FALSE(money->PopupCancelled());
  EXPECT_TRUE(money->ValueEdit()->isEnabled());

  WhenCalculatorOpens([](TOrvCalcForm& f) {
    QTest::keyClicks(f.Panel, QStringLiteral("*9="));
    QTest::keyClick(f.Panel, Qt::Key_Escape);
  });
  money->setFocus();
  QTest::keyClick(money->ValueEdit(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(popups, 2);
  EXPECT_EQ(money->AsFloat(), 42);
  EXPECT_TRUE(money->PopupCancelled());
}

TEST_F(CalcEditTest, ReadOnlyFieldRefusesTheDropDown) {
  money->SetReadOnly(true);
  EXPECT_FALSE(money->CalcBtn()->isEnabled());
  money->setFocus();
  QTest::keyClick(money->ValueEdit(), Qt::Key_Down, Qt::AltModifier);
  money->DoPopup();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  money->SetReadOnly(false);
  EXPECT_TRUE(money->CalcBtn()->isEnabled());
}

TEST_F(CalcEditTest, DropDownOpensUnderTheFieldOrAboveNearTheBottom) {
  QPoint at;
  auto answer = [&](TOrvCalcForm& f) {
    at = f.pos();
    f.close();
  };
  WhenCalculatorOpens(answer);
  money->DoPopup();
  const QPoint under = money->mapToGlobal(QPoint(0, money->height()));
  EXPECT_EQ(at, under);

  const QRect screen = money->screen()->geometry();
  page.move(screen.right() - 120, screen.bottom() - 100);
  QApplication::processEvents();
  WhenCalculatorOpens(answer);
  money->DoPopup();
  const QPoint top = money->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(at.y(), top.y() - 266);
  EXPECT_EQ(at.x(), screen.x() + screen.width() - 196);
}

TEST_F(CalcEditTest, ButtonPictureFollowsTheComponent) {
  const QImage builtIn = money->CalcBtn()->icon().pixmap(16, 16).toImage();
  QPixmap strip(32, 16);  // two sub-pictures: the first is shown
  strip.fill(Qt::blue);
  calc.SetCalcEditGlyph(strip);
  const QImage own = money->CalcBtn()->icon().pixmap(16, 16).toImage();
  EXPECT_NE(own, builtIn);
  EXPECT_EQ(own.pixelColor(8, 8), QColor(Qt::blue));
  money->SetCalculatorControl(nullptr);
  EXPECT_EQ(money->CalcBtn()->icon().pixmap(16, 16).toImage(), builtIn);
  calc.SetCalcEditGlyph(QPixmap());  // no longer listed: nothing to tell
}

TEST_F(CalcEditTest, EditorDisabledTakesNoTypingButKeepsBackspace) {
  money->SetAllowExpressions(false);
  money->SetAsFloat(12);
  money->SetEditorEnabled(false);
  money->setFocus();
  money->ValueEdit()->end(false);
  QTest::keyClicks(money->ValueEdit(), QStringLiteral("99"));
  EXPECT_EQ(money->ValueEdit()->text(), QStringLiteral("12.00"));
  QTest::keyClick(money->ValueEdit(), Qt::Key_Backspace);
  EXPECT_EQ(money->ValueEdit()->text(), QStringLiteral("12.0"));
}

TEST_F(CalcEditTest, PagesApplyTheDisplaySettings) {
  const TGenPrefs savedPrefs = Prefs();
  const TOrvCalcOptions savedOptions = CalcOptions();
  Prefs().DecimalPlaces = 3;
  Prefs().TrimTrailingZeroes = false;
  CalcOptions().ShowThousandsSeparators = true;
  money->SetAsFloat(1234.5);
  UpdateCalcEdit(money);
  EXPECT_EQ(money->ValueEdit()->text(), QStringLiteral("1,234.500"));
  UpdateCalcEdit(money, 1);
  EXPECT_EQ(money->ValueEdit()->text(), QStringLiteral("1,234.5"));
  CalcOptions().ShowThousandsSeparators = false;
  UpdateCalcEdit(money, 1);
  EXPECT_EQ(money->ValueEdit()->text(), QStringLiteral("1234.5"));

  TOrvPercentEdit rate(&page);
  UpdatePercentEdit(&rate);
  EXPECT_TRUE(rate.AllowAllChars());
  EXPECT_EQ(rate.DecimalPlaces(), 3);
  Prefs() = savedPrefs;
  CalcOptions() = savedOptions;
}

}  // namespace
}  // namespace numora
