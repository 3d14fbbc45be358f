#pragma once
// What the engine binding's files share among themselves and nobody else uses.

#include <QByteArray>
#include <QString>

namespace UIADLL {

// Loads library bytes from an anonymous in-memory file; null with the loader's reason.
void *chargeEnMemoire(const QByteArray &octets, QString &erreur);
// Frees the loaded library and forgets its operations.
void oublieLibrairie();

} // namespace UIADLL
