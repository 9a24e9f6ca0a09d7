#pragma once
// The database layer's own messages.
#include "common/Ansi.h"

namespace db::messages {

inline constexpr auto kDatabaseOpen =
    rtl::ToAnsi(u8"Impossible d'effectuer l'opération -- La base est actuellement ouverte.");
inline constexpr auto kInvalidDialect = rtl::ToAnsi(u8"Dialecte SQL incorrect");
inline constexpr auto kClientLibraryMissing = rtl::ToAnsi(
    u8"La bibliothèque cliente d'InterBase est introuvable dans le chemin de recherche. "
    u8"Installez InterBase pour utiliser cette fonctionnalité");
// "La bibliothèque cliente d'InterBase trouvée dans C:\Outils est en 32 bits,
// alors que ce programme est en 64 bits." in four pieces around the folder and the two bitnesses.
inline constexpr auto kClientLibraryFoundIn = rtl::ToAnsi(u8"La bibliothèque cliente d'InterBase trouvée dans ");
inline constexpr auto kClientLibraryIsIn = rtl::ToAnsi(u8" est en ");
inline constexpr auto kClientLibraryWhileProgramIsIn = rtl::ToAnsi(u8" bits, alors que ce programme est en ");
inline constexpr auto kClientLibraryBitsEnd = rtl::ToAnsi(u8" bits.");
// After kClientLibraryFoundIn and the folder, for a refused file whose bitness tells nothing.
inline constexpr auto kClientLibraryNotUsable =
    rtl::ToAnsi(u8" n'est pas une bibliothèque utilisable par ce programme.");
// "La bibliothèque cliente d'InterBase C:\Appli\gds32.dll ne peut pas être chargée
// (erreur 126) : <the system's text>" in three pieces around the file and the number.
inline constexpr auto kClientLibraryFile = rtl::ToAnsi(u8"La bibliothèque cliente d'InterBase ");
inline constexpr auto kClientLibraryCannotLoad = rtl::ToAnsi(u8" ne peut pas être chargée (erreur ");
inline constexpr auto kClientLibraryCannotLoadEnd = rtl::ToAnsi(u8")");
inline constexpr auto kDatabaseClosed = rtl::ToAnsi(u8"La base de données n'est pas ouverte");
inline constexpr auto kNoDatabase = rtl::ToAnsi(u8"Aucune base de données n'est associée à la transaction");
// Followed by the parameter's name; never by its value, which may be a password.
inline constexpr auto kParameterTooLong =
    rtl::ToAnsi(u8"Valeur trop longue (255 octets au plus) pour le paramètre de connexion ");
inline constexpr auto kParameterUnknown = rtl::ToAnsi(u8"Paramètre de connexion inconnu : ");
inline constexpr auto kDatabaseNameTooLong = rtl::ToAnsi(u8"Nom de base de données trop long");
inline constexpr auto kParameterBlockTooLong = rtl::ToAnsi(u8"Paramètres de connexion trop longs");

}  // namespace db::messages
