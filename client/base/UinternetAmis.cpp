/*
 * Keeps the friends and ignored lists and matches names by a key, the chat form in upper case.
 * Lookups and additions share that key, so adding a name that differs from an entry only in ASCII
 * case changes nothing. Entries hold the names as given, and their keys are worked out again at
 * each comparison.
 */
#include "base/UinternetAmis.h"

#include "base/Utexte.h"

namespace Uextensions {

Arr<QString, 1, NbNomsListe> MesAmis, MesIgnore;

} // namespace Uextensions

namespace Uinternet {

namespace {

using Liste = Arr<QString, 1, Uextensions::NbNomsListe>;

QByteArray cle(const QString &pseudo)
{
    return Uextensions::UpString(chg(pseudo));
}

bool dans(const Liste &liste, const QString &pseudo)
{
    if (pseudo.isEmpty())
        return false;
    const QByteArray c = cle(pseudo);
    // Empty entries are skipped rather than taken as the end, so a name after a gap is still
    // found.
    for (int i = 1; i <= Uextensions::NbNomsListe; ++i)
        if (!liste[i].isEmpty() && cle(liste[i]) == c)
            return true;
    return false;
}

void ajoute(Liste &liste, const QString &s)
{
    if (s.isEmpty() || dans(liste, s))
        return;
    for (int i = 1; i <= Uextensions::NbNomsListe; ++i)
        if (liste[i].isEmpty()) {
            liste[i] = s;
            return;
        }
}

} // namespace

QByteArray chg(const QByteArray &pseudo)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray r;
    for (const char c : pseudo) {
        // Unsigned, so that a byte above 7F gives indexes from 0 to 15 below, not negative ones:
        // E9 becomes ^E9.
        const auto u = static_cast<unsigned char>(c);
        const bool garde = c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '[' || c == ']'
                           || c == '_' || (c >= 'a' && c <= 'z') || c == '{' || c == '}';
        if (garde)
            r += c;
        else {
            // The caret is itself escaped, as ^5E, so two different names never share a form.
            r += '^';
            r += hex[u >> 4];
            r += hex[u & 15];
        }
    }
    return r;
}

QByteArray chg(const QString &pseudo) { return chg(Uextensions::EnAnsi(pseudo)); }

bool InMesAmis(const QString &pseudo) { return dans(Uextensions::MesAmis, pseudo); }
bool InMesIgnore(const QString &pseudo) { return dans(Uextensions::MesIgnore, pseudo); }
void AjouterAmi(const QString &s) { ajoute(Uextensions::MesAmis, s); }
void AjouterIgnore(const QString &s) { ajoute(Uextensions::MesIgnore, s); }

void resetAmis()
{
    Uextensions::MesAmis = {};
    Uextensions::MesIgnore = {};
}

} // namespace Uinternet
