#pragma once
// Failures of the database layer.
#include "common/Exception.h"
#include "db/ClientApi.h"

namespace db {

class EDatabaseError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EDatabaseError"; }
};

class EIBError : public EDatabaseError {
public:
    EIBError(std::string message, isc::ISC_LONG sqlCode, const void* raisedAt = rtl::CallerCodeAddress())
        : EDatabaseError(std::move(message), raisedAt), sqlCode_(sqlCode) {}
    isc::ISC_LONG SQLCode() const noexcept { return sqlCode_; }
    const char* ClassName() const noexcept override { return "EIBError"; }

private:
    isc::ISC_LONG sqlCode_;
};

// A call of the client library failed; the message is the client's own texts.
class EIBInterBaseError : public EIBError {
public:
    using EIBError::EIBError;
    const char* ClassName() const noexcept override { return "EIBInterBaseError"; }
};

// A check of the layer itself failed, before or without calling the client.
class EIBClientError : public EIBError {
public:
    explicit EIBClientError(std::string message, const void* raisedAt = rtl::CallerCodeAddress())
        : EIBError(std::move(message), 0, raisedAt) {}
    const char* ClassName() const noexcept override { return "EIBClientError"; }
};

}  // namespace db
