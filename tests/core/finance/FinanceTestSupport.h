#pragma once

#include <functional>
#include <string>

#include "core/Error.h"

namespace numora {

// Runs f and returns the message of the EMathError it raised ("" when none).
inline std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EMathError& e) {
    return e.what();
  }
  return "";
}

}  // namespace numora
