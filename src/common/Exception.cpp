#include "common/Exception.h"

#include "common/Ansi.h"

namespace rtl {

#if defined(_MSC_VER)
extern "C" void* _ReturnAddress();
#pragma intrinsic(_ReturnAddress)
__declspec(noinline) const void* CallerCodeAddress() { return _ReturnAddress(); }
#else
__attribute__((noinline)) const void* CallerCodeAddress() { return __builtin_return_address(0); }
#endif

namespace {
constexpr auto kSystemError = ToAnsi(u8"Erreur système. Code : ");
}

EOSError::EOSError(unsigned long errorCode, const std::string& systemText, const void* raisedAt)
    : Exception(std::string(kSystemError) + std::to_string(errorCode) + ".\r\n" + systemText, raisedAt),
      errorCode_(errorCode) {}

}  // namespace rtl
