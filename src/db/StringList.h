#pragma once
// An ordered list of text lines, as the connection's parameter list. Its owner
// hears of every change before it happens and may refuse it by throwing. A
// line may hold a password: the lines that the list drops are wiped.
#include <functional>
#include <string>
#include <vector>

namespace db {

class TStringList {
public:
    using Lines = std::vector<std::string>;

    TStringList() = default;
    TStringList(const TStringList&) = default;
    TStringList& operator=(const TStringList&) = default;
    ~TStringList();

    // Empties the list; emptying an empty list is no change at all.
    void Clear();
    void Add(std::string line);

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
