#pragma once
// Saving files: the one atomic way the program writes a file, and the clean-up of what a save
// cut short leaves behind.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Uextensions {

// The one way the program saves a file: the bytes go to a new file beside it, every write and
// the flush to disk are checked, and only then does the new file replace the old one. On any
// failure the old file stays as it was, the reason goes to the debug log and, unless the caller
// tells the player itself, a French message says which file could not be saved. The reason
// (errno) is left in *erreur.
enum class Prevenir { Oui, Non };
bool SauveFichier(const QString &chemin, const QByteArray &octets, Prevenir prevenir = Prevenir::Oui,
                  int *erreur = nullptr);
// The French words for a saving failure's errno ("le disque est plein", ...).
QString RaisonEchec(int erreur);
// Test seam: the disk is full: every save's write fails as there (ENOSPC), its new file made
// and removed again, the old file kept.
void FixeDisquePlein(bool plein);
// Removes from the folder the new files of saves cut short in an earlier run (the program killed
// or the computer stopped while writing): the user's own, untouched for ten minutes, so that a
// save under way in another running copy of the program keeps its file.
void SupprimeTemporaires(const QString &dossier);

// Deletes the user's own regular files that match a wildcard path (the photo cache at exit):
// never a link, a folder, or anything reached through a link; errors are ignored. With an age,
// only files unmodified for at least that many seconds.
void DeleteTempDIR(const QString &masque, std::int64_t ageMinimum = 0);

} // namespace Uextensions
