#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/Ansi.h"
#include "db/ClientLibrary.h"
#include "db/DatabaseExceptions.h"
#include "db/DatabaseTexts.h"
#include "platform/ImageMachine.h"
#include "platform/LibrarySearch.h"

namespace {

TEST(ClientLibrary, MissingLibraryIsAClientErrorSayingInterBaseMustBeInstalled) {
    try {
        db::ClientLibrary::Load("/nonexistent/libfbclient.so.2");
        FAIL() << "loaded a missing library";
    } catch (const db::EIBClientError& e) {
        EXPECT_STREQ(e.ClassName(), "EIBClientError");
        EXPECT_EQ(e.Message(),
                  std::string(rtl::ToAnsi(u8"La bibliothèque cliente d'InterBase est introuvable dans le chemin de "
                                          u8"recherche. Installez InterBase pour utiliser cette fonctionnalité")));
        EXPECT_NE(e.RaisedAt(), nullptr);
    }
}

TEST(ClientLibrary, MissingEntryPointIsTheSystemsError) {
    try {
        db::ClientLibrary::Load(FAKE_CLIENT_NOSQLCODE_PATH);
        FAIL() << "loaded a library without isc_sqlcode";
    } catch (const rtl::EOSError& e) {
        EXPECT_STREQ(e.ClassName(), "EOSError");
        EXPECT_EQ(e.ErrorCode(), 127u);
        EXPECT_EQ(e.Message().rfind(std::string(rtl::ToAnsi(u8"Erreur système. Code : 127.\r\n")), 0), 0u)
            << e.Message();
        EXPECT_NE(e.Message().find("isc_sqlcode"), std::string::npos) << e.Message();
    }
}

TEST(ClientLibrary, FbInterpretIsOptional) {
    EXPECT_NE(db::ClientLibrary::Load(FAKE_CLIENT_PATH)->Api().fb_interpret, nullptr);
    EXPECT_EQ(db::ClientLibrary::Load(FAKE_CLIENT_NOFB_PATH)->Api().fb_interpret, nullptr);
}

TEST(ClientLibrary, StaysLoadedWhenItsOwnersAreGone) {
    // The real client may run threads of its own: its code must stay.
    db::ClientLibrary::Load(FAKE_CLIENT_NOFB_PATH).reset();
    void* still = dlopen(FAKE_CLIENT_NOFB_PATH, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(still, nullptr) << "the library was unloaded";
    if (still) dlclose(still);  // the reference RTLD_NOLOAD took
}

TEST(ClientLibrary, LoadFailureMessages) {
    using platform::LoadFailure;
    const auto failure = [](LoadFailure::Kind kind, std::optional<std::uint16_t> machine, std::uint16_t program) {
        LoadFailure f;
        f.kind = kind;
        f.folder = "C:\\Outils";
        f.machine = machine;
        f.programMachine = program;
        return f;
    };
    const auto cannotLoad = [&](unsigned long code, const std::string& reason) {
        LoadFailure f = failure(LoadFailure::Kind::CannotLoad, std::nullopt, platform::kMachineAmd64);
        f.file = "C:\\Outils\\gds32.dll";
        f.errorCode = code;
        f.reason = reason;
        return f;
    };
    const std::string missing(db::messages::kClientLibraryMissing);
    const std::string foundIn(rtl::ToAnsi(u8"La bibliothèque cliente d'InterBase trouvée dans C:\\Outils"));
    const std::string notUsable(rtl::ToAnsi(u8" n'est pas une bibliothèque utilisable par ce programme."));
    constexpr auto i386 = platform::kMachineI386, amd64 = platform::kMachineAmd64, arm64 = platform::kMachineArm64;
    struct Case {
        LoadFailure failure;
        std::string message;
    };
    const Case cases[] = {
        {failure(LoadFailure::Kind::NotFound, std::nullopt, amd64), missing},
        // the first file found did not load for a reason of its own: that file, the system's number and text
        {cannotLoad(126, std::string(rtl::ToAnsi(u8"Le module spécifié est introuvable."))),
         std::string(rtl::ToAnsi(u8"La bibliothèque cliente d'InterBase C:\\Outils\\gds32.dll ne peut pas être "
                                 u8"chargée (erreur 126) : Le module spécifié est introuvable."))},
        {cannotLoad(14001, ""),
         std::string(rtl::ToAnsi(u8"La bibliothèque cliente d'InterBase C:\\Outils\\gds32.dll ne peut pas être "
                                 u8"chargée (erreur 14001)"))},
        {failure(LoadFailure::Kind::NotForThisProgram, i386, amd64),
         foundIn + " est en 32 bits, alors que ce programme est en 64 bits."},
        {failure(LoadFailure::Kind::NotForThisProgram, amd64, i386),
         foundIn + " est en 64 bits, alors que ce programme est en 32 bits."},
        // a bitness that tells nothing (the same, unknown, unreadable): refused for another reason
        {failure(LoadFailure::Kind::NotForThisProgram, arm64, amd64), foundIn + notUsable},
        {failure(LoadFailure::Kind::NotForThisProgram, i386, i386), foundIn + notUsable},
        {failure(LoadFailure::Kind::NotForThisProgram, 0x01C4, i386), foundIn + notUsable},
        {failure(LoadFailure::Kind::NotForThisProgram, std::nullopt, amd64), foundIn + notUsable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db::LoadFailureMessage(c.failure), c.message);
    }
}

}  // namespace
