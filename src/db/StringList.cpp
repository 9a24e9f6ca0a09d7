#include "db/StringList.h"

#include "common/Wipe.h"

namespace db {

void TStringList::Change(const std::function<void()>& apply) {
    if (OnChanging) OnChanging();
    apply();
}

TStringList::~TStringList() { WipeLines(); }

void TStringList::WipeLines() noexcept {
    for (std::string& line : lines_) rtl::Wipe(line);
    lines_.clear();
}

void TStringList::Clear() {
    if (lines_.empty()) return;
    Change([this] { WipeLines(); });
}

TStringList& TStringList::operator=(const TStringList& other) {
    if (this == &other) return *this;
    Lines copy(other.lines_);
    WipeLines();
    lines_.swap(copy);  // the vectors' storage trades places: no line is copied
    return *this;
}

void TStringList::Add(const std::string& line) {
    Change([&] {
        if (lines_.size() == lines_.capacity()) {
            // A vector that grows moves its lines to new storage; a short line
            // moved is copied out of its inline buffer, and the old storage
            // would go back to the heap with it. Copies, then the old ones wiped.
            Lines grown;
            grown.reserve(lines_.empty() ? 4 : 2 * lines_.size());
            try {
                for (const std::string& old : lines_) grown.push_back(old);
            } catch (...) {
                for (std::string& copy : grown) rtl::Wipe(copy);
                throw;
            }
            WipeLines();
            lines_.swap(grown);
        }
        lines_.push_back(line);
    });
}

}  // namespace db
