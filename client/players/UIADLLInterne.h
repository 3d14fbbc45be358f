#pragma once
// What the engine binding's files share among themselves and nobody else uses.

#include <QByteArray>
#include <QSet>
#include <QString>

namespace UIADLL {

// Library bytes in an anonymous in-memory file (closed on exec); -1 with the reason.
int fichierEnMemoire(const QByteArray &octets, QString &erreur);
// Loads library bytes from an anonymous in-memory file; null with the loader's reason.
void *chargeEnMemoire(const QByteArray &octets, QString &erreur);
// Whether the system's dynamic loader would load these bytes: every library they need found, of
// this computer's kind and of the versions they need. Asked of the loader itself, in a child
// process that maps them and stops before anything of them runs. Unknown (with the reason) when
// the loader could not be asked; the load itself then has the last word.
enum class Chargeable { Oui, Non, Inconnu };
Chargeable ChargeableParLeSysteme(const QByteArray &octets, QString &raison);
// The program's own dynamic loader (its interpreter), empty when it has none.
QString ChargeurDuSysteme();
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
