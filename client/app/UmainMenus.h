#pragma once
// The main window's own commands: the web pages, the training deals, the advice, the hidden
// typed codes, the competition-space entry and the deferred tournament's menu. The entries that
// lead to the network, the lobby or the deferred tournaments call them through the hooks below,
// which stay empty (the command only writes a debug line) until those parts set them.

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

namespace Umain {

// Opens an address in the desktop browser, http and https only; writes "WebBrowser " + it.
void OuvreAdresse(const QString &adresse);
// The desktop browser (tests record the addresses here).
extern std::function<void(const QUrl &)> Navigateur;

// The address of a page of the Web menu or of the help menu's web entries, by its caption;
// empty when the caption names no page.
QString AdressePage(const QString &entree);
// The player's own page ("Voir ses infos").
QString AdresseMesInfos();
// The deferred tournament's results ("Les résultats").
QString AdresseResultatsDiffere();

// Training deals: 0..4 the contract the classic player would bid (pass .. garde contre),
// 5 "Petit à sauver", 6 "Petit à chasser".
enum : int { EntrainementPetitASauver = 5, EntrainementPetitAChasser = 6 };
// Whether the deal just dealt is one the training asks for.
bool ConditionEntrainement(int genre);
// Deals at random until the condition holds, then starts that deal; false when none was
// found within the limit of tries, or during an Internet game.
bool DonneEntrainement(int genre);
constexpr int EssaisEntrainement = 200000;

// The advice for what the deal waits for, empty when there is none; in the person's card
// state, `carte` receives the advised card.
QString Conseil(std::uint8_t *carte = nullptr);

// The hidden typed codes: one typed character.
void ToucheCode(QChar c);
QString CodeSecret();

// Services of other parts that some entries call.
extern std::function<void(bool competition)> ConnexionInternet;   // online play (lobby)
extern std::function<void()> RecuperationIni;     // restore the preferences kept on the server
extern std::function<void()> TestZqia;            // ask which engine is current
extern std::function<void()> ReactiveDiffere;     // re-activate the deferred tournament
extern std::function<void()> ChargeDiffere;       // request the deferred tournament's deal set

// The start-menu entry under the mouse (1..8), bit 7 set when the mouse has left it.
extern std::uint8_t WasOn;
// The mouse came over (or left) a start-menu entry's label or picture: the entry is coloured
// yellow and its hint shown once; leaving it clears the hint.
void SurvolMenu(int entree, bool dessus);

// The shift of the table's layout at the last maximise (its negation after a restore).
extern int incX, incY;
extern bool HasBeenMaximized;

void resetMenus();

} // namespace Umain
