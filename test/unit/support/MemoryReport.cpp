#include "support/MemoryReport.h"

namespace testing_support {

std::vector<std::string> MemoryReport::Lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text_.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text_.substr(start, end - start));
    return lines;
}

std::string ReportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace testing_support
