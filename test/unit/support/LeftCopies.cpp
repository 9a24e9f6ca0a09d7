#include "support/LeftCopies.h"

#include <string>

#include "db/StringList.h"

namespace testing_support {

__attribute__((noinline, no_sanitize("address"))) bool Holds(const unsigned char* from, std::size_t size,
                                                             std::string_view needle) {
    std::size_t matched = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char byte = static_cast<char>(*static_cast<const volatile unsigned char*>(from + i));
        matched = byte == needle[matched] ? matched + 1 : (byte == needle[0] ? 1 : 0);
        if (matched == needle.size()) return true;
    }
    return false;
}

ListStorageWatch::ListStorageWatch(db::TStringList& list) : list_(list), owner_(list.OnChanging) {
    seen_.reserve(64);
    list_.OnChanging = [this] {
        if (list_.Count() == 0 && beforeFill_) beforeFill_();
        Record();
        if (owner_) owner_();
    };
}

ListStorageWatch::~ListStorageWatch() { list_.OnChanging = owner_; }

void ListStorageWatch::Record() {
    if (list_.Count() == 0) return;
    seen_.push_back({reinterpret_cast<const unsigned char*>(&list_[0]), list_.Count() * sizeof(rtl::Secret)});
    for (const rtl::Secret& line : list_)
        seen_.push_back({reinterpret_cast<const unsigned char*>(line.data()), line.capacity()});
}

bool ListStorageWatch::Holds(std::string_view password) {
    Record();
    const std::string_view left = password.size() > 8 ? password.substr(password.size() - 8) : password;
    for (const Range& range : seen_)
        if (testing_support::Holds(range.from, range.size, left)) return true;
    return false;
}

}  // namespace testing_support
