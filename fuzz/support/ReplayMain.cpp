// Replay driver for fuzz targets in ordinary builds: feeds every input kept in the corpus
// folders named after the count (inputs a fuzzer found, crashes mended among them), then N
// pseudo-random inputs biased towards the characters the parsers care about. A check that
// fails aborts, naming the corpus file it came from.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// What the abort handler prints: made before each input, since the handler may not allocate.
const std::string kRandom = "\nfailed on a pseudo-random input\n";
std::string gFailedOn = kRandom;

void ReportInput(int) {
  [[maybe_unused]] const ssize_t n = ::write(2, gFailedOn.data(), gFailedOn.size());
}

void Feed(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

long ReplayCorpus(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    gFailedOn = "\nfailed on " + file.string() + "\n";
    std::ifstream in(file, std::ios::binary);
    Feed(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  gFailedOn = kRandom;
  return static_cast<long>(files.size());
}

}  // namespace

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  std::signal(SIGABRT, ReportInput);
  long kept = 0;
  for (int i = 2; i < argc; ++i) kept += ReplayCorpus(argv[i]);
  static const char kAlphabet[] =
      "0123456789.,-+()%eE/:* "
      "xX^!@#$&[]=;'\"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n\t";
  std::mt19937 rng(20261213);
  for (long i = 0; i < runs; ++i) {
    const std::size_t len = rng() % 48;
    std::string input;
    for (std::size_t k = 0; k < len; ++k) {
      if (rng() % 8 == 0) {
        input.push_back(static_cast<char>(rng() % 256));
      } else {
        input.push_back(kAlphabet[rng() % (sizeof(kAlphabet) - 1)]);
      }
    }
    Feed(input);
  }
  std::printf("%ld corpus inputs and %ld pseudo-random inputs replayed\n", kept, runs);
  return 0;
}
