// Replay driver for fuzz targets in ordinary builds: feeds N pseudo-random inputs, biased
// towards the characters the parsers care about, and fails on any escaping exception.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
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
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  std::printf("%ld inputs replayed\n", runs);
  return 0;
}
