#include "db/StringList.h"

namespace db {

void TStringList::Change(const std::function<void()>& apply) {
    if (OnChanging) OnChanging();
    apply();
}

void TStringList::Clear() {
    if (lines_.empty()) return;
    Change([this] { lines_.clear(); });
}

void TStringList::Add(rtl::Secret line) {
    Change([&] { lines_.push_back(std::move(line)); });
}

}  // namespace db
