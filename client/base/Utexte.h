#pragma once
// Text in the 8-bit code page of files, protocol lines and web queries (Windows-1252).

#include <QByteArray>
#include <QString>

namespace Uextensions {

// Conversions between text and the 8-bit code page of files and protocol lines (Windows-1252).
QByteArray EnAnsi(const QString &s);
QString DeAnsi(const QByteArray &a);

// Makes 8-bit text safe for the game server's parameters: blank, double quote, "#" and
// apostrophe become 0xB6, 0xB8, 0xB9, 0xBD; bytes 0, 8..13 and 0xA0 become "_"; then UTF-8
// when the server wants it.
QByteArray chgS(const QByteArray &ansi);
// Upper-cases a..z only.
QByteArray UpString(const QByteArray &s);
// MD5 of a text made safe with chgS's substitutions in the system code page (whatever the
// server's text mode), read back and taken in UTF-8; 32 lower-case hexadecimal digits.
QByteArray MD5string(const QString &texte);

} // namespace Uextensions
