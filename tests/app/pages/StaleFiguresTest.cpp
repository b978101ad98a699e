// On every solving page: a value the solve refuses leaves no figure of the last solve standing,
// the log and Copy refuse to record the page, and the message shows once.
#include <gtest/gtest.h>

#include <QClipboard>
#include <functional>
#include <memory>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitEdit.h"
#include "app/pages/Bonds.h"
#include "app/pages/BusinessPages.h"
#include "app/pages/CompoundInterest.h"
#include "app/pages/Investments.h"
#include "app/pages/Loans.h"
#include "app/pages/SimpleInterest.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

struct StaleCase {
  const char* page;
  std::function<std::unique_ptr<CalcPage>()> make;
  int solveFor;                                            // -1: as the page opens
  std::vector<std::pair<const char*, const char*>> typed;  // field name, text; the last refused
  const char* message;                                     // null: any one message
  std::function<void(CalcPage&)> setup = {};               // before the typing, then computed
};

template <class Page>
std::function<std::unique_ptr<CalcPage>()> Make() {
  return [] { return std::unique_ptr<CalcPage>(std::make_unique<Page>()); };
}

class StaleFiguresTest : public PageTest<TBreakevenForm> {
 protected:
  // The figures the page derives: its read-only fields with text.
  static QStringList FiguresShown(CalcPage& page) {
    QStringList shown;
    for (auto* e : page.SolveSheet()->findChildren<TOrvCustomEdit*>()) {
      if (e->isReadOnly() && e->isVisibleTo(&page) && !e->text().trimmed().isEmpty())
        shown << e->parentWidget()->objectName() + "/" + e->objectName() + "=" + e->text();
    }
    return shown;
  }
};

TEST_F(StaleFiguresTest, ARefusedValueLeavesNoFigureAndNothingToRecord) {
  const StaleCase cases[] = {
      {"Breakeven",
       Make<TBreakevenForm>(),
       -1,
       {{"Price", "25"}},
       "No quantity sold gives this profit at this price and cost"},
      {"Interest Conversion",
       Make<TIntConvForm>(),
       1,
       {{"Effective", "-100"}},
       "An effective rate of -100% or less leaves nothing to compound"},
      {"Percent Change",
       Make<TPctChangeForm>(),
       -1,
       {{"Periods", "0"}},
       "Number of periods cannot be zero"},
      {"Profit Margin",
       Make<TMarginForm>(),
       1,
       {{"Margin", "100"}},
       "Margin must be less than 100%: the cost would be zero or less"},
      {"Simple Interest", Make<TSIForm>(), 3, {{"FV", "90"}}, "Number of Periods out of range"},
      {"Compound Interest", Make<TCIForm>(), 3, {{"FV", "-90"}}, nullptr},
      {"Investments", Make<TInvForm>(), 2, {{"FV", "-1000"}}, nullptr},
      {"Loans", Make<TLoanForm>(), 3, {{"Payment", "5"}}, "Value must be > 0"},
      // Interest-only periods a shortened loan cannot hold are refused, not held to its length.
      {"Loans, interest only",
       Make<TLoanForm>(),
       -1,
       {{"Periods", "5"}},
       "'6' is not a whole number from 0 to 4",
       [](CalcPage& page) {
         page.findChild<TOrvIntSpinEdit*>(QStringLiteral("InterestOnlySE"))->SetValue(6);
       }},
      {"Bonds", Make<TBondForm>(), -1, {{"Redemption", "0"}}, "Redemption must be greater than 0"},
  };
  for (const StaleCase& c : cases) {
    SCOPED_TRACE(c.page);
    fPage.reset();
    std::unique_ptr<CalcPage> page = c.make();
    page->resize(900, 500);
    ASSERT_TRUE(ShowAndActivate(page.get()));
    if (c.solveFor >= 0) {
      auto* solve = page->findChild<TOrvRadioGroup*>(QStringLiteral("SolveRG"));
      ASSERT_NE(solve, nullptr);
      QTest::mouseClick(solve->Button(c.solveFor), Qt::LeftButton);
    }
    if (c.setup) {
      c.setup(*page);
      page->ComputeBtn->click();
    }
    ASSERT_TRUE(page->FiguresMatchInputs());
    fMessages.Clear();
    for (const auto& [name, text] : c.typed) {
      auto* field = page->findChild<QWidget*>(QString::fromLatin1(name));
      ASSERT_NE(field, nullptr) << name;
      TypeInto(field, QString::fromLatin1(text));
    }
    ASSERT_EQ(fMessages.Texts().size(), 1) << Messages().toStdString();
    if (c.message) {
      EXPECT_EQ(Messages(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(FiguresShown(*page), QStringList());
    EXPECT_FALSE(page->FiguresMatchInputs());

    // Neither the log nor Copy takes the page, and neither shows the message again.
    EXPECT_EQ(page->SettledLogInfo(), std::nullopt);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    page->CopyBtn->click();
    EXPECT_EQ(Clipboard(), QStringLiteral("before"));
    EXPECT_EQ(fMessages.Texts().size(), 1) << Messages().toStdString();

    // Compute asks again by name: the message once more, and still no figure.
    page->ComputeBtn->click();
    EXPECT_EQ(fMessages.Texts().size(), 2);
    EXPECT_EQ(FiguresShown(*page), QStringList());
  }
}

}  // namespace
}  // namespace numora
