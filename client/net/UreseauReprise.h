#pragma once
// The deal so far in a server's resume message ('G'), after the fields of a new deal: read and
// checked here, applied to the deal by Uextensions::RepriseDonne (game/UextensionsReprise.h).
// Headless: QtCore only.

#include "game/UextensionsReprise.h"
#include "net/UreseauProtocole.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace Ureseau {

using Uextensions::TPliReprise;
using Uextensions::TReprise;

// Reads fields 1 to 17 of the resume from the reader's position (missing or unreadable fields
// take their defaults: a missing bid is a pass).
TReprise LitReprise(TLecteur &l);
// The tricks field: a leader digit (seat - 1; anything else counts as 0) and up to four card
// bytes per trick, at most 18 tricks; what follows is ignored.
QList<TPliReprise> DecoupePlis(const QByteArray &champ);
// Checks fields 1 to 17 as received, before anything of the deal changes: the deal's stage one of
// TStade's, numbers are digits (a bid or the seat may be negative: not bid yet, not given), bids 0..4, the discard's cards
// 1..78 once each and no more than a dog, slams and handfuls digits, each trick a leader digit
// 0..3 and cards 1..78 none twice, the seat to act 0..3, the sequence 1..83. Empty fields take
// their defaults, but the sequence must be given. False with the reason (French, for the box).
bool RepriseValide(const QByteArray &suite, QString *raison = nullptr);
// The fields 1 to 17 as a server writes them (for the tests and the stand-in servers).
QByteArray EcritReprise(const TReprise &r);

} // namespace Ureseau
