// The two profit worksheets: breakeven and profit margin.
#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/pages/BusinessPages.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// --- Breakeven ---

TBreakevenForm::TBreakevenForm(QWidget* parent)
    : TBusinessPage({QStringLiteral(" Breakeven "), kHelpContext, false, QIcon()}, parent) {
  setObjectName(QStringLiteral("BreakevenForm"));
  FixedCosts = CreateMoneyEdit("FixedCosts", QStringLiteral("Fixed Costs:"),
                               QStringLiteral("Costs that do not change<br>with the number of "
                                              "units: rent, salaries."));
  PlaceField(FixedCosts, 0);
  VariableCost = CreateMoneyEdit("VariableCost", QStringLiteral("Variable Cost per Unit:"),
                                 QStringLiteral("What each unit <b>costs</b> to make or buy."));
  PlaceField(VariableCost, 1);
  Price = CreateMoneyEdit("Price", QStringLiteral("Price per Unit:"),
                          QStringLiteral("What each unit <b>sells</b> for."));
  PlaceField(Price, 2);
  Profit = CreateMoneyEdit("Profit", QStringLiteral("Profit:"),
                           QStringLiteral("The <b>profit</b> wanted;<br>0 for the breakeven "
                                          "point, below 0 for a loss."));
  PlaceField(Profit, 3);
  Quantity = CreateAmountEdit("Quantity", QStringLiteral("Quantity:"),
                              QStringLiteral("Number of <b>units</b> sold."), 4);
  AttachLabel(Quantity, QStringLiteral("   (units)"), elaRight);
  Contribution =
      CreateMoneyResult("Contribution", QStringLiteral("Contribution per Unit:"),
                        QStringLiteral("What each unit adds towards the fixed costs:<br>the "
                                       "<b>price</b> less the <b>variable cost</b>."),
                        5);
  Revenue = CreateMoneyResult("Revenue", QStringLiteral("Sales Revenue:"),
                              QStringLiteral("The <b>quantity</b> times the <b>price</b>."), 6);

  SolveRG = CreateSolveGroup(
      {QStringLiteral("Fixed Costs"), QStringLiteral("Variable Cost"), QStringLiteral("Price"),
       QStringLiteral("Profit"), QStringLiteral("Quantity")},
      7, QStringLiteral(" Solve For? "), 5);
  const auto solved = [this](BreakevenSolveFor what) { return SolveBreakeven(what, ReadTerms()); };
  SetSolveTable(
      SolveRG,
      {{{FixedCosts},
        [this, solved] {
          ShowMoney(FixedCosts, solved(BreakevenSolveFor::FixedCosts).fixedCosts);
        }},
       {{VariableCost},
        [this, solved] {
          ShowMoney(VariableCost, solved(BreakevenSolveFor::VariableCost).variableCost);
        }},
       {{Price}, [this, solved] { ShowMoney(Price, solved(BreakevenSolveFor::Price).price); }},
       {{Profit}, [this, solved] { ShowMoney(Profit, solved(BreakevenSolveFor::Profit).profit); }},
       {{Quantity},
        [this, solved] { Quantity->SetAsFloat(solved(BreakevenSolveFor::Quantity).quantity); }}});
  RecomputeOnExit({FixedCosts, VariableCost, Price, Profit, Quantity});
  ComputeOnChoice({SolveRG});

  // Fixed costs of 10,000 and 20 a unit towards them break even at 500 units.
  FixedCosts->SetAsFloat(10000);
  VariableCost->SetAsFloat(30);
  Price->SetAsFloat(50);
  Profit->SetAsFloat(0);
  SolveRG->SetItemIndex(static_cast<int>(BreakevenSolveFor::Quantity));
  FormCreate();
}

BreakevenTerms TBreakevenForm::ReadTerms() {
  return {MoneyIn(FixedCosts), MoneyIn(VariableCost), MoneyIn(Price), MoneyIn(Profit),
          Quantity->AsFloat()};
}

void TBreakevenForm::ShowFigures() {
  const BreakevenFigures f = BreakevenDerivedFigures(ReadTerms());
  ShowMoney(Contribution, f.contribution);
  if (f.revenue) {
    ShowMoney(Revenue, *f.revenue);
  } else {
    Revenue->Clear();
  }
}

void TBreakevenForm::ClearBtnClick() {
  for (TMoneyEdit* e : {FixedCosts, VariableCost, Price, Profit}) e->Clear();
  for (TOrvFloatEdit* e : {Quantity, Contribution, Revenue}) e->Clear();
}

