/*
 * Supplies the named colour tables a colour picker offers and the list that joins them.
 * StandardColors, HTMLColors, AdditionalColors and SystemColors each build a static vector on the
 * first call and return a span over it; HTMLColors derives its names from kHTML.
 * TOrvColorList::Fill joins the standard table with the tables its flags enable and appends a
 * custom entry. SetOption, SetSelectColor, ChooseEntry and ChooseCustom then keep fItemIndex on an
 * entry with fSelectColor's colour, or on the custom entry. FilterFontNames merges screen and
 * printer font lists by device, type and pitch, dropping names that repeat in any letter case.
 */
#include "core/settings/OrvKitColorLists.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// One row of kHTML: the capitalised words become the display name, and the packed value becomes a
// colour.
struct THTMLColor {
  const char16_t* Word;  // the keyword with its words capitalised
  std::uint32_t RGB;     // 0xRRGGBB
};

// The HTML and CSS colour keywords, one per colour value name (grey shades spelled "Grey"),
// in alphabetical order of the keyword.
constexpr std::array<THTMLColor, 140> kHTML = {{
    {u"AliceBlue", 0xF0F8FF},
    {u"AntiqueWhite", 0xFAEBD7},
    {u"Aqua", 0x00FFFF},
    {u"Aquamarine", 0x7FFFD4},
    {u"Azure", 0xF0FFFF},
    {u"Beige", 0xF5F5DC},
    {u"Bisque", 0xFFE4C4},
    {u"Black", 0x000000},
    {u"BlanchedAlmond", 0xFFEBCD},
    {u"Blue", 0x0000FF},
    {u"BlueViolet", 0x8A2BE2},
    {u"Brown", 0xA52A2A},
    {u"BurlyWood", 0xDEB887},
    {u"CadetBlue", 0x5F9EA0},
    {u"Chartreuse", 0x7FFF00},
    {u"Chocolate", 0xD2691E},
    {u"Coral", 0xFF7F50},
    {u"CornflowerBlue", 0x6495ED},
    {u"Cornsilk", 0xFFF8DC},
    {u"Crimson", 0xDC143C},
    {u"Cyan", 0x00FFFF},
    {u"DarkBlue", 0x00008B},
    {u"DarkCyan", 0x008B8B},
    {u"DarkGoldenrod", 0xB8860B},
    {u"DarkGreen", 0x006400},
    {u"DarkGrey", 0xA9A9A9},
    {u"DarkKhaki", 0xBDB76B},
    {u"DarkMagenta", 0x8B008B},
    {u"DarkOliveGreen", 0x556B2F},
    {u"DarkOrange", 0xFF8C00},
    {u"DarkOrchid", 0x9932CC},
    {u"DarkRed", 0x8B0000},
    {u"DarkSalmon", 0xE9967A},
    {u"DarkSeaGreen", 0x8FBC8F},
    {u"DarkSlateBlue", 0x483D8B},
    {u"DarkSlateGrey", 0x2F4F4F},
    {u"DarkTurquoise", 0x00CED1},
    {u"DarkViolet", 0x9400D3},
    {u"DeepPink", 0xFF1493},
    {u"DeepSkyBlue", 0x00BFFF},
    {u"DimGrey", 0x696969},
    {u"DodgerBlue", 0x1E90FF},
    {u"FireBrick", 0xB22222},
    {u"FloralWhite", 0xFFFAF0},
    {u"ForestGreen", 0x228B22},
    {u"Fuchsia", 0xFF00FF},
    {u"Gainsboro", 0xDCDCDC},
    {u"GhostWhite", 0xF8F8FF},
    {u"Gold", 0xFFD700},
    {u"Goldenrod", 0xDAA520},
    {u"Green", 0x008000},
    {u"GreenYellow", 0xADFF2F},
    {u"Grey", 0x808080},
    {u"HoneyDew", 0xF0FFF0},
    {u"HotPink", 0xFF69B4},
    {u"IndianRed", 0xCD5C5C},
    {u"Indigo", 0x4B0082},
    {u"Ivory", 0xFFFFF0},
    {u"Khaki", 0xF0E68C},
    {u"Lavender", 0xE6E6FA},
    {u"LavenderBlush", 0xFFF0F5},
    {u"LawnGreen", 0x7CFC00},
    {u"LemonChiffon", 0xFFFACD},
    {u"LightBlue", 0xADD8E6},
    {u"LightCoral", 0xF08080},
    {u"LightCyan", 0xE0FFFF},
    {u"LightGoldenrodYellow", 0xFAFAD2},
    {u"LightGreen", 0x90EE90},
    {u"LightGrey", 0xD3D3D3},
    {u"LightPink", 0xFFB6C1},
    {u"LightSalmon", 0xFFA07A},
    {u"LightSeaGreen", 0x20B2AA},
    {u"LightSkyBlue", 0x87CEFA},
    {u"LightSlateGrey", 0x778899},
    {u"LightSteelBlue", 0xB0C4DE},
    {u"LightYellow", 0xFFFFE0},
    {u"Lime", 0x00FF00},
    {u"LimeGreen", 0x32CD32},
    {u"Linen", 0xFAF0E6},
    {u"Magenta", 0xFF00FF},
    {u"Maroon", 0x800000},
    {u"MediumAquamarine", 0x66CDAA},
    {u"MediumBlue", 0x0000CD},
    {u"MediumOrchid", 0xBA55D3},
    {u"MediumPurple", 0x9370DB},
    {u"MediumSeaGreen", 0x3CB371},
    {u"MediumSlateBlue", 0x7B68EE},
    {u"MediumSpringGreen", 0x00FA9A},
    {u"MediumTurquoise", 0x48D1CC},
    {u"MediumVioletRed", 0xC71585},
    {u"MidnightBlue", 0x191970},
    {u"MintCream", 0xF5FFFA},
    {u"MistyRose", 0xFFE4E1},
    {u"Moccasin", 0xFFE4B5},
    {u"NavajoWhite", 0xFFDEAD},
    {u"Navy", 0x000080},
    {u"OldLace", 0xFDF5E6},
    {u"Olive", 0x808000},
    {u"OliveDrab", 0x6B8E23},
    {u"Orange", 0xFFA500},
    {u"OrangeRed", 0xFF4500},
    {u"Orchid", 0xDA70D6},
    {u"PaleGoldenrod", 0xEEE8AA},
    {u"PaleGreen", 0x98FB98},
    {u"PaleTurquoise", 0xAFEEEE},
    {u"PaleVioletRed", 0xDB7093},
    {u"PapayaWhip", 0xFFEFD5},
    {u"PeachPuff", 0xFFDAB9},
    {u"Peru", 0xCD853F},
    {u"Pink", 0xFFC0CB},
    {u"Plum", 0xDDA0DD},
    {u"PowderBlue", 0xB0E0E6},
    {u"Purple", 0x800080},
    {u"Red", 0xFF0000},
    {u"RosyBrown", 0xBC8F8F},
    {u"RoyalBlue", 0x4169E1},
    {u"SaddleBrown", 0x8B4513},
    {u"Salmon", 0xFA8072},
    {u"SandyBrown", 0xF4A460},
    {u"SeaGreen", 0x2E8B57},
    {u"SeaShell", 0xFFF5EE},
    {u"Sienna", 0xA0522D},
    {u"Silver", 0xC0C0C0},
    {u"SkyBlue", 0x87CEEB},
    {u"SlateBlue", 0x6A5ACD},
    {u"SlateGrey", 0x708090},
    {u"Snow", 0xFFFAFA},
    {u"SpringGreen", 0x00FF7F},
    {u"SteelBlue", 0x4682B4},
    {u"Tan", 0xD2B48C},
    {u"Teal", 0x008080},
    {u"Thistle", 0xD8BFD8},
    {u"Tomato", 0xFF6347},
    {u"Turquoise", 0x40E0D0},
    {u"Violet", 0xEE82EE},
    {u"Wheat", 0xF5DEB3},
    {u"White", 0xFFFFFF},
    {u"WhiteSmoke", 0xF5F5F5},
    {u"Yellow", 0xFFFF00},
    {u"YellowGreen", 0x9ACD32},
}};

