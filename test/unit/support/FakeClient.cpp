#include "support/FakeClient.h"

#include <dlfcn.h>

#include <sstream>
#include <stdexcept>

namespace testing_support {

FakeClient::FakeClient(const char* path) : library_(db::ClientLibrary::Load(path)) {
    control_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!control_) throw std::runtime_error(dlerror());
    script_ = reinterpret_cast<void (*)(const char*)>(dlsym(control_, "fake_client_script"));
    log_ = reinterpret_cast<const char* (*)()>(dlsym(control_, "fake_client_log"));
    if (!script_ || !log_) throw std::runtime_error("not the scripted fake client");
    Script("");
}

FakeClient::~FakeClient() { dlclose(control_); }

void FakeClient::Script(const std::string& script) const { script_(script.c_str()); }

std::vector<std::string> FakeClient::Log() const {
    std::vector<std::string> lines;
    std::istringstream in(log_());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> FakeClient::Calls() const {
    std::vector<std::string> names;
    for (const auto& line : Log()) names.push_back(line.substr(0, line.find(' ')));
    return names;
}

}  // namespace testing_support
