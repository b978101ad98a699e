#pragma once

#include <optional>

#include "core/Types.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// Group separators are taken only where they group whole thousands (or lakhs) of a number's
// integer part; a blank between two digits counts as one. Anywhere else a separator would
// change the value silently (6,5 read as 65), so the text is refused: the message that says
// so ("\"6,5\" is not a number in this format: use 6.5"), or nothing when the text is sound.
// The float readers (ParseFloatText, TextToFloat) refuse such text with this message too.
std::optional<String> MisplacedGrouping(const String& text,
                                        const ConvertOptions& options = CurrentConvertOptions());

// The text without its group separators and the blanks between digits.
String StripGrouping(const String& text, const ConvertOptions& options = CurrentConvertOptions());

}  // namespace numora
