// The window layout reader on any text: it answers or refuses with its own
// failure, ELayoutError, and never crashes. Each component is read by the
// reader of its class, as a form reads its own, and whatever is left unread is
// refused, so the reads and the refusal are both reached.
#include <cstdint>
#include <string_view>

#include "ui/FormLayout.h"
#include "ui/Layout.h"

namespace {

void ReadAsAForm(const ui::LayoutObject& form) {
    const ui::FormSettings settings = ui::ReadFormSettings(form);
    for (const ui::LayoutObject& child : form.children) {
        const ui::LayoutObject& component = form.Child(child.name);
        if (component.className == "TSpeedButton")
            ui::ReadSpeedButtonSettings(component, settings.font);
        else if (component.className == "TMemo")
            ui::ReadMemoSettings(component, settings.font);
        else if (component.className == "TIBDatabase")
            ui::ReadDatabaseSettings(component);
        else if (component.className == "TIBTransaction")
            ui::ReadTransactionSettings(component);
    }
    form.RefuseUnread();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        ReadAsAForm(ui::ParseLayout(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const ui::ELayoutError&) {
    }
    return 0;
}