// Unpacks 0xRRGGBB into its bytes: 0x123456 gives red 0x12, green 0x34 and blue 0x56.
TColor FromRGB(std::uint32_t rgb) {
  return RGBColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// "DarkSlateGrey" becomes "Dark Slate Grey".
String SplitWords(const char16_t* word) {
  // A space goes before every capital but the first, so a one-word keyword such as "Aqua" stays as
  // it is.
  String out;
  for (const char16_t* p = word; *p; ++p) {
    if (p != word && *p >= u'A' && *p <= u'Z') out += u' ';
    out += *p;
  }
  return out;
}

std::vector<TOrvColorEntry> MakeHTMLEntries() {
  std::vector<TOrvColorEntry> entries;
  entries.reserve(kHTML.size());
  for (const THTMLColor& c : kHTML)
    entries.push_back({SplitWords(c.Word) + u" (HTML)", FromRGB(c.RGB)});
  return entries;
}

}  // namespace

std::span<const TOrvColorEntry> StandardColors() {
  // Built once on the first call; the returned span views this static vector and stays valid for
  // the rest of the program.
  static const std::vector<TOrvColorEntry> kEntries = {
      {u"Black", RGBColor(0, 0, 0)},
      {u"Maroon", RGBColor(128, 0, 0)},
      {u"Green", RGBColor(0, 128, 0)},
      {u"Olive", RGBColor(128, 128, 0)},
      {u"Navy Blue", RGBColor(0, 0, 128)},
      {u"Purple", RGBColor(128, 0, 128)},
      {u"Teal", RGBColor(0, 128, 128)},
      {u"Grey", RGBColor(128, 128, 128)},
      {u"Silver", RGBColor(192, 192, 192)},
      {u"Red", RGBColor(255, 0, 0)},
      {u"Lime", RGBColor(0, 255, 0)},
      {u"Yellow", RGBColor(255, 255, 0)},
      {u"Blue", RGBColor(0, 0, 255)},
      {u"Fuchsia", RGBColor(255, 0, 255)},
      {u"Aqua", RGBColor(0, 255, 255)},
      {u"White", RGBColor(255, 255, 255)},
      {u"Money Green", RGBColor(192, 220, 192)},
      {u"Sky Blue", RGBColor(166, 202, 240)},
      {u"Cream", RGBColor(255, 251, 240)},
      {u"Medium Grey", RGBColor(160, 160, 164)},
  };
  return kEntries;
}

