// Every field of the solving pages reads exactly what was typed or pasted, or refuses it with a
// message and changes nothing; a visit that changes no text changes no value.
#include <gtest/gtest.h>

#include <QMap>
#include <QStyle>
#include <variant>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/pages/CompoundInterest.h"
#include "app/pages/Depreciation.h"
#include "app/pages/Investments.h"
#include "app/pages/Loans.h"
#include "app/pages/SimpleInterest.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

template <class Page>
class FieldTrustTest : public PageTest<Page> {
 protected:
  using PageTest<Page>::fPage;

  // The edits of the "Solve" sheet, named by their field (a money field's or a spin edit's
  // inner edit by the control around it).
  QMap<QString, TOrvBaseEdit*> Edits() const {
    QMap<QString, TOrvBaseEdit*> edits;
    for (auto* e : fPage->SolveSheet()->template findChildren<TOrvBaseEdit*>()) {
      QWidget* field = e->objectName() == QLatin1String("ValueEdit") ? e->parentWidget() : e;
      edits.insert(field->objectName(), e);
    }
    return edits;
  }
  QMap<QString, TOrvBaseEdit*> InputEdits() const {
    QMap<QString, TOrvBaseEdit*> inputs;
    const auto all = Edits();
    for (auto it = all.begin(); it != all.end(); ++it) {
      // A field the chosen method does not read is disabled: nothing can be typed into it.
      if (!it.value()->ReadOnly() && it.value()->isEnabled()) inputs.insert(it.key(), it.value());
    }
    return inputs;
  }
  QList<TOrvCalcEdit*> MoneyInputs() const {
    QList<TOrvCalcEdit*> money;
    for (auto* e : fPage->SolveSheet()->template findChildren<TOrvCalcEdit*>()) {
      if (!e->ReadOnly()) money.push_back(e);
    }
    return money;
  }

  // What every field shows and holds, read without a focus change.
  struct Figure {
    QString text;
    long double value;
    bool operator==(const Figure&) const = default;
  };
  static Figure Read(TOrvBaseEdit* e) {
    long double value = 0;
    if (auto* f = qobject_cast<TOrvPosFloatEdit*>(e)) {
      value = f->AsFloat();
    } else if (auto* p = qobject_cast<TOrvPercentEdit*>(e)) {
      value = p->AsPercentage();
    } else if (auto* i = qobject_cast<TOrvPosEdit*>(e)) {
      value = static_cast<long double>(i->AsInt64());
    }
    return {e->text(), value};
  }
  QMap<QString, Figure> Figures() const {
    QMap<QString, Figure> figures;
    const auto all = Edits();
    for (auto it = all.begin(); it != all.end(); ++it) figures.insert(it.key(), Read(it.value()));
    return figures;
  }

