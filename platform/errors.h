// The program's exception classes. Each carries its class name
// ("EInOutError/File not found" in the readers' notes), the title of the
// error box that shows it, and a message.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  virtual const char* ClassName() const { return "Exception"; }
  // The title of the error box that shows it: the class name, unless the
  // class says in words what went wrong.
  virtual const char* Title() const { return ClassName(); }
  std::string Message() const { return what(); }
};

#define ORVANIX_EXCEPTION_CLASS(Name, BoxTitle)                        \
  class Name : public Exception {                                      \
   public:                                                             \
    explicit Name(const std::string& message) : Exception(message) {}  \
    const char* ClassName() const override { return #Name; }          \
    const char* Title() const override { return BoxTitle; }           \
  }

// A text that is not the number it should be.
ORVANIX_EXCEPTION_CLASS(EConvertError, "Unreadable number");
// A file could not be opened, read or written.
ORVANIX_EXCEPTION_CLASS(EInOutError, "File error");
// An index outside the bounds of a fixed array.
ORVANIX_EXCEPTION_CLASS(ERangeError, "ERangeError");
// A division by zero, an invalid operation or an overflow.
ORVANIX_EXCEPTION_CLASS(EMathError, "EMathError");

#undef ORVANIX_EXCEPTION_CLASS
