#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "core/Types.h"
#include "core/settings/OrvKitColors.h"

namespace numora {

// A named colour of the colour lists.
struct TOrvColorEntry {
  String Name;
  TColor Color = clBlack;
  bool operator==(const TOrvColorEntry&) const = default;
};

// The colour-list tables, each in list order.
std::span<const TOrvColorEntry> StandardColors();    // 20
std::span<const TOrvColorEntry> HTMLColors();        // 140, named "Alice Blue (HTML)" ...
std::span<const TOrvColorEntry> AdditionalColors();  // 34
std::span<const TOrvColorEntry> SystemColors();      // 32, "Default" and "No Colour" last

// The CSS keyword of an HTML entry ("aliceblue", "darkslategrey"), in the table's order.
String HTMLColorKeyword(std::size_t index);

inline constexpr char16_t kCustomColourName[] = u"Custom Colour ...";

// The custom entry's colour before any colour was custom: a number no entry has and no colour
// stands for (top byte 0x7F), drawn as an empty sample.
inline constexpr TColor clNoCustomColor = 0x7FFFFFFF;

// What a colour list shows and which entry it has chosen. The custom entry, when shown, is last
// and never carries a colour an earlier entry has, so a listed colour is always found under its
// own name.
class TOrvColorList {
 public:
  TOrvColorList() { Fill(); }

  bool ShowSystemColors() const { return fShowSystem; }
  void SetShowSystemColors(bool value) { SetOption(fShowSystem, value); }
  bool ShowAdditionalColors() const { return fShowAdditional; }
  void SetShowAdditionalColors(bool value) { SetOption(fShowAdditional, value); }
  bool ShowHTMLColors() const { return fShowHTML; }
  void SetShowHTMLColors(bool value) { SetOption(fShowHTML, value); }
  bool ShowCustomColor() const { return fShowCustom; }
  void SetShowCustomColor(bool value) { SetOption(fShowCustom, value); }

  const std::vector<TOrvColorEntry>& Entries() const { return fEntries; }
  int Count() const { return static_cast<int>(fEntries.size()); }
  // The chosen entry; -1 when the colour is not listed and there is no custom entry.
  int ItemIndex() const { return fItemIndex; }
  TColor SelectColor() const { return fSelectColor; }
  TColor CustomColor() const { return fCustomColor; }
  bool IsCustomIndex(int index) const { return fShowCustom && index == Count() - 1; }
  // The first named entry (the custom one excluded) with the colour, or -1.
  int IndexOf(TColor color) const;

  // The program sets the colour: the first entry that has it is chosen, else the custom entry
  // takes it.
  void SetSelectColor(TColor color);
  // The user chose a named entry; true when the colour changed.
  bool ChooseEntry(int index);
  // The colour dialog gave a colour; a listed one is chosen under its name. True when the colour
  // changed.
  bool ChooseCustom(TColor color);

 private:
  void SetOption(bool& option, bool value);
  void Fill();
  void Select();

  bool fShowSystem = true;
  bool fShowAdditional = true;
  bool fShowHTML = false;
  bool fShowCustom = true;
  TColor fSelectColor = clBlack;
  TColor fCustomColor = clNoCustomColor;
  int fItemIndex = -1;
  std::vector<TOrvColorEntry> fEntries;
};

// A small set of enumeration values (at most 32).
template <class E>
class TOrvEnumSet {
 public:
  constexpr TOrvEnumSet() = default;
  constexpr TOrvEnumSet(std::initializer_list<E> values) {
    for (E v : values) fBits |= Bit(v);
  }
  constexpr bool Has(E v) const { return (fBits & Bit(v)) != 0; }
  constexpr bool Empty() const { return fBits == 0; }
  constexpr bool operator==(const TOrvEnumSet&) const = default;

 private:
  static constexpr unsigned Bit(E v) { return 1u << static_cast<unsigned>(v); }
  unsigned fBits = 0;
};

enum TOrvFontDevice { edScreen, edPrinter };
enum TOrvFontType { eftDevice, eftRaster, eftTrueType, eftOther };
enum TOrvFontPitch { efpFixed, efpVariable, efpDefault };
using TOrvFontDevices = TOrvEnumSet<TOrvFontDevice>;
using TOrvFontTypes = TOrvEnumSet<TOrvFontType>;
using TOrvFontPitches = TOrvEnumSet<TOrvFontPitch>;

// An installed font as the font lists know it.
struct TOrvFontItem {
  String Name;
  TOrvFontPitch Pitch = efpDefault;
  TOrvFontType Type = eftOther;
};
using TOrvFontList = std::vector<TOrvFontItem>;

// The names a font list shows: the screen fonts, then the printer fonts not yet listed (names
// compared without regard to letter case), each passing the pitch and type filters.
std::vector<String> FilterFontNames(const TOrvFontList& screen, const TOrvFontList& printer,
                                    TOrvFontDevices devices, TOrvFontTypes types,
                                    TOrvFontPitches pitches);

}  // namespace numora