std::span<const TOrvColorEntry> HTMLColors() {
  // Kept in the same order as kHTML, so entry i here and HTMLColorKeyword(i) name the same colour.
  static const std::vector<TOrvColorEntry> kEntries = MakeHTMLEntries();
  return kEntries;
}

String HTMLColorKeyword(std::size_t index) {
  // An index past the table gives an empty string.
  if (index >= kHTML.size()) return {};
  String out;
  for (const char16_t* p = kHTML[index].Word; *p; ++p)
    out += (*p >= u'A' && *p <= u'Z') ? char16_t(*p + 32) : *p;
  return out;
}

std::span<const TOrvColorEntry> AdditionalColors() {
  // Built once on the first call; Fill adds this table only when fShowAdditional is set.
  static const std::vector<TOrvColorEntry> kEntries = {
      {u"Pink", RGBColor(255, 128, 128)},       {u"Red Clay", RGBColor(128, 64, 64)},
      {u"Night Red", RGBColor(64, 0, 0)},       {u"Lemon", RGBColor(255, 255, 128)},
      {u"Peach", RGBColor(255, 128, 64)},       {u"Orange", RGBColor(255, 128, 0)},
      {u"Brown", RGBColor(128, 64, 0)},         {u"Mist Green", RGBColor(128, 255, 128)},
      {u"Yellow Green", RGBColor(128, 255, 0)}, {u"Night Green", RGBColor(0, 64, 0)},
      {u"Gold", RGBColor(128, 128, 64)},        {u"Tick Green", RGBColor(33, 161, 33)},
      {u"Sea Green", RGBColor(0, 255, 128)},    {u"Green Apple", RGBColor(0, 255, 64)},
      {u"Blue Green", RGBColor(0, 128, 64)},    {u"Forest Green", RGBColor(0, 64, 64)},
      {u"Pale Blue", RGBColor(240, 255, 255)},  {u"Sky Blue 2", RGBColor(128, 255, 255)},
      {u"Deep Blue", RGBColor(0, 64, 128)},     {u"Teal Grey", RGBColor(64, 128, 128)},
      {u"Green Blue", RGBColor(0, 128, 255)},   {u"Teal Blue", RGBColor(0, 128, 192)},
      {u"Lavender", RGBColor(128, 128, 255)},   {u"Royal Blue", RGBColor(0, 0, 160)},
      {u"Night Blue", RGBColor(0, 0, 64)},      {u"Bubble Gum", RGBColor(255, 128, 192)},
      {u"Periwinkle", RGBColor(128, 128, 192)}, {u"Plum", RGBColor(128, 0, 64)},
      {u"Black Cherry", RGBColor(64, 0, 64)},   {u"Pink Carnation", RGBColor(255, 128, 255)},
      {u"Violet Red", RGBColor(255, 0, 128)},   {u"Light Purple", RGBColor(128, 0, 255)},
      {u"Dark Purple", RGBColor(64, 0, 128)},   {u"Steel", RGBColor(181, 189, 204)},
  };
  return kEntries;
}

