#pragma once

#include <string>
#include <string_view>

namespace numora {

// Comma-separated values as spreadsheets read them (RFC 4180), built in UTF-8: a field holding
// a comma, a double quote, CR or LF is put in double quotes with its quotes doubled; every
// record, the last one too, ends with CR LF.
class CsvWriter {
 public:
  void Field(std::string_view text);
  void EndRecord();
  const std::string& Text() const { return fText; }
  std::string Take() { return std::move(fText); }
  void Reserve(std::size_t bytes) { fText.reserve(bytes); }

 private:
  std::string fText;
  bool fFirst = true;
};

}  // namespace numora
