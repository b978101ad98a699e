#pragma once

#include <exception>
#include <string>

namespace numora {

// The one exception family of the core. what() is the message exactly as the user sees it.
class Error : public std::exception {
 public:
  explicit Error(std::string message) : fMessage(std::move(message)) {}
  const char* what() const noexcept override { return fMessage.c_str(); }
  const std::string& Message() const noexcept { return fMessage; }

 private:
  std::string fMessage;
};

class EMathError : public Error {
 public:
  using Error::Error;
};

class EConvertError : public Error {
 public:
  using Error::Error;
};

// The three floating-point faults, with the platform's messages.
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

}  // namespace numora
