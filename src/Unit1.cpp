#include "Unit1.h"

#include <string>
#include <string_view>

#include "db/ClientLibrary.h"
#include "nettest/Report.h"
#include "nettest/TestRun.h"
#include "nettest/win32/RegistryIdentitySettings.h"
#include "nettest/win32/Win32LocatorPlatform.h"
#include "ui/Application.h"
#include "ui/UiTexts.h"

TForm1* Form1 = nullptr;

namespace {

// The test run writes its report into the memo.
class MemoReport final : public nettest::Report {
public:
    explicit MemoReport(ui::TMemo& memo) : memo_(memo) {}
    void Clear() override { memo_.Clear(); }
    void Append(std::string_view line) override { memo_.Append(line); }

private:
    ui::TMemo& memo_;
};

// The component that a link of the layout names: none, or the one of the form
// that bears that name.
template <typename Component>
Component* Linked(const std::string& name, std::string_view componentName, Component& component) {
    if (name.empty()) return nullptr;
    if (name == componentName) return &component;
    throw ui::ELayoutError(ui::texts::kBadLayout.Text() + " : " + ui::texts::kUnknownComponent.Text() + name);
}

}  // namespace

TForm1::TForm1() {
    Publish("BoutonTestsClick", [this](ui::TObject* sender) { BoutonTestsClick(sender); });
    Publish("BoutonFermerClick", [this](ui::TObject* sender) { BoutonFermerClick(sender); });
    const ui::LayoutObject layout = Load("TFORM1");

    // The components, in the layout's order of creation.
    BoutonTests = std::make_unique<ui::TSpeedButton>(*this, layout.Child("BoutonTests", "TSpeedButton"));
    BoutonFermer = std::make_unique<ui::TSpeedButton>(*this, layout.Child("BoutonFermer", "TSpeedButton"));
    Memo1 = std::make_unique<ui::TMemo>(*this, layout.Child("Memo1", "TMemo"));
    const ui::DatabaseSettings database = ui::ReadDatabaseSettings(layout.Child("IBDatabase1", "TIBDatabase"));
    const ui::TransactionSettings transaction =
        ui::ReadTransactionSettings(layout.Child("IBTransaction1", "TIBTransaction"));
    // Whatever the layout gives beyond what was read above is a mistake of the
    // layout (a misspelt name, a component the window does not have).
    layout.RefuseUnread();

    // Loading the client library fails here when it cannot be found.
    const auto client = db::ClientLibrary::Load();
    IBDatabase1 = std::make_unique<db::TIBDatabase>(client);
    IBTransaction1 = std::make_unique<db::TIBTransaction>(client);

    // The links between the two, by the names the layout gives. The layer has
    // no login dialog (LoginPrompt): the identities always come from Params.
    IBDatabase1->SetDefaultTransaction(Linked(database.defaultTransaction, "IBTransaction1", *IBTransaction1));
    IBTransaction1->SetDefaultDatabase(Linked(transaction.defaultDatabase, "IBDatabase1", *IBDatabase1));
}

void TForm1::BoutonTestsClick(ui::TObject* /*Sender*/) {
    MemoReport report(*Memo1);
    const nettest::win32::RegistryIdentitySettings identities;
    const nettest::win32::Win32LocatorPlatform platform;
    nettest::RunTests({report, *IBDatabase1, *IBTransaction1, identities, platform});
}

void TForm1::BoutonFermerClick(ui::TObject* /*Sender*/) { ui::Application->Terminate(); }
