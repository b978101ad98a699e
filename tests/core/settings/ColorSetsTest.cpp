/*
 * Tests how the colour sets pick colours from a control's state and how their change events fire.
 * Getters take a TOrvControlState and resolve it in a fixed priority: disabled, then read-only,
 * then focus, then hot. Focus and hot apply only when ShowFocus and HotTracking are on. A state
 * colour of clNone falls back to the normal one, and clDefault gives a declared default. Setters
 * fire OnChange only on a real change, plus OnFlatChange for the flat flag, and nested
 * BeginUpdate/EndUpdate pairs hold both back until the outermost end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/OrvKitColorSets.h"

namespace numora {
namespace {

// The argument order is enabled, read-only, focused, hot, special; special defaults to false, so
// most cases read as four flags.
TOrvControlState State(bool enabled, bool readOnly, bool focused, bool hot, bool special = false) {
  return {enabled, readOnly, focused, hot, special};
}

TEST(ColorSets, EditBackgroundFollowsStateOrder) {
  TOrvCompleteColorSet s;
  s.SetShowFocus(true);
  s.SetHotTracking(true);
  struct Case {
    const char* name;
    TOrvControlState state;
    TColor expected;
  };
  // Each case also sets every lower-priority flag, so it shows which state wins; for example
  // enabled, read-only, focused and hot together give the read-only colour.
  const std::vector<Case> cases = {
      {"normal", State(true, false, false, false), s.RWColor()},
      {"disabled beats all", State(false, true, true, true), s.DisabledColor()},
      {"read-only beats focus", State(true, true, true, true), s.ROColor()},
      {"focus beats hot", State(true, false, true, true), s.FocusColor()},
      {"hot", State(true, false, false, true), s.HotColor()},
  };
  for (const Case& c : cases) EXPECT_EQ(s.GetEditColor(c.state), c.expected) << c.name;
}

TEST(ColorSets, SpecialEditsUseTheirTwins) {
  TOrvCompleteColorSet s;
  s.SetShowFocus(true);
  s.SetFocusSpecialColor(clLime);
  s.SetRWSpecialColor(clSilver);
  // A special control uses the special twin of the focus and normal colours; the last check shows
  // that a non-special control in the same state keeps the plain focus colour.
  EXPECT_EQ(s.GetEditColor(State(true, false, true, false, true)), clLime);
  EXPECT_EQ(s.GetEditColor(State(true, false, false, false, true)), clSilver);
  EXPECT_EQ(s.GetEditColor(State(true, false, true, false, false)), s.FocusColor());
}

TEST(ColorSets, SwitchedOffStatesKeepTheNormalColour) {
  TOrvCompleteColorSet s;  // ShowFocus and HotTracking are off by default
  // With their switches off, the focus and hot flags are ignored and both states give the normal
  // colour; the text colour follows the same rule.
  EXPECT_EQ(s.GetEditColor(State(true, false, true, false)), s.RWColor());
  EXPECT_EQ(s.GetEditColor(State(true, false, false, true)), s.RWColor());
  TOrvColorState text = s.GetColorStates(State(true, false, true, false));
  EXPECT_EQ(text.FontColor, s.RWFontColor());
}

TEST(ColorSets, NoneKeepsNormalAndDefaultGivesTheDeclaredDefault) {
  TOrvCompleteColorSet s;
  s.SetShowFocus(true);
  s.SetRWColor(clWhite);
  s.SetFocusColor(clNone);
  s.SetROColor(clDefault);
  // Focus set to clNone keeps the normal white, while read-only set to clDefault resolves to the
  // set's declared read-only default.
  EXPECT_EQ(s.GetEditColor(State(true, false, true, false)), clWhite);
  EXPECT_EQ(s.GetEditColor(State(true, true, false, false)), RGBColor(240, 255, 255));
  // A normal colour of clNone keeps what the caller passed in.
  s.SetRWColor(clNone);
  // The second argument is the colour the control already has; it is used when the normal colour
  // is clNone, and focus, still clNone from above, falls back to it as well.
  EXPECT_EQ(s.GetEditColor(State(true, false, false, false), clGray), clGray);
  EXPECT_EQ(s.GetEditColor(State(true, false, true, false), clGray), clGray);
}

TEST(ColorSets, TextColoursAndStyles) {
  TOrvCompleteColorSet s;
  s.SetShowFocus(true);
  s.SetRWFontColor(clBlue);
  s.SetROFontColor(clNone);
  s.SetFocusFontColor(clRed);
  s.SetFocusFontStyle(fsBold | fsItalic);
  const TOrvColorState ro = s.GetColorStates(State(true, true, false, false));
  EXPECT_EQ(ro.Color, s.ROColor());
  EXPECT_EQ(ro.FontColor, clBlue) << "read-only font clNone falls back to the normal text colour";
  const TOrvColorState focus = s.GetColorStates(State(true, false, true, false));
  EXPECT_EQ(focus.FontColor, clRed);
  EXPECT_EQ(focus.FontStyle, fsBold | fsItalic);
  // Disabled: the text colour stays as the control had it.
  const TOrvColorState disabled =
      s.GetColorStates(State(false, false, true, false), {clWindow, clGray, {}});
  EXPECT_EQ(disabled.Color, s.DisabledColor());
  EXPECT_EQ(disabled.FontColor, clGray);
}

TEST(ColorSets, NumericEditsColourBySign) {
  TOrvCompleteColorSet s;
  s.SetNumDiff(true);
  const TOrvControlState normal;
  // With NumDiff on, zero keeps the normal text colour, a negative value gives red and a positive
  // one navy; with it off, the sign is ignored.
  EXPECT_EQ(s.GetNumericColorStates(normal, 0).FontColor, s.RWFontColor());
  EXPECT_EQ(s.GetNumericColorStates(normal, -1).FontColor, clRed);
  EXPECT_EQ(s.GetNumericColorStates(normal, 1).FontColor, clNavy);
  s.SetNumDiff(false);
  EXPECT_EQ(s.GetNumericColorStates(normal, -1).FontColor, s.RWFontColor());
}

TEST(ColorSets, FrameColours) {
  TOrvCompleteColorSet s;
  s.SetShowFocus(true);
  s.SetHotTracking(true);
  s.SetBorderColor(clBlue);
  s.SetBorderFocusColor(clRed);
  s.SetBorderHotColor(clNone);
  EXPECT_EQ(s.GetFrameColor(State(true, false, false, false)), clBlue);
  EXPECT_EQ(s.GetFrameColor(State(true, false, true, false)), clRed);
  EXPECT_EQ(s.GetFrameColor(State(true, true, true, false)), clBlue) << "read-only gets the base";
  EXPECT_EQ(s.GetFrameColor(State(true, false, false, true)), clBlue) << "clNone keeps the base";
  EXPECT_EQ(s.GetFrameColor(State(false, false, false, false)), s.BorderDisabledColor());
  s.SetBorderColor(clNone);
  // With the base border clNone, the normal state falls back to the border focus colour, and with
  // that also clNone, to clWindowFrame.
  EXPECT_EQ(s.GetFrameColor(State(true, false, false, false)), clRed);
  s.SetBorderFocusColor(clNone);
  EXPECT_EQ(s.GetFrameColor(State(true, false, false, false)), clWindowFrame);
}

TEST(ColorSets, ItemMarkBoxAndHeadingColours) {
  TOrvCompleteColorSet s;
  s.SetShowFocus(true);
  s.SetHotTracking(true);
  s.SetItemFocusColor(clRed);
  s.SetItemFocusFontStyle(fsUnderline);
  s.SetItemROColor(clGray);
  s.SetMarkHotColor(clLime);
  s.SetBoxFrameFocusColor(clNone);
  s.SetHeadingHotColor(clBlue);
  s.SetHeadingHotBkColor(clYellow);
  s.SetHeadingHotFontStyle(fsBold);

  // Items, marks, box frames and headings each have their own state colours; a box-frame focus of
  // clNone falls back to the plain box-frame colour, and a heading that is not hot returns the
  // base colours with no style.
  EXPECT_EQ(s.GetItemColor(State(true, false, true, false)), (TOrvItemColors{clRed, fsUnderline}));
  EXPECT_EQ(s.GetItemColor(State(true, true, true, false)).Color, clGray);
  EXPECT_EQ(s.GetItemColor(State(false, false, false, false)).Color, s.ItemDisabledColor());
  EXPECT_EQ(s.GetMarkColor(State(true, false, false, true)), clLime);
  EXPECT_EQ(s.GetMarkColor(State(true, false, false, false)), s.MarkRWColor());
  EXPECT_EQ(s.GetBoxFrameColor(State(true, false, true, false)), s.BoxFrameColor());
  EXPECT_EQ(s.GetHeadingColors(State(true, false, false, true)),
            (TOrvHeadingColors{clBlue, clYellow, fsBold}));
  EXPECT_EQ(s.GetHeadingColors(State(true, false, false, false)),
            (TOrvHeadingColors{s.HeadingColor(), s.HeadingBkColor(), {}}));
}

// Records the two events as strings in the order they fire, so tests can check both which events
// fired and their sequence.
struct EventLog {
  std::vector<std::string> events;
  void Attach(TOrvColorSet& s) {
    s.SetOnChange([this](TOrvColorSet&) { events.push_back("change"); });
    s.SetOnFlatChange([this](TOrvColorSet&) { events.push_back("flat"); });
  }
};

TEST(ColorSets, SettersFireOnlyOnRealChanges) {
  TOrvCompleteColorSet s;
  EventLog log;
  log.Attach(s);
  // A fresh set reports true from Set_Defaults because every value is still its default.
  EXPECT_TRUE(s.Set_Defaults());

  s.SetFocusColor(s.FocusColor());
  EXPECT_TRUE(log.events.empty()) << "same value: nothing fires";
  EXPECT_TRUE(s.Set_Defaults());

  s.SetFocusColor(clRed);
  EXPECT_EQ(log.events, std::vector<std::string>{"change"});
  // After a real change, Set_Defaults reports false.
  EXPECT_FALSE(s.Set_Defaults());

  log.events.clear();
  s.SetFlat(true);
  // Changing the flat flag fires the general change event before the flat one.
  EXPECT_EQ(log.events, (std::vector<std::string>{"change", "flat"}));
}

TEST(ColorSets, UpdateBracketFiresOnceAtTheEnd) {
  TOrvCompleteColorSet s;
  EventLog log;
  log.Attach(s);
  // Nested twice: the inner EndUpdate fires nothing, and the outer one fires each event kind once
  // for both changes.
  s.BeginUpdate();
  s.BeginUpdate();
  s.SetHotColor(clRed);
  s.SetFlat(true);
  s.EndUpdate();
  EXPECT_TRUE(log.events.empty());
  s.EndUpdate();
  EXPECT_EQ(log.events, (std::vector<std::string>{"change", "flat"}));
}

TEST(ColorSets, DefaultsResetEverythingAndFire) {
  TOrvCompleteColorSet s;
  s.SetHotColor(clRed);
  s.SetGroupFrameStyle(egfsRound);
  s.SetFlat(true);
  EventLog log;
  log.Attach(s);
  // SetSet_Defaults(true) resets every value, including frame style and flat, and fires change and
  // flat once each.
  s.SetSet_Defaults(true);
  EXPECT_TRUE(s.Set_Defaults());
  EXPECT_EQ(s.HotColor(), clYellow);
  EXPECT_EQ(s.GroupFrameStyle(), egfsNormal);
  EXPECT_FALSE(s.Flat());
  EXPECT_EQ(log.events, (std::vector<std::string>{"change", "flat"}));
}

TEST(ColorSets, AssignCopiesWhatBothSetsHave) {
  TOrvCompleteColorSet complete;
  complete.SetHotColor(clRed);
  complete.SetItemFocusColor(clLime);
  complete.SetHeadingBkColor(clBlue);
  complete.SetNumDiff(true);

  TOrvItemColorSet item;
  EventLog log;
  log.Attach(item);
  // The item set takes the values it shares with the complete set; the first assign fires both
  // events, and the second fires nothing because no value differs.
  item.Assign(complete);
  EXPECT_EQ(item.HotColor(), clRed);
  EXPECT_EQ(item.ItemFocusColor(), clLime);
  EXPECT_EQ(log.events, (std::vector<std::string>{"change", "flat"}));

  log.events.clear();
  item.Assign(complete);
  EXPECT_TRUE(log.events.empty()) << "nothing differs: nothing fires";

  TOrvGroupColorSet group;
  group.SetHeadingBkColor(clAqua);
  TOrvCompleteColorSet back;
  // Assigning from a group set copies the heading colours it has, while NumDiff keeps the target's
  // own value.
  back.Assign(group);
  EXPECT_EQ(back.HeadingBkColor(), clAqua);
  EXPECT_FALSE(back.NumDiff()) << "a part the source lacks stays as it was";
}

}  // namespace
}  // namespace numora
