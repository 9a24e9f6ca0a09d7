#pragma once
// Expected report texts, written out independently of the program's own table.
#include <string>

#include "common/Ansi.h"

namespace testing_support {

inline const std::string kOk = "--> OK";
inline const std::string kFailed =
    "--> \xC9"
    "CHEC";
inline const std::string kEnd = "Fin";
inline const std::string kHeading1 = "Structure des catalogues, ouverture avec identification syst\xE8me";
inline const std::string kHeading2 = "Structure des catalogues, ouverture avec identification KVT";
inline const std::string kHeading3 = "Biblioth\xE8que, ouverture avec identification syst\xE8me";
inline const std::string kHeading4 = "Biblioth\xE8que, ouverture avec identification KVT";
inline const std::string kDatabaseOpen = "Impossible d'effectuer l'op\xE9ration -- La base est actuellement ouverte.";

// What helps when the code page cannot name the program's folder.
inline const std::string kUnnamedFolderRemedy =
    "Cochez la case de Windows \xAB B\xEAta : Utiliser Unicode UTF-8 pour la prise en charge des langues du monde "
    "entier \xBB ou donnez au dossier un nom sans ces lettres";
// \\SERVEUR\Bureaux\Łódź as GetModuleFileNameA gives it on Windows-1252.
inline const std::string kUnnamedFolder =
    "\\\\SERVEUR\\Bureaux\\?\xF3"
    "d?\\";

}  // namespace testing_support
