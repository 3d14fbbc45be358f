#pragma once
// What the engine binding's files share among themselves and nobody else uses.

#include <QByteArray>
#include <QSet>
#include <QString>

namespace UIADLL {

// Loads library bytes from an anonymous in-memory file; null with the loader's reason.
void *chargeEnMemoire(const QByteArray &octets, QString &erreur);
// Frees the loaded library and forgets its operations.
void oublieLibrairie();
// The functions a library file exports, read from its ELF dynamic symbol table: nothing of the
// file is loaded or run. False, with the reason in French, when the bytes are not a readable
// shared library for this computer.
bool FonctionsExportees(const QByteArray &octets, QSet<QByteArray> &noms, QString &raison);
// The engine's operations, in the order they are looked for.
inline constexpr const char *Operations[] = {"Carte", "faire_ecart", "enchere"};
// How many of the operations, in order, the library file exports before the first it lacks (3:
// all of them), or -1 when the file is no readable library; the reason in French when fewer.
int OperationsExportees(const QByteArray &octets, QString &raison);

} // namespace UIADLL
