#include "tests/support/CoreTestSupport.h"

namespace numora {

FormatSettings TestFormatSettings() {
  FormatSettings fs;
  fs.DecimalSeparator = u'.';
  fs.ThousandSeparator = u',';
  fs.DateSeparator = u'/';
  fs.TimeSeparator = u':';
  fs.ShortDateFormat = u"dd/mm/yyyy";
  fs.LongDateFormat = u"dddd, d mmmm yyyy";
  fs.ShortTimeFormat = u"h:nn";
  fs.LongTimeFormat = u"h:nn:ss";
  return fs;
}

}  // namespace numora
