#pragma once
// The censorship of chat texts by the word list the server provides: here, beside the chat
// replacement list, since both the lobby chat and the table chat use it.

#include <QByteArray>
#include <QList>
#include <QString>

namespace Uinternet {

// The words of the last list downloaded whole (a line's CR dropped; the last line counts
// without its LF).
extern QList<QByteArray> PCensor;
void ChargeCensure(const QByteArray &liste);
// The text, or "@!#$" when one of the words occurs in it (exact, case-sensitive, 8-bit).
QString censure(const QString &chaine);
void resetCensure();

} // namespace Uinternet