QStringList TBreakevenForm::CalcLines() {
  return {QStringLiteral("Fixed Costs: ") + FixedCosts->Text(),
          QStringLiteral("Variable Cost per Unit: ") + VariableCost->Text(),
          QStringLiteral("Price per Unit: ") + Price->Text(),
          QStringLiteral("Profit: ") + Profit->Text(),
          QStringLiteral("Quantity: ") + Quantity->Text(),
          QStringLiteral("Contribution per Unit: ") + Contribution->Text(),
          QStringLiteral("Sales Revenue: ") + Revenue->Text()};
}

QString TBreakevenForm::GetLogInfo() {
  return QStringLiteral("BE(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral(") Fixed: ") + FixedCosts->Text() + QStringLiteral(" Variable: ") +
         VariableCost->Text() + QStringLiteral(" Price: ") + Price->Text() +
         QStringLiteral(" Profit: ") + Profit->Text() + QStringLiteral(" Qty: ") + Quantity->Text();
}

// --- Profit margin ---

TMarginForm::TMarginForm(QWidget* parent)
    : TBusinessPage({QStringLiteral(" Profit Margin "), kHelpContext, false, QIcon()}, parent) {
  setObjectName(QStringLiteral("MarginForm"));
  Cost = CreateMoneyEdit("Cost", QStringLiteral("Cost:"),
                         QStringLiteral("What the item <b>costs</b>."));
  PlaceField(Cost, 0);
  Price = CreateMoneyEdit("Price", QStringLiteral("Selling Price:"),
                          QStringLiteral("What the item <b>sells</b> for."));
  PlaceField(Price, 1);
  Margin = CreatePercentEdit("Margin", QStringLiteral("Gross Margin:"),
                             QStringLiteral("The profit as a percentage<br>of the <b>selling "
                                            "price</b>."));
  PlaceField(Margin, 2);
  AttachLabel(Margin, QStringLiteral("   (of the selling price)"), elaRight);
  WireRateField(Margin);
  Markup = CreatePercentEdit("Markup", QStringLiteral("Markup:"),
                             QStringLiteral("The profit as a percentage<br>of the <b>cost</b>."));
  PlaceResult(Markup, 3);
  AttachLabel(Markup, QStringLiteral("   (of the cost)"), elaRight);
  GrossProfit = CreateMoneyResult("GrossProfit", QStringLiteral("Gross Profit:"),
                                  QStringLiteral("The <b>selling price</b> less the "
                                                 "<b>cost</b>."),
                                  4);

  SolveRG = CreateSolveGroup(
      {QStringLiteral("Cost"), QStringLiteral("Selling Price"), QStringLiteral("Gross Margin")}, 5,
      QStringLiteral(" Solve For? "), 3);
  const auto solved = [this](MarginSolveFor what) { return SolveMargin(what, ReadTerms()); };
  SetSolveTable(
      SolveRG,
      {{{Cost}, [this, solved] { ShowMoney(Cost, solved(MarginSolveFor::Cost).cost); }},
       {{Price}, [this, solved] { ShowMoney(Price, solved(MarginSolveFor::Price).price); }},
       {{Margin}, [this, solved] { Margin->SetAsFloat(solved(MarginSolveFor::Margin).margin); }}});
  RecomputeOnExit({Cost, Price, Margin});
  ComputeOnChoice({SolveRG});

  // Bought for 40 and sold for 60.
  Cost->SetAsFloat(40);
  Price->SetAsFloat(60);
  SolveRG->SetItemIndex(static_cast<int>(MarginSolveFor::Margin));
  FormCreate();
}

MarginTerms TMarginForm::ReadTerms() {
  return {MoneyIn(Cost), MoneyIn(Price), Margin->AsFloat()};
}

void TMarginForm::ShowFigures() {
  const MarginFigures f = MarginDerivedFigures(ReadTerms());
  ShowMoney(GrossProfit, f.profit);
  SetOrClear(Markup, f.markup);
}

void TMarginForm::ClearBtnClick() {
  Cost->Clear();
  Price->Clear();
  Margin->Clear();
  Markup->Clear();
  GrossProfit->Clear();
}

QStringList TMarginForm::CalcLines() {
  return {QStringLiteral("Cost: ") + Cost->Text(),
          QStringLiteral("Selling Price: ") + Price->Text(),
          QStringLiteral("Gross Margin: ") + Margin->Text(),
          QStringLiteral("Markup: ") + Markup->Text(),
          QStringLiteral("Gross Profit: ") + GrossProfit->Text()};
}

QString TMarginForm::GetLogInfo() {
  return QStringLiteral("PM(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral(") Cost: ") + Cost->Text() + QStringLiteral(" Price: ") + Price->Text() +
         QStringLiteral(" Margin: ") + LogRateText(Margin) + QStringLiteral(" Markup: ") +
         LogRateText(Markup);
}

}  // namespace numora
