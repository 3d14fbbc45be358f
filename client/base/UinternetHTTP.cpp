/*
 * Turns code-page text into UTF-8, then escapes it byte by byte for a URL, so one accented letter
 * gives several %XX groups.
 */
#include "base/UinternetHTTP.h"

#include "base/Utexte.h"

namespace Uinternet {

QByteArray HTTPEncode(const QByteArray &ansi)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = Uextensions::DeAnsi(ansi).toUtf8();
    QByteArray out;
    // Each byte gives at most three characters, the %XX case, so the buffer never has to grow.
    out.reserve(utf8.size() * 3);
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || QByteArrayView("!$'()*-.@_").contains(char(c)))
            out += char(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace Uinternet
