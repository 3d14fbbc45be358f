#pragma once
// The game server's two salts of the password digest ("hashpass"). They are the server's values,
// not a secret of this program, but they are settings rather than built in: tarot.ini,
// [OptionsInternet] "SelMotDePasse1" and "SelMotDePasse2", the server's values by default.

#include <QString>

namespace Uextensions {

extern const QString SelAvantDefaut;
extern const QString SelApresDefaut;
extern QString SelAvant;
extern QString SelApres;

} // namespace Uextensions
