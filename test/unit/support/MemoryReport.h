#pragma once
// A report that keeps its text in memory, as the report area would show it.
#include <string>
#include <string_view>
#include <vector>

#include "nettest/Report.h"

namespace testing_support {

class MemoryReport : public nettest::Report {
public:
    void Clear() override { text_.clear(); }
    void Append(std::string_view line) override {
        text_ += line;
        text_ += "\r\n";
    }

    const std::string& Text() const { return text_; }
    // The lines on screen: the text cut at each CR LF.
    std::vector<std::string> Lines() const;

private:
    std::string text_;
};

// Joins lines as the report area holds them, each ending with CR LF.
std::string ReportText(const std::vector<std::string>& lines);

}  // namespace testing_support
