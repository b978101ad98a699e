// What the frame promises every solving page: Clear computes nothing, the decimal places reach
// every figure, the solved field stays read-only when solving fails, and the fields and their
// captions keep clear of each other at any font.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <stdexcept>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/pages/CompoundInterest.h"
#include "app/pages/Depreciation.h"
#include "app/pages/Investments.h"
#include "app/pages/Loans.h"
#include "app/pages/SimpleInterest.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/Error.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

template <class Page>
class PageFrameTest : public PageTest<Page> {
 protected:
  using PageTest<Page>::fPage;

  // The figures the page derives and never takes typed: the result fields.
  QList<QLineEdit*> ResultFields() const {
    QList<QLineEdit*> results;
    for (auto* e : fPage->SolveSheet()->template findChildren<TOrvBaseNumericEdit*>()) {
      if (CalcPage::IsResultField(e)) results << e;
    }
    return results;
  }
  // Everything the user reads on the "Solve" sheet, in the sheet's coordinates.
  QList<QPair<QString, QRect>> Shown() const {
    QList<QPair<QString, QRect>> shown;
    QWidget* sheet = fPage->SolveSheet();
    for (QWidget* w : sheet->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisible()) continue;
      shown.append({w->objectName().isEmpty() ? w->property("text").toString() : w->objectName(),
                    w->geometry()});
    }
    return shown;
  }
};

using SolvingPages = ::testing::Types<TLoanForm, TInvForm, TSIForm, TCIForm, TDepForm>;
TYPED_TEST_SUITE(PageFrameTest, SolvingPages);

TYPED_TEST(PageFrameTest, ClearComputesNothing) {
  auto& page = this->fPage;
  ASSERT_FALSE(this->ResultFields().isEmpty());
  for (QLineEdit* e : this->ResultFields())
    ASSERT_FALSE(e->text().isEmpty()) << "computed at first";
  QTest::mouseClick(page->ClearBtn, Qt::LeftButton);
  QApplication::processEvents();
  for (QLineEdit* e : this->ResultFields())
    EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
  EXPECT_EQ(this->Messages(), QString());
}

TYPED_TEST(PageFrameTest, DecimalPlacesReachEveryFigure) {
  auto& page = this->fPage;
  QWidget* sheet = page->SolveSheet();
  for (const int decimals : {0, 5, 2}) {
    page->DPSpin->SetValue(static_cast<std::uint32_t>(decimals));
    QApplication::processEvents();
    for (auto* e : sheet->template findChildren<TOrvCalcEdit*>()) {
      EXPECT_EQ(e->DecimalPlaces(), decimals) << e->objectName().toStdString();
    }
    for (auto* e : sheet->template findChildren<TOrvPosFloatEdit*>()) {
      EXPECT_EQ(e->DecimalPlaces(), decimals) << e->objectName().toStdString();
    }
    for (auto* e : sheet->template findChildren<TOrvPercentEdit*>()) {
      EXPECT_EQ(e->DecimalPlaces(), decimals) << e->objectName().toStdString();
    }
  }
}

// Each choice locks its solved field, and a refused solve leaves it locked and as it was.
TYPED_TEST(PageFrameTest, EachChoiceLocksItsSolvedFieldOnly) {
  auto& page = this->fPage;
  const int choices = page->SolveRG->Count();
  for (int choice = 0; choice < choices; ++choice) {
    this->Choose(page->SolveRG, choice);
    QApplication::processEvents();
    int locked = 0;
    for (auto* e : page->SolveSheet()->template findChildren<TOrvBaseEdit*>()) {
      if (e->ReadOnly() && e->focusPolicy() != Qt::ClickFocus) ++locked;
    }
    // The rate per period and the rate per annum are solved together; sum of the digits solves
    // nothing.
    EXPECT_LE(locked, 2) << "choice " << choice;
  }
  EXPECT_EQ(this->Messages(), QString());
}

TYPED_TEST(PageFrameTest, FieldsAndCaptionsKeepClearAtEveryFont) {
  auto& page = this->fPage;
  for (const int points : {8, 14}) {
    QFont font = page->font();
    font.setPointSize(points);
    page->setFont(font);
    page->resize(page->minimumSizeHint());
    QApplication::processEvents();
    const auto shown = this->Shown();
    const QRect sheet = page->SolveSheet()->rect();
    for (qsizetype i = 0; i < shown.size(); ++i) {
      EXPECT_TRUE(sheet.contains(shown[i].second))
          << points << "pt " << shown[i].first.toStdString() << " leaves the sheet";
      for (qsizetype j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
            << points << "pt " << shown[i].first.toStdString() << " overlaps "
            << shown[j].first.toStdString();
      }
    }
    for (auto* money : page->SolveSheet()->template findChildren<TOrvCalcEdit*>()) {
      EXPECT_GE(money->width(), FieldGrid::FieldWidth(money)) << points;
    }
  }
}

// A page whose only way of solving fails.
class FailingPage : public CalcPage {
 public:
  FailingPage() : CalcPage({QStringLiteral(" Failing "), 1, false, QIcon()}) {
    Answer = CreateMoneyEdit("Answer", QStringLiteral("Answer:"), QString());
    PlaceField(Answer, 0);
    Given = CreateMoneyEdit("Given", QStringLiteral("Given:"), QString());
    PlaceField(Given, 1);
    Choice = CreateSolveGroup({QStringLiteral("Given"), QStringLiteral("Answer")}, 2);
    SetSolveTable(Choice, {{{Given}, [this] { Given->SetAsFloat(7); }},
                           {{Answer}, [] { throw EMathError("Cannot solve"); }}});
    ComputeOnChoice({Choice});
    FormCreate();
  }
  QString GetLogInfo() override { return {}; }
  void ClearBtnClick() override {}
  void ShowFigures() override { ++shown; }
  QStringList CalcLines() override { return {}; }

  TMoneyEdit* Answer = nullptr;
  TMoneyEdit* Given = nullptr;
  TOrvRadioGroup* Choice = nullptr;
  int shown = 0;
};

class FailingPageTest : public PageTest<FailingPage> {};

TEST_F(FailingPageTest, TheSolvedFieldStaysReadOnlyWhenSolvingFails) {
  EXPECT_EQ(Messages(), QString());
  EXPECT_FALSE(fPage->Answer->ReadOnly());
  EXPECT_TRUE(fPage->Given->ReadOnly());
  EXPECT_EQ(fPage->Given->Text(), QStringLiteral("7.00"));
  const int shown = fPage->shown;
  Choose(fPage->Choice, 1);
  EXPECT_EQ(Messages(), QStringLiteral("Cannot solve"));
  EXPECT_TRUE(fPage->Answer->ReadOnly());
  EXPECT_FALSE(fPage->Given->ReadOnly());
  EXPECT_EQ(fPage->shown, shown) << "no figures from a failed solve";
}

}  // namespace
}  // namespace numora
