#pragma once
// The last-resort report of a failure that ends start-up (the main window
// could not be made): a task-modal "Erreur d'application" box naming the
// failure's kind, the program file and the code address where it was raised,
// as it would be with the program at its preferred base (the link map's).
#include <exception>

namespace ui {

void ShowStartupFailure(const std::exception& failure) noexcept;
// For a thrown object that is not an exception.
void ShowUnknownStartupFailure() noexcept;

}  // namespace ui
