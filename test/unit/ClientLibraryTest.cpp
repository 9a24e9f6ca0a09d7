#include <gtest/gtest.h>

#include "common/Ansi.h"
#include "db/ClientLibrary.h"
#include "db/Errors.h"

namespace {

TEST(ClientLibrary, MissingLibraryIsAClientErrorSayingInterBaseMustBeInstalled) {
    try {
        db::ClientLibrary::Load("/nonexistent/libfbclient.so.2");
        FAIL() << "loaded a missing library";
    } catch (const db::EIBClientError& e) {
        EXPECT_STREQ(e.ClassName(), "EIBClientError");
        EXPECT_EQ(e.Message(), std::string(rtl::ToAnsi(
                                   u8"La bibliothèque cliente d'InterBase est introuvable dans le chemin de "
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

}  // namespace
