#pragma once
// The network test's texts: the report's fixed lines, and the messages that
// stop a run on an identity setting that cannot be used.
#include "common/French.h"

namespace nettest::texts {

inline constexpr rtl::FrenchText kLocalRun = u8"Exécution locale, test impossible";
inline constexpr rtl::FrenchText kServerName = u8"Nom du serveur : ";
// A folder of a DFS namespace served by another machine than the one the
// report names: the namespace's entry, then the file server's share that
// serves it, or all those listed when the client marks none (no second line
// when it lists none).
inline constexpr rtl::FrenchText kDfsNamespace = u8"Espace de noms DFS : ";
inline constexpr rtl::FrenchText kDfsActiveTarget = u8"Cible DFS active : ";
inline constexpr rtl::FrenchText kDfsNoActiveTarget = u8"Cibles DFS, aucune n'est marquée active : ";
inline constexpr rtl::FrenchText kNoDescription = u8"Fichier rep.ini absent, suite du test impossible";
// "Dossier du programme : <folder>", then kUnnamedFolder, then
// rtl::texts::kUnnamedFolderRemedy, a line each.
inline constexpr rtl::FrenchText kProgramFolder = u8"Dossier du programme : ";
inline constexpr rtl::FrenchText kUnnamedFolder =
    u8"Nom de dossier hors de la page de code du poste, suite du test impossible";
// A value of rep.ini that the code page cannot hold.
inline constexpr rtl::FrenchText kValueOutsideCodePage =
    u8"Valeur de rep.ini hors de la page de code du poste, suite du test impossible";
inline constexpr rtl::FrenchText kApplicationPath = u8"Chemin de l'application sur le serveur : ";
inline constexpr rtl::FrenchText kBanksPath = u8"Chemin des banques sur le serveur : ";
inline constexpr rtl::FrenchText kEnd = u8"Fin";
inline constexpr rtl::FrenchText kOk = u8"--> OK";
inline constexpr rtl::FrenchText kFailed = u8"--> ÉCHEC";

inline constexpr rtl::FrenchText kCatalogueSystem = u8"Structure des catalogues, ouverture avec identification système";
inline constexpr rtl::FrenchText kCatalogueApplication =
    u8"Structure des catalogues, ouverture avec identification KVT";
inline constexpr rtl::FrenchText kLibrarySystem = u8"Bibliothèque, ouverture avec identification système";
inline constexpr rtl::FrenchText kLibraryApplication = u8"Bibliothèque, ouverture avec identification KVT";

// "<why> (registre <hive>) : <value>", then what to do or what the system said.
inline constexpr rtl::FrenchText kSettingNotText = u8"Réglage du programme d'un autre type que REG_SZ";
inline constexpr rtl::FrenchText kSettingUnreadable = u8"Réglage du programme illisible";
inline constexpr rtl::FrenchText kSettingNotAnsi =
    u8"Réglage du programme avec des caractères hors de la page de code du poste";
inline constexpr rtl::FrenchText kPasswordNotProtected = u8"Mot de passe illisible dans les réglages du programme";
inline constexpr rtl::FrenchText kSettingIn = u8" (registre ";
inline constexpr rtl::FrenchText kSettingValue = u8") : ";
inline constexpr rtl::FrenchText kProtectForThisUser =
    u8"Il doit être protégé par l'utilisateur qui lance le programme, sur ce poste.";
inline constexpr rtl::FrenchText kProtectForTheMachine =
    u8"Il doit être protégé pour la machine (portée LocalMachine), sur ce poste.";

}  // namespace nettest::texts
