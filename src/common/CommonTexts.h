#pragma once
// The common layer's texts.
#include "common/French.h"

namespace rtl::texts {

// "Erreur système. Code : 5.\r\n<the system's text>"
inline constexpr FrenchText kSystemError = u8"Erreur système. Code : ";

// What helps where the ANSI code page cannot name the program's folder.
inline constexpr FrenchText kUnnamedFolderRemedy =
    u8"Cochez la case de Windows « Bêta : Utiliser Unicode UTF-8 pour la prise en charge des langues du monde "
    u8"entier » ou donnez au dossier un nom sans ces lettres";

}  // namespace rtl::texts
