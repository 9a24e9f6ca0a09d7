#pragma once
// The report's fixed texts.
#include "common/Ansi.h"

namespace nettest::texts {

inline constexpr auto kLocalRun = rtl::ToAnsi(u8"Exécution locale, test impossible");
inline constexpr auto kServerName = rtl::ToAnsi(u8"Nom du serveur : ");
inline constexpr auto kNoDescription = rtl::ToAnsi(u8"Fichier rep.ini absent, suite du test impossible");
inline constexpr auto kApplicationPath = rtl::ToAnsi(u8"Chemin de l'application sur le serveur : ");
inline constexpr auto kBanksPath = rtl::ToAnsi(u8"Chemin des banques sur le serveur : ");
inline constexpr auto kEnd = rtl::ToAnsi(u8"Fin");
inline constexpr auto kOk = rtl::ToAnsi(u8"--> OK");
inline constexpr auto kFailed = rtl::ToAnsi(u8"--> ÉCHEC");

inline constexpr auto kCatalogueSystem =
    rtl::ToAnsi(u8"Structure des catalogues, ouverture avec identification système");
inline constexpr auto kCatalogueApplication =
    rtl::ToAnsi(u8"Structure des catalogues, ouverture avec identification KVT");
inline constexpr auto kLibrarySystem = rtl::ToAnsi(u8"Bibliothèque, ouverture avec identification système");
inline constexpr auto kLibraryApplication = rtl::ToAnsi(u8"Bibliothèque, ouverture avec identification KVT");

}  // namespace nettest::texts
