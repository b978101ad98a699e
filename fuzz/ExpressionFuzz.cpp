// Feeds arbitrary text to the expression evaluator: no crash, no escaping exception, a finite
// result, 0 with a message on failure, and the engine's settings put back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/calculator/OrvKitExpressions.h"

using namespace numora;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the engine's options; the rest is the text, widened from Latin-1.
  const std::uint8_t control = data[0];
  const String text(data + 1, data + size);
  const TOrvAngleMode mode = static_cast<TOrvAngleMode>(control % 3);

  TOrvCalcEngine engine;
  engine.SetPrecedence(control & 4);
  engine.SetBinaryPercent(control & 8);
  engine.SetMemory(1.5L);
  engine.SetAngleMode(amGradiants);
  String error;
  const Extended value = EvaluateExpression(text, engine, 2, mode, error);
  Check(std::isfinite(value));
  Check(error.empty() || value == 0);
  Check(engine.GetMemoryValue() == 1.5L);
  Check(engine.GetAngleMode() == amGradiants);
  Check(!engine.GetPrefixFunctions());

  Check(std::isfinite(EvaluateExpression(text, mode)));
  return 0;
}
