// Arbitrary text into the date and time parsers: no crash, no hang, and text that is no date
// gives the "Invalid Date" error or 0, never a date outside the calendar.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Error.h"
#include "core/Types.h"
#include "core/dates/OrvKitDateTime.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckDate(numora::DateValue date) {
  Check(std::isfinite(date));
  if (date != 0) Check(date >= -693593 && date < 2958466);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numora;
  static ScopedFixedToday today(YMDToDate(2011, 8, 10) + 0.5);
  // Bytes as Latin-1 characters; bytes 0x80 to 0x87 stand for words the parser looks for, so
  // random input reaches the name handling too.
  static const char16_t* const kWords[] = {u"March", u"Mar", u"Tuesday", u"Tue",
                                           u"pm",    u"AM",  u"24",      u"May"};
  String text;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] >= 0x80 && data[i] < 0x88) {
      text += kWords[data[i] - 0x80];
    } else {
      text += static_cast<char16_t>(data[i]);
    }
  }

  for (const char16_t* format : {u"dd/mm/yyyy", u"mm/dd/yyyy", u"yyyy-mm-dd"}) {
    for (bool past : {false, true}) {
      try {
        const DateValue date = TextToDateInFormat(text, format, past);
        CheckDate(date);
        if (date != 0 && text.find(u'+') == String::npos && text.find(u'-') == String::npos) {
          Check(date == std::trunc(date));
        }
      } catch (const EConvertError& e) {
        Check(std::string_view(e.what()).starts_with("Invalid Date - "));
      }
    }
  }
  DateOptions quiet;
  quiet.RaiseDateErrors = false;
  CheckDate(TextToDateDef(text, 0, false, GlobalFormatSettings(), quiet));

  try {
    const DateValue time = TextToTime(text);
    Check(time >= 0 && time < 1);
  } catch (const EConvertError& e) {
    Check(std::string_view(e.what()).starts_with("Invalid Time - "));
  }
  return 0;
}
