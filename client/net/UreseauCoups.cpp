// The table protocol's encoder: the one place where the deal's moves become lines.

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "net/Uchat.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauAdresses.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauJeuInterne.h"
#include "net/UreseauProtocole.h"
#include "net/Uvotretable.h"

namespace Ureseau {

namespace {

// The slam flag as the person's bid and discard carry it: "1" none, "2" a slam; nothing when
// the move has none (a computer's).
QByteArray chelem(std::int8_t c)
{
    return c < 0 ? QByteArray() : QByteArray(1, c ? '2' : '1');
}

} // namespace

QByteArray LigneCoup(const Uextensions::TCoup &c)
{
    using Uextensions::TGenreCoup;
    using Uextensions::TOrigine;
    const TEtape e{c.sequence, NumeroPartie};
    switch (c.genre) {
    case TGenreCoup::Contrat:
        return LigneContrat(TContrat{e, c.valeur, chelem(c.chelem), {}});
    case TGenreCoup::Appel:
        return LigneAppel(TAppel{e, c.valeur});
    case TGenreCoup::Chien:
        return LigneChien(TChien{e, ListeCartes(c.cartes), chelem(c.chelem)});
    case TGenreCoup::Carte: {
        // At the first trick the misere and handful flags as "0"/"1" and the handful's cards; a
        // computer's card carries its mark "B", an automatic card "A".
        TCarteMsg m;
        m.etape = e;
        m.carte = c.valeur;
        m.avecDeclarations = c.declarations;
        if (c.declarations)
            m.declarations = ChampDeclarations({c.mistete, c.misatout, c.genrePoignee, c.cartes});
        if (c.origine == TOrigine::Ordinateur)
            m.marque = "B";
        else if (c.origine == TOrigine::Automatique)
            m.marque = "A";
        return LigneCarte(m);
    }
    }
    return {};
}

void EnvoieCoup(const Uextensions::TCoup &coup)
{
    if (coup.origine == Uextensions::TOrigine::Distant) {
        // A move that came from the table: a host passes the line on as it arrived.
        RelaieCoupRecu();
        return;
    }
    // Every move of a local deal comes this way: its line is built only for a table.
    if (SansTable())
        return;
    Envoie(255, LigneCoup(coup));
}

void EnvoieDonne(const Uextensions::TDonneReseau &d)
{
    // The dealer, whether it counts, the hands and the dog, one byte per card in ascending order;
    // programs of an earlier protocol take the hands plain.
    TNouvelleDonne m;
    m.etape = TEtape{1, NumeroPartie};
    m.donneur = d.donneur;
    m.compte = d.compte;
    for (int i = 1; i <= d.nombre && i <= 5; ++i)
        m.mains << ListeCartes(d.mains[i]);
    m.chien = ListeCartes(d.chien);
    // A loaded deal's contracts go to the guests seat by seat, a digit each as a server sends
    // them; a code no digit holds (10 and above, at least a petite) leaves that seat free (5).
    if (ContratObligatoire == ContratsParPlace) {
        m.contratImpose = "-";
        for (int i = 1; i <= d.nombre && i <= 5; ++i)
            m.contratImpose += char('0' + (ContratsObligatoires[i] <= 9 ? ContratsObligatoires[i] : 5));
    }
    TNouvelleDonne brouillee = m;
    for (QByteArray &main : brouillee.mains)
        main = Uextensions::Encrypte(main);
    brouillee.chien = Uextensions::Encrypte(m.chien);
    const QByteArray plain = LigneNouvelleDonne(m), secret = LigneNouvelleDonne(brouillee);
    // Each connection gets its own form, and only its own.
    auto envoie = [](std::uint8_t nb, const QByteArray &ligne) {
        NoteEnvoi(ligne);
        EcritSurSlot(nb, ligne);
    };
    for (int i = 2; i <= d.nombre && i <= 5; ++i) {
        if (!Uia::jou[i].humain || !MaTable.connected[i - 1])
            continue;
        envoie(MaTable.NumSock[i - 1], MaTable.Versions[i - 1] != 0 ? secret : plain);
    }
    for (int k = 1; k <= 10; ++k)
        if (spectateurs[k].ok)
            envoie(spectateurs[k].NumSock, plain);
}

void EnvoiePret(std::uint8_t seat)
{
    Envoie(255, LignePret(seat));
}

void RaccordeTable()
{
    Uextensions::TReseau &r = Uextensions::Reseau;
    r.EnvoieCoup = EnvoieCoup;
    r.EnvoieReponseIA = [](const Uextensions::TCoup &c) { Envoie(255, LigneReponseIA(LigneCoup(c))); };
    r.EnvoieDonne = EnvoieDonne;
    r.EnvoiePret = EnvoiePret;
    r.NextData = NextData;
    r.DonneSuivanteEnAttente = DonneSuivanteEnAttente;
    r.EnvoieInfosTable = EnvoieInfosTable;
    r.SurveilleDeco = SurveilleDeco;
    r.DetecteLocaux = [] { DetecteLocaux(); };
    r.MontreVotreTable = [] { Uvotretable::Montre(); };
    r.ChatActif = Uchat::Actif;
    r.sendPli = Ulive::sendPli;
    r.sendScore = Ulive::sendScore;
}

} // namespace Ureseau
