#pragma once
// An ordered list of text lines, as the connection's parameter list. Its owner
// hears of every change before it happens and may refuse it by throwing. A
// line may hold a password: the lines that the list drops are wiped, and the
// list makes no copy of a line that it does not wipe in the end.
#include <functional>
#include <string>
#include <vector>

namespace db {

class TStringList {
public:
    using Lines = std::vector<std::string>;

    TStringList() = default;
    TStringList(const TStringList&) = default;
    TStringList& operator=(const TStringList& other);
    ~TStringList();

    // Empties the list; emptying an empty list is no change at all.
    void Clear();
    // Copied once, into the list's own storage: a line taken by value would
    // leave a copy of a short one (inline in the string) in the caller's frame.
    void Add(const std::string& line);

    std::size_t Count() const { return lines_.size(); }
    const std::string& operator[](std::size_t index) const { return lines_[index]; }
    Lines::const_iterator begin() const { return lines_.begin(); }
    Lines::const_iterator end() const { return lines_.end(); }

    std::function<void()> OnChanging;  // before a change; may throw to refuse it

private:
    void Change(const std::function<void()>& apply);
    void WipeLines() noexcept;
    Lines lines_;
};

}  // namespace db