  void SetDecimals(int decimals) {
    fPage->DPSpin->SetValue(static_cast<std::uint32_t>(decimals));
    QApplication::processEvents();
  }
  // Enters a field and leaves it with Tab, typing nothing.
  static void Visit(TOrvBaseEdit* e) {
    e->setFocus();
    QApplication::processEvents();
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
  }
  void Paste(QWidget* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    QWidget* edit = this->Editor(field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
  }
};

using SolvingPages = ::testing::Types<TLoanForm, TInvForm, TSIForm, TCIForm, TDepForm>;
TYPED_TEST_SUITE(FieldTrustTest, SolvingPages);

TYPED_TEST(FieldTrustTest, MoneyFieldsTakeTypedAndPastedArithmetic) {
  const struct {
    QString typed, shown;
  } cases[] = {
      {QStringLiteral("1500*12"), QStringLiteral("18,000.00")},
      {QStringLiteral("2(3+4)"), QStringLiteral("14.00")},
      {QStringLiteral("(2+3)4"), QStringLiteral("20.00")},
      {QStringLiteral("100+10%"), QStringLiteral("110.00")},
      {QStringLiteral("sqrt(2)*1000"), QStringLiteral("1,414.21")},
      {QStringLiteral("1,234.50"), QStringLiteral("1,234.50")},
  };
  ASSERT_FALSE(this->MoneyInputs().isEmpty());
  for (TOrvCalcEdit* field : this->MoneyInputs()) {
    for (const auto& c : cases) {
      this->TypeInto(field, c.typed);
      EXPECT_EQ(field->Text(), c.shown)
          << field->objectName().toStdString() << " typed " << c.typed.toStdString();
    }
    this->Paste(field, QStringLiteral("5000+1000"));
    EXPECT_EQ(field->Text(), QStringLiteral("6,000.00")) << field->objectName().toStdString();
    this->Paste(field, QStringLiteral("2+3"));
    EXPECT_EQ(field->Text(), QStringLiteral("5.00")) << field->objectName().toStdString();
  }
}

// Each unreadable form is refused with its message, the focus stays with the typed text, and no
// field of the page changes; putting the shown text back changes nothing either.
TYPED_TEST(FieldTrustTest, UnreadableTextIsRefusedAndChangesNothing) {
  const QString invalid = QStringLiteral("Invalid Equation");
  const struct {
    QString typed;
    QString realMessage;     // money and rate fields
    QString integerMessage;  // counts
  } cases[] = {
      {QStringLiteral("e"), invalid, invalid},
      {QStringLiteral("2*e"), invalid, invalid},
      {QStringLiteral("e+1"), invalid, invalid},
      {QStringLiteral("1..2"), invalid, invalid},
      {QStringLiteral("12abc"), QStringLiteral("Unknown Function - abc"),
       QStringLiteral("Unknown Function - abc")},
      {QStringLiteral("12.7"), QString(), QStringLiteral("'12.7' is not a valid integer value")},
  };
  const auto inputs = this->InputEdits();
  ASSERT_GE(inputs.size(), 3);
  for (auto it = inputs.begin(); it != inputs.end(); ++it) {
    const bool integer = qobject_cast<TOrvPosEdit*>(it.value()) != nullptr;
    for (const auto& c : cases) {
      const QString expected = integer ? c.integerMessage : c.realMessage;
      if (expected.isEmpty()) continue;
      SCOPED_TRACE(it.key().toStdString() + " typed " + c.typed.toStdString());
      const auto before = this->Figures();
      this->fMessages.Clear();
      this->TypeInto(it.value(), c.typed);
      EXPECT_EQ(this->Messages(), expected);
      EXPECT_TRUE(it.value()->hasFocus());
      EXPECT_EQ(it.value()->text(), c.typed);
      auto after = this->Figures();
      after[it.key()] = before[it.key()];
      EXPECT_EQ(after, before);
      // Back to the shown text: accepted, and every value is as it was.
      this->fMessages.Clear();
      this->TypeInto(it.value(), before[it.key()].text);
      EXPECT_EQ(this->Messages(), QString());
      EXPECT_EQ(this->Figures(), before);
    }
  }
}

// A solved value shown rounded keeps every digit when the user passes through its field, at
// any number of decimals, for every choice of "Solve For?".
TYPED_TEST(FieldTrustTest, VisitingFieldsKeepsEveryFigure) {
  for (const int decimals : {0, 2, 8}) {
    this->SetDecimals(decimals);
    for (int choice = 0; choice < this->fPage->SolveRG->Items().size(); ++choice) {
      SCOPED_TRACE("decimals " + std::to_string(decimals) + " choice " + std::to_string(choice));
      this->fPage->SolveRG->SetItemIndex(choice);
      this->fPage->ComputeBtnClick();
      QApplication::processEvents();
      const auto before = this->Figures();
      for (TOrvBaseEdit* e : this->Edits()) this->Visit(e);
      this->fPage->ComputeBtnClick();
      QApplication::processEvents();
      EXPECT_EQ(this->Figures(), before);
    }
  }
}

// A number cut off at the left reads as another number: every money and percent field is wide
// enough for the widest value of its kind, at any number of decimals.
TYPED_TEST(FieldTrustTest, FieldsShowTheirWholeValue) {
  auto fits = [](QLineEdit* e) {
    const int room =
        e->contentsRect().width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return e->fontMetrics().horizontalAdvance(e->text()) <= room;
  };
  for (const int decimals : {2, 18, 0}) {
    SCOPED_TRACE("decimals " + std::to_string(decimals));
    this->SetDecimals(decimals);
    QApplication::processEvents();
    for (auto* money : this->fPage->SolveSheet()->template findChildren<TOrvCalcEdit*>()) {
      money->SetAsFloat(-999999999999.99L);
      EXPECT_TRUE(fits(money->ValueEdit()))
          << money->objectName().toStdString() << " " << money->Text().toStdString() << " needs "
          << money->ValueEdit()->fontMetrics().horizontalAdvance(money->Text()) << " has "
          << money->ValueEdit()->contentsRect().width() << " of " << money->width();
    }
    for (auto* percent : this->fPage->SolveSheet()->template findChildren<TOrvPercentEdit*>()) {
      percent->SetAsPercentage(-99999.999999L);
      EXPECT_TRUE(fits(percent)) << percent->objectName().toStdString() << " "
                                 << percent->text().toStdString();
    }
  }
}

class LoanFieldTest : public PageTest<TLoanForm> {};

// The mortgage of a user report: a rate per period of 0.541666...% shown as 0.54 % must not
// become 0.54 % because the user tabbed through it.
TEST_F(LoanFieldTest, TabbingThroughASolvedRateKeepsThePayment) {
  TypeInto(fPage->PV, QStringLiteral("350000"));
  TypeInto(fPage->Periods, QStringLiteral("360"));
  TypeInto(fPage->RatePA, QStringLiteral("6.5"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("0.54%"));
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("2,212.24"));
  for (const int decimals : {2, 0}) {
    fPage->DPSpin->SetValue(static_cast<std::uint32_t>(decimals));
    Editor(fPage->Rate)->setFocus();
    QTest::keyClick(Editor(fPage->Rate), Qt::Key_Tab);
    fPage->ComputeBtnClick();
    fPage->DPSpin->SetValue(2);
    EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("2,212.24")) << decimals;
  }
  // Periods typed as arithmetic.
  TypeInto(fPage->Periods, QStringLiteral("30*12"));
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("360"));
  EXPECT_EQ(Messages(), QString());
}

// The group's controller forbids Ctrl+N: the choice stays and the page still solves.
TEST_F(LoanFieldTest, PageFollowsTheProgramsColourControllers) {
  QWidget* button = fPage->SolveRG->Button(0);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_N, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(fPage->SolveRG->ItemIndex(), 0);
  EXPECT_FALSE(fPage->GetLogInfo().contains(QStringLiteral("-1")));
  // Every field and group of the page is linked to the program's controllers.
  EXPECT_EQ(fPage->PV->UICtrl(), &fDM->UICtrl());
  EXPECT_EQ(fPage->Rate->UICtrl(), &fDM->UICtrl());
  EXPECT_EQ(fPage->Periods->UICtrl(), &fDM->UICtrl());
  EXPECT_EQ(fPage->SolveRG->UICtrl(), &fDM->GrpUICtrl());
  // A colour changed in the settings shows on the open page at once.
  fDM->UICtrl().ColorSet().SetROColor(clLime);
  EXPECT_EQ(fPage->IntAmount->AppliedColors().Color, clLime);
}

}  // namespace
}  // namespace numora
