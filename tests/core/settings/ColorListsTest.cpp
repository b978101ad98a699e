/*
 * Checks the colour tables, the colour list built from them, font name filtering, the
 * version-check message and the per-page preference defaults. The four colour tables have fixed
 * sizes and orders. A TOrvColorList joins the standard table with whichever optional tables are
 * switched on and, when enabled, a trailing custom entry that holds a selected colour not
 * otherwise listed. The preference test starts from a TGenPrefs holding values that can be told
 * apart, so each Apply*Defaults call can be seen to change only its own page's fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/GenPref.h"
#include "core/settings/OrvKitColorLists.h"
#include "core/settings/OrvKitUICtrl.h"
#include "core/settings/PrefDefaults.h"
#include "core/settings/VersionCheck.h"

namespace numora {
namespace {

// Converts to std::string for gtest failure messages, which the tests stream alongside the failing
// value.
std::string Utf8(const String& s) {
  return ToUtf8(s);
}

TEST(ColorLists, TablesHaveTheirOrderAndHTMLNamesAreSplitSortedKeywords) {
  EXPECT_EQ(StandardColors().size(), 20u);
  EXPECT_EQ(HTMLColors().size(), 140u);
  EXPECT_EQ(AdditionalColors().size(), 34u);
  EXPECT_EQ(SystemColors().size(), 32u);
  EXPECT_EQ(StandardColors()[4], (TOrvColorEntry{u"Navy Blue", RGBColor(0, 0, 128)}));
  EXPECT_EQ(AdditionalColors()[33], (TOrvColorEntry{u"Steel", RGBColor(181, 189, 204)}));
  EXPECT_EQ(SystemColors()[3], (TOrvColorEntry{u"Gradient Active Caption", SystemColor(27)}));
  EXPECT_EQ(SystemColors()[30].Color, clDefault);
  EXPECT_EQ(SystemColors()[31].Color, clNone);

  const auto html = HTMLColors();
  EXPECT_EQ(html[0], (TOrvColorEntry{u"Alice Blue (HTML)", RGBColor(240, 248, 255)}));
  EXPECT_EQ(html[139], (TOrvColorEntry{u"Yellow Green (HTML)", RGBColor(154, 205, 50)}));
  // Strictly increasing keywords mean the table is sorted by keyword with no two entries sharing
  // one; starting at 1 compares each neighbouring pair.
  for (std::size_t i = 1; i < html.size(); ++i) {
    EXPECT_LT(HTMLColorKeyword(i - 1), HTMLColorKeyword(i)) << i;
    // Grey shades are spelled once, as "Grey".
    EXPECT_EQ(html[i].Name.find(u"Gray"), String::npos) << Utf8(html[i].Name);
  }
  // Searched by name rather than read at a fixed index, so the check does not depend on where this
  // entry falls in the sorted order.
  bool darkSlateGrey = false;
  for (const TOrvColorEntry& e : html) darkSlateGrey |= e.Name == u"Dark Slate Grey (HTML)";
  EXPECT_TRUE(darkSlateGrey);
}

TEST(ColorLists, OptionsChooseTheTablesAndTheCustomEntryComesLast) {
  // The standard 20 are always present, plus 32 system, 34 additional, 140 HTML and 1 custom as
  // switched on: 20+32+34+1 = 87, all four give 227, and 20+34+140 = 194.
  struct Case {
    bool system, additional, html, custom;
    int count;
  };
  for (const Case& c : std::vector<Case>{{true, true, false, true, 87},
                                         {true, true, true, true, 227},
                                         {false, false, false, false, 20},
                                         {false, true, true, false, 194}}) {
    TOrvColorList list;
    list.SetShowSystemColors(c.system);
    list.SetShowAdditionalColors(c.additional);
    list.SetShowHTMLColors(c.html);
    list.SetShowCustomColor(c.custom);
    EXPECT_EQ(list.Count(), c.count) << c.system << c.additional << c.html << c.custom;
    // The last entry carries the custom name exactly when the custom entry is switched on.
    EXPECT_EQ(list.Entries().back().Name == kCustomColourName, c.custom);
  }
}

TEST(ColorLists, AListedColourIsFoundUnderItsNameNeverAsTheCustomEntry) {
  TOrvColorList list;
  list.SetSelectColor(RGBColor(1, 2, 3));  // not listed: the custom entry takes it
  // The unlisted colour is stored in the custom entry, so the selection lands on the last index,
  // Count() - 1.
  EXPECT_EQ(list.ItemIndex(), list.Count() - 1);
  EXPECT_EQ(list.Entries().back().Color, RGBColor(1, 2, 3));

  // Black is the first standard entry, so it is found at 0 rather than through the custom slot,
  // and the custom entry keeps the colour it was last given.
  list.SetSelectColor(clBlack);
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(list.Entries().back().Color, RGBColor(1, 2, 3));  // keeps its own colour

  // Filling again, with the HTML colours, finds black first (the HTML "Black" comes later).
  list.SetShowHTMLColors(true);
  EXPECT_EQ(list.ItemIndex(), 0);
  // The dialog's colour that a named entry has is chosen under that name.
  EXPECT_TRUE(list.ChooseCustom(RGBColor(255, 0, 0)));
  EXPECT_EQ(list.Entries()[static_cast<std::size_t>(list.ItemIndex())].Name, u"Red");
  EXPECT_EQ(list.Entries().back().Color, RGBColor(1, 2, 3));
  EXPECT_FALSE(list.ChooseCustom(RGBColor(255, 0, 0)));  // unchanged: no change reported
}

TEST(ColorLists, AFreshListHasNoCustomColourThatAnEntryCouldMatch) {
  TOrvColorList list;  // black, the default, is listed
  EXPECT_EQ(list.ItemIndex(), 0);
  // Until something is stored in it, the custom entry holds clNoCustomColor, which IndexOf reports
  // as absent, so no lookup can land on it.
  EXPECT_EQ(list.Entries().back().Color, clNoCustomColor);
  EXPECT_EQ(list.IndexOf(clNoCustomColor), -1);
  list.SetShowCustomColor(false);
  // With the custom entry switched off, an unlisted colour has nowhere to go and the selection
  // becomes -1.
  list.SetSelectColor(RGBColor(1, 2, 3));
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(FontLists, EachFontOnceFilteredByPitchAndType) {
  // The screen and printer lists share one name spelled in different letter case, to show the
  // merged list keeps each font once.
  const TOrvFontList screen = {{u"Alpha", efpVariable, eftTrueType},
                               {u"Mono", efpFixed, eftTrueType},
                               {u"Both", efpVariable, eftTrueType}};
  const TOrvFontList printer = {{u"BOTH", efpVariable, eftTrueType},
                                {u"Bitmap", efpFixed, eftRaster}};
  const TOrvFontTypes allTypes{eftDevice, eftRaster, eftTrueType, eftOther};
  const TOrvFontPitches allPitches{efpFixed, efpVariable, efpDefault};
  struct Case {
    TOrvFontDevices devices;
    TOrvFontTypes types;
    TOrvFontPitches pitches;
    std::vector<String> names;
  };
  // Screen fonts come first, then printer-only ones; with both devices the printer's "BOTH" is
  // dropped as a duplicate of "Both", but with the printer alone it is kept in the printer's
  // spelling.
  const std::vector<Case> cases = {
      {{edScreen, edPrinter}, allTypes, allPitches, {u"Alpha", u"Mono", u"Both", u"Bitmap"}},
      {{edPrinter}, allTypes, allPitches, {u"BOTH", u"Bitmap"}},
      {{edScreen, edPrinter}, allTypes, {efpFixed}, {u"Mono", u"Bitmap"}},
      {{edScreen, edPrinter}, {eftRaster}, allPitches, {u"Bitmap"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(FilterFontNames(screen, printer, c.devices, c.types, c.pitches), c.names) << i;
  }
}

TEST(VersionCheck, OnlyEqualityCountsAndLetterCaseDoesNot) {
  // An empty web text gives an empty message; otherwise only the matching text, in any letter
  // case, reports the current version, and both a higher and a lower version count as different.
  const std::vector<std::pair<String, String>> cases = {
      {u"", u""},
      {u"Numora Pro v1.1.1", u"You have the current version."},
      {u"NUMORA PRO V1.1.1", u"You have the current version."},
      {u"Numora Pro v1.2.0", u"You have a different version."},
      {u"Numora Pro v1.0.9", u"You have a different version."},
  };
  for (const auto& [web, expected] : cases) EXPECT_EQ(VersionCheckText(web), expected) << Utf8(web);
}

// The settings of the four pages: each value set changes its own page's rows only.
TEST(PrefDefaults, EachPageSetsOnlyItsOwnSettings) {
  // Every field gets a value no default uses, so a field an Apply call touches shows up as changed
  // and a field it leaves keeps its marked value.
  TGenPrefs marked;
  marked.HintState = 0;
  marked.HintPause = 1;
  marked.HintFont = u"Marked";
  marked.GridColor = clRed;
  marked.GridFont = u"Marked";
  marked.FormColor = clRed;
  marked.LogLines = 9;
  marked.MarginTop = 7;
  marked.MarginLeft = 7;
  marked.BrowserDefault = false;
  marked.UseProxy = true;
  marked.ProxyPort = 1;
  marked.DecimalPlaces = 7;
  // The four calculator flags start in a known pattern so the UI defaults can be seen to set some
  // of them and keep others.
  TOrvCalcOptions calc{false, false, false, true};

  // Each page starts from a fresh copy of marked, so one page's changes cannot hide another's.
  TGenPrefs p = marked;
  ApplyHintDefaults(pdConservative, p);
  EXPECT_EQ(p.HintFont, u"Arial");
  EXPECT_EQ(p.HintFontSize, 6);
  EXPECT_EQ(p.HintState, 1);
  EXPECT_EQ(p.GridFont, u"Marked");
  EXPECT_EQ(p.ProxyPort, 1);

  p = marked;
  ApplyUpdateDefaults(pdFactory, p);
  EXPECT_TRUE(p.BrowserDefault);
  EXPECT_EQ(p.ProxyPort, 8080);
  EXPECT_TRUE(p.UseProxy);  // the proxy fields are the page's own business
  EXPECT_EQ(p.HintFont, u"Marked");

  p = marked;
  ApplyPrintDefaults(pdConservative, p);
  EXPECT_EQ(p.PrinterFont, u"Courier New");
  EXPECT_EQ(p.MarginTop, 50);
  EXPECT_EQ(p.MarginLeft, 50);
  EXPECT_EQ(p.HintFont, u"Marked");

  p = marked;
  TOrvUICtrl ui, grp;
  // The controllers get their program configuration first, as at start-up, so the defaults are
  // applied over the same state the program has.
  ConfigureProgramUICtrls(ui, grp);
  ApplyUIDefaults(pdConservative, p, ui, grp, calc);
  EXPECT_EQ(p.GridFont, u"Arial");
  EXPECT_EQ(p.GridFontSize, 8);
  EXPECT_EQ(p.FormColor, clBtnFace);
  EXPECT_EQ(p.LogLines, 4);
  EXPECT_EQ(p.HintFont, u"Marked");
  EXPECT_EQ(p.DecimalPlaces, 7);
  EXPECT_FALSE(calc.ShowThousandsSeparators);
  EXPECT_FALSE(calc.LakhFormatting);
  EXPECT_FALSE(calc.PrefixFunctions);  // operator rules are not part of either set
  // The main and the group controller both receive the same colour defaults.
  for (TOrvUICtrl* c : {&ui, &grp}) {
    EXPECT_EQ(c->ColorSet().ROColor(), clBtnFace);
    EXPECT_EQ(c->ColorSet().FocusColor(), clWindow);
    EXPECT_FALSE(c->ColorSet().ShowFocus());
    EXPECT_FALSE(c->ColorSet().HotTracking());
  }

  // Applied over the conservative result, so the fields factory changes can be told apart from
  // those it leaves.
  ApplyUIDefaults(pdFactory, p, ui, grp, calc);
  EXPECT_EQ(ui.ColorSet().HotColor(), clAqua);
  EXPECT_EQ(p.FormColor, RGBColor(255, 251, 240));
  EXPECT_TRUE(calc.ShowThousandsSeparators);
  // Factory leaves the heading background (the form colour loaded at start) alone.
  EXPECT_EQ(ui.ColorSet().HeadingBkColor(), clBtnFace);
}

}  // namespace
}  // namespace numora
