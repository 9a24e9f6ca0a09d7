#pragma once
// The one failure type of the program: every failure it raises carries a message
// text (single-byte, ANSI code page) and the code address where it was raised,
// which the start-up failure box shows.
#include <stdexcept>
#include <string>

namespace rtl {

// Address of the instruction after the call: evaluated as a default argument,
// it names the place that constructs the failure.
const void* CallerCodeAddress();

class Exception : public std::exception {
public:
    explicit Exception(std::string message, const void* raisedAt = CallerCodeAddress())
        : message_(std::move(message)), raisedAt_(raisedAt) {}

    const std::string& Message() const noexcept { return message_; }
    const void* RaisedAt() const noexcept { return raisedAt_; }
    // Name of the failure's kind, as the start-up failure box shows it.
    virtual const char* ClassName() const noexcept { return "Exception"; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    const void* raisedAt_;
};

// A failed operating-system call: its error number and the system's own text.
class EOSError : public Exception {
public:
    EOSError(unsigned long errorCode, const std::string& systemText, const void* raisedAt = CallerCodeAddress());
    unsigned long ErrorCode() const noexcept { return errorCode_; }
    const char* ClassName() const noexcept override { return "EOSError"; }

private:
    unsigned long errorCode_;
};

}  // namespace rtl
