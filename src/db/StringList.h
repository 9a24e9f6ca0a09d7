#pragma once
// An ordered list of text lines, as the connection's parameter list. Its owner
// hears of every change before it happens and may refuse it by throwing. A
// line may hold a password: each is an rtl::Secret, so what the list lets go
// of, and what it leaves behind when it grows, is zeroed.
#include <functional>
#include <vector>

#include "common/Secret.h"

namespace db {

class TStringList {
public:
    using Lines = std::vector<rtl::Secret>;

    // Empties the list; emptying an empty list is no change at all.
    void Clear();
    // Taken over: a line moved in is not copied.
    void Add(rtl::Secret line);

    std::size_t Count() const { return lines_.size(); }
    const rtl::Secret& operator[](std::size_t index) const { return lines_[index]; }
    Lines::const_iterator begin() const { return lines_.begin(); }
    Lines::const_iterator end() const { return lines_.end(); }

    std::function<void()> OnChanging;  // before a change; may throw to refuse it

private:
    void Change(const std::function<void()>& apply);
    Lines lines_;
};

}  // namespace db