std::span<const TOrvColorEntry> SystemColors() {
  // These entries hold the library's system colour constants rather than RGBColor values, and they
  // include "Default" and "No Colour".
  static const std::vector<TOrvColorEntry> kEntries = {
      {u"Desktop Background", clBackground},
      {u"Active Caption", clActiveCaption},
      {u"Inactive Caption", clInactiveCaption},
      {u"Gradient Active Caption", clGradientActiveCaption},
      {u"Gradient Inactive Caption", clGradientInactiveCaption},
      {u"Caption Text", clCaptionText},
      {u"Inactive Caption Text", clInactiveCaptionText},
      {u"Menu Background", clMenu},
      {u"Menu Text", clMenuText},
      {u"Menu Selection", clMenuHighlight},
      {u"Menu Bar Background", clMenuBar},
      {u"Window Background", clWindow},
      {u"Window Text", clWindowText},
      {u"Window Frame", clWindowFrame},
      {u"Active Border", clActiveBorder},
      {u"Inactive Border", clInactiveBorder},
      {u"Application WorkSpace", clAppWorkSpace},
      {u"Selection Background", clHighlight},
      {u"Selection Text", clHighlightText},
      {u"Button Face", clBtnFace},
      {u"Button Shadow", clBtnShadow},
      {u"Button Selection", clBtnHighlight},
      {u"Button Text", clBtnText},
      {u"Grey Text", clGrayText},
      {u"3D Dark Shadow", cl3DDkShadow},
      {u"3D Light", cl3DLight},
      {u"Tool Tip Text", clInfoText},
      {u"Tool Tip Background", clInfoBk},
      {u"ScrollBar", clScrollBar},
      {u"HotLight", clHotLight},
      {u"Default", clDefault},
      {u"No Colour", clNone},
  };
  return kEntries;
}

void TOrvColorList::SetOption(bool& option, bool value) {
  // An unchanged option returns early without refilling.
  if (option == value) return;
  option = value;
  // Any change rebuilds the whole list and selects again.
  Fill();
}

