#pragma once

// The calculation modules and the one table that states each module's caption, help topic,
// navigation item and page.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

namespace numora {

class CalcPage;

// The calculation modules, numbered as the "Module" setting stores them.
enum TModule {
  mdSimpleInterest = 1,
  mdCompoundInterest = 2,
  mdInvestments = 3,
  mdLoans = 4,
  mdDepreciation = 5,
  mdDaysApart = 6,
  mdCouponDates = 7,
  mdCashFlows = 8,
  mdBonds = 9,
  mdStatistics = 10,
  mdIntConversion = 11,
  mdPctChange = 12,
  mdBreakeven = 13,
  mdProfitMargin = 14,
};

// Rows of kModules; module numbers run from 1 to kHighestModule.
inline constexpr int kModuleCount = 14;
inline constexpr int kHighestModule = 14;
// Ctrl+1 to Ctrl+9 open the modules of those numbers, Ctrl+0 the tenth.
inline constexpr int kHighestShortcutModule = 10;

struct TModuleInfo {
  TModule Module;
  const char* Caption;  // the navigation item's caption
  int HelpContext;
  int NavTag;  // the navigation item's tag
  CalcPage* (*Create)(QWidget* parent);
};

// One row per module, in module order.
extern const std::array<TModuleInfo, kModuleCount> kModules;

const TModuleInfo& ModuleInfo(TModule module);
QString ModuleCaption(TModule module);
// The module a number names (a stored "Module", a Ctrl+digit); none for other numbers.
std::optional<TModule> ModuleOfNumber(int number);
// The module of a navigation item; none for the other items.
std::optional<TModule> ModuleOfNavTag(int tag);

// Builds the page of a module; the log window calls it when the page is first shown.
CalcPage* CreateCalcPage(TModule module, QWidget* parent);

// Replaces the factory of one module (tests); an empty one restores the table's.
using TCalcPageFactory = std::function<CalcPage*(QWidget* parent)>;
TCalcPageFactory SetCalcPageFactory(TModule module, TCalcPageFactory factory);

}  // namespace numora
