#include "app/shell/PageRegistry.h"

#include "app/pages/Bonds.h"
#include "app/pages/BusinessPages.h"
#include "app/pages/CashFlowsPage.h"
#include "app/pages/CompoundInterest.h"
#include "app/pages/CouponDates.h"
#include "app/pages/DaysApart.h"
#include "app/pages/Depreciation.h"
#include "app/pages/Investments.h"
#include "app/pages/Loans.h"
#include "app/pages/SimpleInterest.h"
#include "app/pages/StatisticsPage.h"
#include "app/services/ShellIcons.h"

namespace numora {

namespace {

template <class Page>
CalcPage* Create(QWidget* parent) {
  return new Page(parent);
}

std::array<TCalcPageFactory, kHighestModule>& Overrides() {
  static std::array<TCalcPageFactory, kHighestModule> factories;
  return factories;
}

}  // namespace

const std::array<TModuleInfo, kModuleCount> kModules = {{
    {mdSimpleInterest, "Simple Interest", TSIForm::kHelpContext, 1, &Create<TSIForm>},
    {mdCompoundInterest, "Compound Interest", TCIForm::kHelpContext, 2, &Create<TCIForm>},
    {mdInvestments, "Investments (Annuities)", TInvForm::kHelpContext, 3, &Create<TInvForm>},
    {mdLoans, "Loans (Annuities / Amortization)", TLoanForm::kHelpContext, 4, &Create<TLoanForm>},
    {mdDepreciation, "Depreciation", TDepForm::kHelpContext, 5, &Create<TDepForm>},
    {mdDaysApart, "Days Apart", TDaysApartForm::kHelpContext, 101, &Create<TDaysApartForm>},
    {mdCouponDates, "Coupon Dates", TCouponDatesForm::kHelpContext, 102, &Create<TCouponDatesForm>},
    {mdCashFlows, "Cash Flows", TCashFlowsForm::kHelpContext, 103, &Create<TCashFlowsForm>},
    {mdBonds, "Bonds", TBondForm::kHelpContext, 104, &Create<TBondForm>},
    {mdStatistics, "Statistics", TStatisticsForm::kHelpContext, 105, &Create<TStatisticsForm>},
    {mdIntConversion, "Interest Conversion", TIntConvForm::kHelpContext, 401,
     &Create<TIntConvForm>},
    {mdPctChange, "Percent Change", TPctChangeForm::kHelpContext, 402, &Create<TPctChangeForm>},
    {mdBreakeven, "Breakeven", TBreakevenForm::kHelpContext, 403, &Create<TBreakevenForm>},
    {mdProfitMargin, "Profit Margin", TMarginForm::kHelpContext, 404, &Create<TMarginForm>},
}};

const TModuleInfo& ModuleInfo(TModule module) {
  for (const TModuleInfo& m : kModules)
    if (m.Module == module) return m;
  return kModules.front();
}

QString ModuleCaption(TModule module) {
  return QString::fromLatin1(ModuleInfo(module).Caption);
}

std::optional<TModule> ModuleOfNumber(int number) {
  for (const TModuleInfo& m : kModules)
    if (m.Module == number) return m.Module;
  return std::nullopt;
}

std::optional<TModule> ModuleOfNavTag(int tag) {
  for (const TModuleInfo& m : kModules)
    if (m.NavTag == tag) return m.Module;
  return std::nullopt;
}

CalcPage* CreateCalcPage(TModule module, QWidget* parent) {
  if (const TCalcPageFactory& f = Overrides()[module - 1]) return f(parent);
  CalcPage* page = ModuleInfo(module).Create(parent);
  // The navigation's tile, so that the page and its entry look alike.
  page->SetPicture(NavIcon(ModuleInfo(module).NavTag));
  return page;
}

TCalcPageFactory SetCalcPageFactory(TModule module, TCalcPageFactory factory) {
  TCalcPageFactory previous = std::move(Overrides()[module - 1]);
  Overrides()[module - 1] = std::move(factory);
  return previous;
}

}  // namespace numora