void TOrvColorList::Fill() {
  // The list is rebuilt from scratch in a fixed order: standard, HTML, additional, system, then
  // the custom entry.
  fEntries.clear();
  // Copies a whole table onto the end of fEntries.
  auto append = [this](std::span<const TOrvColorEntry> table) {
    fEntries.insert(fEntries.end(), table.begin(), table.end());
  };
  append(StandardColors());
  if (fShowHTML) append(HTMLColors());
  if (fShowAdditional) append(AdditionalColors());
  if (fShowSystem) append(SystemColors());
  if (fShowCustom) {
    // Not yet appended: every entry so far is a named one.
    const bool listed =
        std::any_of(fEntries.begin(), fEntries.end(),
                    [this](const TOrvColorEntry& e) { return e.Color == fSelectColor; });
    // When the selected colour is a named one, the custom entry keeps its previous colour;
    // otherwise it takes the selected colour.
    if (!listed) fCustomColor = fSelectColor;
    // The custom entry goes last, which IndexOf, Select and SetSelectColor depend on.
    fEntries.push_back({kCustomColourName, fCustomColor});
  }
  Select();
}

int TOrvColorList::IndexOf(TColor color) const {
  // When fShowCustom is set, the last entry is left out, so the custom colour never counts as a
  // named one; with repeated colours the first entry wins.
  const int named = fShowCustom ? Count() - 1 : Count();
  for (int i = 0; i < named; ++i)
    if (fEntries[static_cast<std::size_t>(i)].Color == color) return i;
  // -1 when no named entry has the colour.
  return -1;
}

void TOrvColorList::Select() {
  fItemIndex = IndexOf(fSelectColor);
  // With no named match, the custom entry is selected when shown; otherwise the index stays -1.
  if (fItemIndex < 0 && fShowCustom) fItemIndex = Count() - 1;
}

void TOrvColorList::SetSelectColor(TColor color) {
  // Setting the same colour changes nothing, not even fItemIndex.
  if (color == fSelectColor) return;
  fSelectColor = color;
  // An unlisted colour becomes the custom entry's colour; fEntries.back() is that entry only once
  // Fill has run with fShowCustom set.
  if (fShowCustom && IndexOf(color) < 0) {
    fCustomColor = color;
    fEntries.back().Color = color;
  }
  Select();
}

// Keeps the index given even when an earlier entry has the same colour, unlike Select; returns
// whether the selected colour changed.
bool TOrvColorList::ChooseEntry(int index) {
  if (index < 0 || index >= Count()) return false;
  fItemIndex = index;
  const TColor before = fSelectColor;
  fSelectColor = fEntries[static_cast<std::size_t>(index)].Color;
  return fSelectColor != before;
}

// Makes the same custom-entry update as SetSelectColor, but runs even when the colour is
// unchanged, and reports whether it changed.
bool TOrvColorList::ChooseCustom(TColor color) {
  const TColor before = fSelectColor;
  fSelectColor = color;
  if (fShowCustom && IndexOf(color) < 0) {
    fCustomColor = color;
    fEntries.back().Color = color;
  }
  Select();
  return fSelectColor != before;
}

std::vector<String> FilterFontNames(const TOrvFontList& screen, const TOrvFontList& printer,
                                    TOrvFontDevices devices, TOrvFontTypes types,
                                    TOrvFontPitches pitches) {
  // Each name appears once, in first-seen order and with the spelling of the first font that had
  // it.
  std::vector<String> names;
  auto add = [&](const TOrvFontList& list) {
    for (const TOrvFontItem& f : list) {
      // A font must match both the pitch set and the type set to be listed.
      if (!pitches.Has(f.Pitch) || !types.Has(f.Type)) continue;
      // Duplicates are found by comparing lowered names against every name kept so far, so each
      // check grows with the list.
      const String key = AnsiLowerText(f.Name);
      const bool listed = std::any_of(names.begin(), names.end(),
                                      [&](const String& n) { return AnsiLowerText(n) == key; });
      if (!listed) names.push_back(f.Name);
    }
  };
  // Screen fonts are added first, so a name in both lists keeps its screen spelling.
  if (devices.Has(edScreen)) add(screen);
  if (devices.Has(edPrinter)) add(printer);
  return names;
}

}  // namespace numora
