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

void TStringList::Add(std::string line) {
    Change([&] { lines_.push_back(std::move(line)); });
}

}  // namespace db
