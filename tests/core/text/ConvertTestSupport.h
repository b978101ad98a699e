#pragma once

#include "core/text/OrvKitConvert.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {

// Point decimal, comma thousands, and the conversion flags at their start values, all
// restored after the test.
class ConvertTest : public RegionalSettingsTest {
 protected:
  static ConvertOptions With(bool blankWhenZero, bool showPlusSign) {
    ConvertOptions o = CurrentConvertOptions();
    o.BlankWhenZero = blankWhenZero;
    o.ShowPlusSign = showPlusSign;
    return o;
  }
  // Comma decimal, point thousands.
  static ConvertOptions Continental() {
    ConvertOptions o = CurrentConvertOptions();
    o.DecimalSeparator = u',';
    o.ThousandSeparator = u'.';
    return o;
  }

 private:
  ScopedConvertFlags fFlags{ConvertFlags{}};
};

}  // namespace numora
