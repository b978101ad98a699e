#include "core/text/OrvKitConvert.h"

#include "core/text/FormatSettings.h"

namespace numora {

ConvertFlags& GlobalConvertFlags() {
  static ConvertFlags flags;
  return flags;
}

ConvertOptions CurrentConvertOptions() {
  const FormatSettings& fs = GlobalFormatSettings();
  const ConvertFlags& flags = GlobalConvertFlags();
  return {fs.DecimalSeparator, fs.ThousandSeparator, flags.BlankWhenZero, flags.ShowPlusSign,
          flags.RaiseConversionErrors};
}

}  // namespace numora
