/*
 * Loads the list of forbidden words and tests chat texts against it in 8-bit form, the form the
 * words are kept in.
 */
#include "base/UinternetCensure.h"

#include "base/Utexte.h"

namespace Uinternet {

QList<QByteArray> PCensor;

void ChargeCensure(const QByteArray &liste)
{
    PCensor.clear();
    for (QByteArray l : liste.split('\n')) {
        while (l.endsWith('\r'))
            l.chop(1);
        // An empty word occurs in every text and would censor them all.
        if (!l.isEmpty())
            PCensor.append(l);
    }
}

QString censure(const QString &chaine)
{
    const QByteArray t = Uextensions::EnAnsi(chaine);
    for (const QByteArray &mot : PCensor)
        if (t.contains(mot))
            return QStringLiteral("@!#$");
    return chaine;
}

void resetCensure() { PCensor.clear(); }

} // namespace Uinternet
