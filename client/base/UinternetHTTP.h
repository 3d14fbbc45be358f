#pragma once
// The program's one URL encoder, of the lobby's unit, kept with the web requests (base/Uweb.h).

#include <QByteArray>

namespace Uinternet {

// URL encoding of 8-bit text read in the system code page: letters, digits and ! $ ' ( ) * - . @ _
// stay, a blank becomes "+", every other character becomes "%XX" per byte of its UTF-8 form.
QByteArray HTTPEncode(const QByteArray &ansi);

} // namespace Uinternet
