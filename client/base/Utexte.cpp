/*
 * Converts between Unicode text and Windows-1252 bytes, and makes those bytes fit for the game
 * server. Both conversions share one 32-entry table for 0x80..0x9F; 0x00..0x7F and 0xA0..0xFF
 * cross with the same number. chgS and MD5string go through the same substitutions, but only chgS
 * then looks at Ureseau::IsUTF8, so that mode must be set before it is called.
 */
#include "base/Utexte.h"

#include "base/UreseauWeb.h"

#include <QCryptographicHash>

#include <cstdint>

namespace Uextensions {

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned positions, kept as C1 controls.
constexpr char16_t cp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QByteArray EnAnsi(const QString &s)
{
    QByteArray out;
    out.reserve(s.size());
    for (QChar qc : s) {
        const char16_t u = qc.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char b = '?';
        // A zero entry stands for its own position: U+0081 gives k = 1 and byte 0x81, while U+20AC
        // gives 0x80. What matches nothing stays "?", one per UTF-16 unit, so a character beyond
        // the BMP becomes two.
        for (int k = 0; k < 32; ++k)
            if (cp1252[k] == u || (cp1252[k] == 0 && u == 0x80 + k)) {
                b = char(0x80 + k);
                break;
            }
        out += b;
    }
    return out;
}

QString DeAnsi(const QByteArray &a)
{
    QString out;
    out.reserve(a.size());
    for (char ch : a) {
        const auto b = std::uint8_t(ch);
        if (b >= 0x80 && b < 0xA0 && cp1252[b - 0x80])
            out += QChar(cp1252[b - 0x80]);
        else
            out += QChar(b);
    }
    return out;
}

namespace {

// The substitutions of chgS, in the system code page.
QByteArray echappeAnsi(const QByteArray &ansi)
{
    QByteArray out = ansi;
    for (char &ch : out) {
        switch (std::uint8_t(ch)) {
        case ' ': ch = char(0xB6); break;
        case '"': ch = char(0xB8); break;
        case '#': ch = char(0xB9); break;
        case '\'': ch = char(0xBD); break;
        case 0: case 8: case 9: case 10: case 11: case 12: case 13: case 0xA0: ch = '_'; break;
        default: break;
        }
    }
    return out;
}

} // namespace

QByteArray MD5string(const QString &texte)
{
    // The same digest whatever the server's text mode: the server checks one value per password.
    const QString sur = DeAnsi(echappeAnsi(EnAnsi(texte)));
    return QCryptographicHash::hash(sur.toUtf8(), QCryptographicHash::Md5).toHex();
}

QByteArray chgS(const QByteArray &ansi)
{
    QByteArray out = echappeAnsi(ansi);
    // The substitutions must come first, on single bytes: à is 0xE0 here but C3 A0 in UTF-8, whose
    // second byte they would turn into "_".
    if (Ureseau::IsUTF8)
        out = DeAnsi(out).toUtf8();
    return out;
}

QByteArray UpString(const QByteArray &s)
{
    QByteArray out = s;
    // Accented letters keep their case: 0xE9 stays 0xE9.
    for (char &ch : out)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return out;
}

} // namespace Uextensions
