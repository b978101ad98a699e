/*
 * Builds CSV text one field at a time: `fFirst` keeps a comma off the first field of each record,
 * and EndRecord sets it again.
 */
#include "core/text/Csv.h"

namespace numora {

void CsvWriter::Field(std::string_view text) {
  if (!fFirst) fText += ',';
  fFirst = false;
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    fText += text;
    return;
  }
  fText += '"';
  for (char c : text) {
    if (c == '"') fText += '"';
    fText += c;
  }
  fText += '"';
}

void CsvWriter::EndRecord() {
  fText += "\r\n";
  fFirst = true;
}

}  // namespace numora
