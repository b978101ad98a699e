/*
 * Holds the one process-wide FormatSettings, made with its start values on first use.
 */
#include "core/text/FormatSettings.h"

namespace numora {

FormatSettings& GlobalFormatSettings() {
  static FormatSettings settings;
  return settings;
}

}  // namespace numora
