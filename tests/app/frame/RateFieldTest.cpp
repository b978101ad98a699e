#include <gtest/gtest.h>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/pages/Depreciation.h"
#include "app/pages/Loans.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

class LoanRateFieldTest : public PageTest<TLoanForm> {};
class DepreciationRateFieldTest : public PageTest<TDepForm> {};

// Text that cannot be evaluated is refused on leaving: the evaluator's message is shown, the
// focus stays in the field with the text as typed, and nothing is computed with it.
TEST_F(LoanRateFieldTest, UnreadableTextIsRefusedWithTheEvaluatorsMessage) {
  struct Case {
    QString typed, message;
  } cases[] = {
      {QStringLiteral("abc"), QStringLiteral("Unknown Function - abc")},
      {QStringLiteral("1O"), QStringLiteral("Unknown Function - o")},
      {QStringLiteral("5/0"), QStringLiteral("Division by Zero")},
      {QStringLiteral("2**3"), QStringLiteral("Invalid Equation")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    fMessages.Clear();
    TypeInto(fPage->Rate, c.typed);
    EXPECT_EQ(Messages(), c.message);
    EXPECT_TRUE(Editor(fPage->Rate)->hasFocus());
    EXPECT_EQ(fPage->Rate->text(), c.typed);
    EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("88.85"));
    EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("12.00%"));
  }
  // Leaving for a choice that recomputes refuses again and computes with the 1 % from before:
  // at 0 % the payment would be 83.33.
  fMessages.Clear();
  Choose(fPage->PTypeRG, 0);
  QApplication::processEvents();
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("87.97"));
  EXPECT_EQ(Messages(), QStringLiteral("Invalid Equation"));
  // Corrected, the field is read again.
  fMessages.Clear();
  TypeInto(fPage->Rate, QStringLiteral("12/12"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.00%"));
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("12.00%"));
  EXPECT_EQ(Messages(), QString());
}

TEST_F(LoanRateFieldTest, RatePerAnnumRefusesADivisionByZero) {
  TypeInto(fPage->RatePA, QStringLiteral("5/0"));
  EXPECT_EQ(Messages(), QStringLiteral("Division by Zero"));
  EXPECT_TRUE(Editor(fPage->RatePA)->hasFocus());
  EXPECT_EQ(fPage->RatePA->text(), QStringLiteral("5/0"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.00%"));
  // The recompute on leaving again still sees 12 % a year.
  Choose(fPage->PTypeRG, 0);
  QApplication::processEvents();
  EXPECT_EQ(fPage->APR->Text(), QStringLiteral("12.68%"));
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("87.97"));
}

// What was read before is read the same.
TEST_F(LoanRateFieldTest, ReadableTextIsEvaluated) {
  struct Case {
    QString typed, shown;
  } cases[] = {
      {QStringLiteral("2"), QStringLiteral("2.00%")},
      {QStringLiteral("12%"), QStringLiteral("12.00%")},
      {QStringLiteral("12/12"), QStringLiteral("1.00%")},
      {QStringLiteral("1.5e-1"), QStringLiteral("0.15%")},
      {QStringLiteral("sqrt(4)"), QStringLiteral("2.00%")},
  };
  for (const auto& c : cases) {
    TypeInto(fPage->Rate, c.typed);
    EXPECT_EQ(fPage->Rate->Text(), c.shown) << c.typed.toStdString();
  }
  // An empty field is not an expression to refuse.
  TypeInto(fPage->Rate, QString());
  EXPECT_EQ(Messages(), QString());
}

TEST_F(DepreciationRateFieldTest, UnreadableRateIsRefused) {
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Rate, QStringLiteral("40"));
  ASSERT_EQ(fPage->ClosingValue->Text(), QStringLiteral("388.80"));
  TypeInto(fPage->Rate, QStringLiteral("abc"));
  EXPECT_EQ(Messages(), QStringLiteral("Unknown Function - abc"));
  EXPECT_TRUE(Editor(fPage->Rate)->hasFocus());
  EXPECT_EQ(fPage->Rate->text(), QStringLiteral("abc"));
  EXPECT_EQ(fPage->ClosingValue->Text(), QStringLiteral("388.80"));
  fMessages.Clear();
  TypeInto(fPage->Rate, QStringLiteral("80/2"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("40.00%"));
  EXPECT_EQ(Messages(), QString());
}

}  // namespace
}  // namespace numora
