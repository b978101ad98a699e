/*
 * Defines the 32-bit colour encoding used by the settings code. Constexpr helpers build and take
 * apart system colours and RGB colours. Named constants for each system colour index and for a set
 * of basic RGB colours are built with those helpers. TFontStyles packs the four font style flags
 * into one byte. Everything is inline and constexpr, so the constants can be used in other
 * constant expressions.
 */
#pragma once

#include <cstdint>

namespace numora {

// A 32-bit colour number: top byte 0xFF marks a system colour (low byte = its index),
// otherwise red in the low byte, then green, then blue.
using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;     // no colour of its own: keep the earlier one
inline constexpr TColor clDefault = 0x20000000;  // the library default for the role

// Only the low byte of the index is kept, so 256 wraps to 0. The top byte is set in unsigned
// arithmetic, which makes the TColor negative: index 5 gives 0xFF000005.
inline constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index & 0xFF));
}
// The test covers the whole top byte. clNone, clDefault and every RGBColor result (top byte zero)
// therefore never count as system colours.
inline constexpr bool IsSystemColor(TColor c) {
  return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u;
}
// The marker byte is not checked. Given an RGB colour, this returns its red part.
inline constexpr int SystemColorIndex(TColor c) {
  return static_cast<int>(c & 0xFF);
}
// Each part is masked to 8 bits, so 256 becomes 0 and -1 becomes 255. Red goes in the low byte:
// RGBColor(128, 0, 0) is 0x000080 and RGBColor(0, 0, 128) is 0x800000.
inline constexpr TColor RGBColor(int red, int green, int blue) {
  return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
inline constexpr int RedOf(TColor c) {
  return c & 0xFF;
}
inline constexpr int GreenOf(TColor c) {
  // Shifting a negative system colour drags in sign bits, but the mask keeps the result in the
  // range 0 to 255.
  return (c >> 8) & 0xFF;
}
inline constexpr int BlueOf(TColor c) {
  return (c >> 16) & 0xFF;
}

// System colour indexes.
enum TSystemColorIndex : int {
  sciScrollBar = 0,
  sciBackground = 1,
  sciActiveCaption = 2,
  sciInactiveCaption = 3,
  sciMenu = 4,
  sciWindow = 5,
  sciWindowFrame = 6,
  sciMenuText = 7,
  sciWindowText = 8,
  sciCaptionText = 9,
  sciActiveBorder = 10,
  sciInactiveBorder = 11,
  sciAppWorkSpace = 12,
  sciHighlight = 13,
  sciHighlightText = 14,
  sciBtnFace = 15,
  sciBtnShadow = 16,
  sciGrayText = 17,
  sciBtnText = 18,
  sciInactiveCaptionText = 19,
  sciBtnHighlight = 20,
  sci3DDkShadow = 21,
  sci3DLight = 22,
  sciInfoText = 23,
  sciInfoBk = 24,
  sciHotLight = 26,
  sciGradientActiveCaption = 27,
  sciGradientInactiveCaption = 28,
  sciMenuHighlight = 29,
  sciMenuBar = 30,
  // The count is one past the highest index, so it can size an array indexed by these values.
  // Index 25 has no name here, so not every index below the count is named.
  sciSystemColorCount = 31
};

// Each constant is its index under the 0xFF top byte; for example, clWindow is 0xFF000005.
inline constexpr TColor clScrollBar = SystemColor(sciScrollBar);
inline constexpr TColor clBackground = SystemColor(sciBackground);
inline constexpr TColor clActiveCaption = SystemColor(sciActiveCaption);
inline constexpr TColor clInactiveCaption = SystemColor(sciInactiveCaption);
inline constexpr TColor clMenu = SystemColor(sciMenu);
inline constexpr TColor clWindow = SystemColor(sciWindow);
inline constexpr TColor clWindowFrame = SystemColor(sciWindowFrame);
inline constexpr TColor clMenuText = SystemColor(sciMenuText);
inline constexpr TColor clWindowText = SystemColor(sciWindowText);
inline constexpr TColor clCaptionText = SystemColor(sciCaptionText);
inline constexpr TColor clActiveBorder = SystemColor(sciActiveBorder);
inline constexpr TColor clInactiveBorder = SystemColor(sciInactiveBorder);
inline constexpr TColor clAppWorkSpace = SystemColor(sciAppWorkSpace);
inline constexpr TColor clHighlight = SystemColor(sciHighlight);
inline constexpr TColor clHighlightText = SystemColor(sciHighlightText);
inline constexpr TColor clBtnFace = SystemColor(sciBtnFace);
inline constexpr TColor clBtnShadow = SystemColor(sciBtnShadow);
inline constexpr TColor clGrayText = SystemColor(sciGrayText);
inline constexpr TColor clBtnText = SystemColor(sciBtnText);
inline constexpr TColor clInactiveCaptionText = SystemColor(sciInactiveCaptionText);
inline constexpr TColor clBtnHighlight = SystemColor(sciBtnHighlight);
inline constexpr TColor cl3DDkShadow = SystemColor(sci3DDkShadow);
inline constexpr TColor cl3DLight = SystemColor(sci3DLight);
inline constexpr TColor clInfoText = SystemColor(sciInfoText);
inline constexpr TColor clInfoBk = SystemColor(sciInfoBk);
inline constexpr TColor clHotLight = SystemColor(sciHotLight);
inline constexpr TColor clGradientActiveCaption = SystemColor(sciGradientActiveCaption);
inline constexpr TColor clGradientInactiveCaption = SystemColor(sciGradientInactiveCaption);
inline constexpr TColor clMenuHighlight = SystemColor(sciMenuHighlight);
inline constexpr TColor clMenuBar = SystemColor(sciMenuBar);

// Because red sits in the low byte, clMaroon is 0x000080 while clNavy is 0x800000.
inline constexpr TColor clBlack = RGBColor(0, 0, 0);
inline constexpr TColor clMaroon = RGBColor(128, 0, 0);
inline constexpr TColor clGreen = RGBColor(0, 128, 0);
inline constexpr TColor clNavy = RGBColor(0, 0, 128);
inline constexpr TColor clRed = RGBColor(255, 0, 0);
inline constexpr TColor clLime = RGBColor(0, 255, 0);
inline constexpr TColor clBlue = RGBColor(0, 0, 255);
inline constexpr TColor clYellow = RGBColor(255, 255, 0);
inline constexpr TColor clAqua = RGBColor(0, 255, 255);
inline constexpr TColor clFuchsia = RGBColor(255, 0, 255);
inline constexpr TColor clWhite = RGBColor(255, 255, 255);
inline constexpr TColor clGray = RGBColor(128, 128, 128);
inline constexpr TColor clSilver = RGBColor(192, 192, 192);

// A set of font styles.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Holds the styles as bits of one byte, and equality compares those bits. Every path into fBits
// except the single-style constructor goes through FromBits, so only the four flag bits can be
// set.
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(TFontStyle style) : fBits(style) {}  // NOLINT: a style is a set of one
  // Bits above the four style flags are dropped: FromBits(0x1F) holds 0x0F.
  static constexpr TFontStyles FromBits(std::uint8_t bits) {
    TFontStyles s;
    s.fBits = bits & 0x0F;
    return s;
  }
  constexpr bool Has(TFontStyle style) const { return (fBits & style) != 0; }
  constexpr bool Empty() const { return fBits == 0; }
  constexpr std::uint8_t Bits() const { return fBits; }
  constexpr TFontStyles operator|(TFontStyles other) const { return FromBits(fBits | other.fBits); }
  // Set difference. (fsBold | fsItalic) - fsBold leaves only fsItalic, and removing a style that
  // is not present changes nothing.
  constexpr TFontStyles operator-(TFontStyles other) const {
    return FromBits(fBits & static_cast<std::uint8_t>(~other.fBits));
  }
  constexpr bool operator==(const TFontStyles&) const = default;

 private:
  std::uint8_t fBits = 0;
};

// Makes fsBold | fsItalic produce a TFontStyles, not the int that the built-in operator on the
// promoted enum values would give.
constexpr TFontStyles operator|(TFontStyle a, TFontStyle b) {
  return TFontStyles(a) | TFontStyles(b);
}

}  // namespace numora
