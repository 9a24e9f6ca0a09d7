#pragma once
// The scripted client library, loaded by the database layer by its path like
// the real one, and scripted and read by the test through its control entries.
#include <memory>
#include <string>
#include <vector>

#include "db/ClientLibrary.h"

namespace testing_support {

class FakeClient {
public:
    explicit FakeClient(const char* path = FAKE_CLIENT_PATH);
    ~FakeClient();
    FakeClient(const FakeClient&) = delete;
    FakeClient& operator=(const FakeClient&) = delete;

    // Starts afresh with this script (see test/fakeclient for its language).
    void Script(const std::string& script) const;
    // The calls made since the script was installed, one line each.
    std::vector<std::string> Log() const;
    // Only the entry points' names, in call order.
    std::vector<std::string> Calls() const;

    const std::shared_ptr<const db::ClientLibrary>& Library() const { return library_; }

private:
    std::shared_ptr<const db::ClientLibrary> library_;
    void* control_ = nullptr;
    void (*script_)(const char*) = nullptr;
    const char* (*log_)() = nullptr;
};

}  // namespace testing_support
