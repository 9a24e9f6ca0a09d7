#pragma once
// The lines a test run writes: the main window's report area, or a list in
// memory for tests.
#include <string_view>

namespace nettest {

class Report {
public:
    virtual ~Report() = default;
    virtual void Clear() = 0;
    // One line at the end; a text holding line breaks shows as several lines.
    virtual void Append(std::string_view line) = 0;
};

}  // namespace nettest
