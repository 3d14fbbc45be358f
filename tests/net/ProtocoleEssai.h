#pragma once
// Small helpers of the table-protocol tests: raw bytes, the separators, a payload with a password.

#include <QByteArray>
#include <QList>

#include <initializer_list>

inline QByteArray o(std::initializer_list<int> l)
{
    QByteArray b;
    for (int v : l)
        b += char(v);
    return b;
}

inline const QByteArray S(1, char(0xFD));
inline const QByteArray F(1, char(0xFE));

// A table-info payload as a server might write it, with "secret" as its password.
inline QByteArray PayloadAvecMotDePasse(int n, bool tempo, const QByteArray &genre)
{
    QList<QByteArray> p{o({1}), o({n}), "Commentaire", "Hote", "ID", "1.0", "n", "n"};
    for (int k = 1; k < n; ++k)
        p << "n";
    for (int k = 0; k < n; ++k)
        p << "f";
    for (int k = 1; k < n; ++k)
        p << "Nom";
    for (int k = 1; k < n; ++k)
        p << "Id";
    p << "o" << "o" << "o" << "o";
    if (tempo)
        p << "o" << o({30, 15, 30, 15, 30});
    else
        p << "n";
    p << genre;
    if (genre == "t" || genre == "j" || genre == "l")
        p << "Serveur" << "o";
    p << "n" << "n" << "3" << "secret";
    for (int k = 0; k < n; ++k)
        p << "N";
    p << "o" << "t" << "t" << "f" << "f" << "f";
    return p.join(char(0xFD));
}
