#pragma once
// The database layer's own messages.
#include "common/French.h"

namespace db::messages {

inline constexpr rtl::FrenchText kDatabaseOpen =
    u8"Impossible d'effectuer l'opération -- La base est actuellement ouverte.";
inline constexpr rtl::FrenchText kInvalidDialect = u8"Dialecte SQL incorrect";
inline constexpr rtl::FrenchText kClientLibraryMissing =
    u8"La bibliothèque cliente d'InterBase est introuvable dans le chemin de recherche. "
    u8"Installez InterBase pour utiliser cette fonctionnalité";
// "La bibliothèque cliente d'InterBase trouvée dans C:\Outils est en 32 bits,
// alors que ce programme est en 64 bits." in four pieces around the folder and the two bitnesses.
inline constexpr rtl::FrenchText kClientLibraryFoundIn = u8"La bibliothèque cliente d'InterBase trouvée dans ";
inline constexpr rtl::FrenchText kClientLibraryIsIn = u8" est en ";
inline constexpr rtl::FrenchText kClientLibraryWhileProgramIsIn = u8" bits, alors que ce programme est en ";
inline constexpr rtl::FrenchText kClientLibraryBitsEnd = u8" bits.";
// After kClientLibraryFoundIn and the folder, for a refused file whose bitness tells nothing.
inline constexpr rtl::FrenchText kClientLibraryNotUsable = u8" n'est pas une bibliothèque utilisable par ce programme.";
// "La bibliothèque cliente d'InterBase C:\Appli\gds32.dll ne peut pas être chargée
// (erreur 126) : <the system's text>" in three pieces around the file and the number.
inline constexpr rtl::FrenchText kClientLibraryFile = u8"La bibliothèque cliente d'InterBase ";
inline constexpr rtl::FrenchText kClientLibraryCannotLoad = u8" ne peut pas être chargée (erreur ";
inline constexpr rtl::FrenchText kClientLibraryCannotLoadEnd = u8")";
inline constexpr rtl::FrenchText kDatabaseClosed = u8"La base de données n'est pas ouverte";
inline constexpr rtl::FrenchText kNoDatabase = u8"Aucune base de données n'est associée à la transaction";
// Followed by the parameter's name; never by its value, which may be a password.
inline constexpr rtl::FrenchText kParameterTooLong =
    u8"Valeur trop longue (255 octets au plus) pour le paramètre de connexion ";
inline constexpr rtl::FrenchText kParameterUnknown = u8"Paramètre de connexion inconnu : ";
inline constexpr rtl::FrenchText kDatabaseNameTooLong = u8"Nom de base de données trop long";
inline constexpr rtl::FrenchText kParameterBlockTooLong = u8"Paramètres de connexion trop longs";

}  // namespace db::messages
