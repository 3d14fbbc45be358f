// Live and tournament servers: small stand-in servers on loopback, written here with the
// protocol's own builders, play the server's side while this program joins, plays and reports.
// The live-score sheet is driven with its records; a server's resume message rebuilds a deal,
// and a damaged one is refused.

#include "ArbitreDonne.h"
#include "Attente.h"
#include "PairEssai.h"
#include "ProgrammeEssai.h"
#include "ProtocoleEssai.h"

#include "ResetCouches.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "net/UdescTournoi.h"
#include "net/Ulive.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauReprise.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"
#include "players/Usimulation.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace Ureseau;

namespace {

bool attend(const std::function<bool()> &condition, int ms = AttenteMax)
{
    return attendQue(condition, ms);
}

// A deal of four as a server deals it: seat i holds cards (i-1)*18+1 .. i*18, the dog 73..78.
TEnsCartes main4(int seat)
{
    TEnsCartes m;
    for (int c = (seat - 1) * 18 + 1; c <= seat * 18; ++c)
        m.add(c);
    return m;
}

TEnsCartes chien4()
{
    TEnsCartes m;
    for (int c = 73; c <= 78; ++c)
        m.add(c);
    return m;
}

TNouvelleDonne donne4(std::uint8_t numero, std::uint8_t dealer)
{
    TNouvelleDonne d;
    d.etape = {1, numero};
    d.donneur = dealer;
    d.compte = true;
    for (int i = 1; i <= 4; ++i)
        d.mains << Uextensions::Encrypte(ListeCartes(main4(i)));
    d.chien = Uextensions::Encrypte(ListeCartes(chien4()));
    return d;
}

// A live-score record: the kind, then its sub-fields.
QByteArray rec(int genre, const QList<QByteArray> &sous = {})
{
    return QByteArray(1, char(genre)) + sous.join(char(0xFC));
}

QByteArray recs(const QList<QByteArray> &l)
{
    return l.join(char(0xFD));
}

QByteArray journal()
{
    QFile f(QDir(qEnvironmentVariable("VELMORIN_APPDATA")).filePath(QStringLiteral("debug.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Serveurs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uextensions::VideDebug();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(": ") + b.texte;
            if (b.genre == Uboites::Genre::Question)
                return reponses.isEmpty() ? Uboites::Bouton::Oui : reponses.takeFirst();
            return Uboites::Bouton::Ok;
        });
        Uextensions::MonPseudo = QStringLiteral("Moi");
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AttContratClick = Uoptions::AttCartClick = Uoptions::AttPliClick = false;
        Uoptions::AffPersonne = false;
        Uextensions::FixeGraine(17);
    }
    void TearDown() override
    {
        Uia::SourceChoix = nullptr;
        ResetCouches();
        QCoreApplication::processEvents();
    }
    bool boite(const QString &morceau) const { return boites.join(QLatin1Char('\n')).contains(morceau); }
    QStringList boites;
    QList<Uboites::Bouton> reponses;
};

// ---- The live-score sheet ---------------------------------------------------------------------------

class Feuille : public Serveurs {
protected:
    void SetUp() override
    {
        Serveurs::SetUp();
        f = UliveScore::cree();
        f->clear();
        f->show();
    }
    QStringList colonne(int c) const
    {
        QStringList l;
        for (int r = 0; r < f->lignes(); ++r)
            l << f->cellule(r, c);
        return l;
    }
    // The sheet's painted colour just inside a cell's left edge.
    QColor fond(int ligne, int colonne)
    {
        const QImage i = f->grille->viewport()->grab().toImage();
        const QRect r = f->grille->visualRect(f->grille->model()->index(ligne, colonne));
        return i.pixelColor(r.left() + 1, r.top() + 1);
    }
    UliveScore::TliveScore *f = nullptr;
};

TEST_F(Feuille, LesEnregistrementsRemplissentLaFeuille)
{
    f->traite(recs({rec(2, {"Alice", "12", "2", "140", "3", "55"}), rec(2, {"Bob", "-4", "3", "90", "7", "40"}),
                    o({1, 4, 11})}));
    EXPECT_EQ(f->donne(), QStringLiteral("Donne 3/10"));
    EXPECT_EQ(colonne(0), (QStringList{"Alice", "Bob"}));
    EXPECT_EQ(colonne(3), (QStringList{"140", "90"}));
    // A name in another letter case is the same row; empty sub-fields leave the cells.
    f->traite(rec(2, {"ALICE", "20", "", "160", "", ""}));
    EXPECT_EQ(f->lignes(), 2);
    EXPECT_EQ(f->cellule(0, 1), QStringLiteral("20"));
    EXPECT_EQ(f->cellule(0, 4), QStringLiteral("3"));
    // Removing the first row moves the second up; an unknown name changes nothing.
    f->traite(recs({rec(3, {"alice"}), rec(3, {"Personne"})}));
    EXPECT_EQ(colonne(0), QStringList{"Bob"});
    EXPECT_EQ(f->cellule(0, 3), QStringLiteral("90"));
    // The last row is emptied rather than removed.
    f->traite(rec(3, {"Bob"}));
    EXPECT_EQ(f->lignes(), 1);
    EXPECT_EQ(f->cellule(0, 0), QString());
    // Texts, tricks and overall figures; an unknown kind is skipped; an empty record ends it.
    f->traite(recs({rec(7, {"Carl", "en jeu"}), rec(8, {"Dora", o({6})}), rec(42, {"x"}), rec(10, {"Carl", "77"}),
                    QByteArray(), rec(2, {"Apres", "1", "1", "1", "1", "1"})}));
    EXPECT_EQ(colonne(0), (QStringList{"Carl", "Dora"}));
    EXPECT_EQ(f->cellule(0, 1), QStringLiteral("en jeu"));
    EXPECT_EQ(f->cellule(0, 2), QStringLiteral("-"));
    EXPECT_EQ(f->cellule(0, 5), QStringLiteral("77"));
    EXPECT_EQ(f->cellule(1, 1), QStringLiteral("Pli n°5"));
    f->traite(rec(4));
    EXPECT_EQ(f->lignes(), 1);
    EXPECT_EQ(f->cellule(0, 0), QString());
}

TEST_F(Feuille, ArriveesEtDepartsDansLeChatSaufSiCache)
{
    f->traite(rec(5, {"Eve", "300"}));
    EXPECT_EQ(colonne(0), QStringList{"Eve"});
    EXPECT_EQ(f->cellule(0, 1), QStringLiteral("-"));
    EXPECT_EQ(f->cellule(0, 5), QStringLiteral("300"));
    f->traite(rec(6, {"Eve"}));
    EXPECT_EQ(f->cellule(0, 0), QString());
    ASSERT_EQ(Uchat::Historique.size(), 2);
    EXPECT_EQ(Uchat::Historique[0].texte, QStringLiteral(" *** Eve se connecte *** "));
    EXPECT_EQ(Uchat::Historique[1].texte, QStringLiteral(" *** Eve se déconnecte *** "));
    f->optionCacheJointQuitte->setChecked(true);
    f->optionCacheJointQuitteClick();
    f->traite(recs({rec(5, {"Fred", "1"}), rec(5, {"Gus", "2"}), rec(6, {"Fred"})}));
    EXPECT_EQ(colonne(0), QStringList{"Gus"});
    EXPECT_EQ(Uchat::Historique.size(), 2);
}

TEST_F(Feuille, TriParColonneEtRetourAuCroissantApresRedimension)
{
    f->traite(recs({rec(2, {"bob", "3", "2", "150", "2", "-"}), rec(2, {"Alice", "-", "1", "90", "5", "-"}),
                    rec(2, {"carl", "10", "3", "150", "1", "-"}), rec(2, {"Dan", "7", "4", "200", "4", "-"})}));
    // The tournament's "points" header: ascending, then descending; equal keys keep their order.
    auto x = [this] { return f->h2->columnViewportPosition(3) + 2; };
    f->h2MouseUp(x());
    EXPECT_EQ(colonne(0), (QStringList{"Alice", "bob", "carl", "Dan"}));
    f->h2MouseUp(x());
    EXPECT_EQ(colonne(0), (QStringList{"Dan", "bob", "carl", "Alice"}));
    // A resize starts afresh: the same header sorts ascending again.
    f->resize(f->width() + 40, f->height());
    f->h2MouseUp(x());
    EXPECT_EQ(colonne(3), (QStringList{"90", "150", "150", "200"}));
    // "-" against a number compares as text, numbers among themselves as numbers; names
    // without regard to case.
    f->orderBy(1);
    EXPECT_EQ(colonne(1), (QStringList{"-", "3", "7", "10"}));
    f->orderBy(0);
    f->orderBy(0);
    EXPECT_EQ(colonne(0), (QStringList{"Dan", "carl", "bob", "Alice"}));
    // "donne" sorts by the deal rank, "tournoi" by the tournament rank, beside them by name.
    f->h1MouseUp(f->h1->columnViewportPosition(1) + 2);
    EXPECT_EQ(colonne(4), (QStringList{"1", "2", "4", "5"}));
    f->h1MouseUp(f->h1->columnViewportPosition(0) + 2);
    EXPECT_EQ(colonne(2), (QStringList{"1", "2", "3", "4"}));
    f->h1MouseUp(f->h1->width() + 50);
    EXPECT_EQ(colonne(0), (QStringList{"Alice", "bob", "carl", "Dan"}));
}

TEST_F(Feuille, LesDixPremiersSontTeintes)
{
    f->traite(recs({rec(2, {"Un", "", "", "", "1", ""}), rec(2, {"Dix", "", "", "", "10", ""}),
                    rec(2, {"Onze", "", "", "", "11", ""}), rec(2, {"Tiret", "", "", "", "-", ""}),
                    rec(2, {"Vide", "", "", "", "", ""})}));
    f->FormShow();
    EXPECT_EQ(fond(0, 1), QColor(105, 255, 255));
    EXPECT_EQ(fond(1, 1), QColor(240, 255, 255));
    const QColor base = f->grille->palette().base().color();
    for (int r : {2, 3, 4})
        EXPECT_EQ(fond(r, 1), base) << r;
    // An empty rank later keeps the tint of the rank before.
    f->traite(rec(2, {"Un", "5", "", "", "", ""}));
    EXPECT_EQ(fond(0, 1), QColor(105, 255, 255));
}

TEST_F(Feuille, CompteAReboursParCinqSecondes)
{
    f->startTimer(12);
    QStringList vus{f->minuterie()};
    for (int k = 0; k < 3; ++k) {
        f->Timer1Timer();
        vus << f->minuterie();
    }
    EXPECT_EQ(vus, (QStringList{"Temps restant : 12s", "Temps restant : 7s", "Temps restant : 2s",
                                "Temps restant : 0s"}));
    EXPECT_FALSE(f->minuterieActive());
    f->startTimer(60);
    f->traite(rec(9, {o({6})}));
    EXPECT_FALSE(f->minuterieActive());
    EXPECT_EQ(f->minuterie(), QStringLiteral("Prochain tournoi dans : 5 min"));
}

// The countdown and the deal counter show whole, side by side, at the sheet's first size.
TEST_F(Feuille, LaMinuterieEtLaDonneSeLisentEnEntier)
{
    const auto entier = [](const QLabel *l) {
        return l->width() >= l->sizeHint().width() && l->height() >= l->sizeHint().height();
    };
    f->traite(o({1, 13, 17}));
    for (const auto &[libelle, montre] : std::vector<std::pair<const char *, std::function<void()>>>{
             {"compte à rebours", [this] { f->startTimer(300); }},
             {"prochain tournoi", [this] { f->traite(rec(9, {o({121})})); }}}) {
        SCOPED_TRACE(libelle);
        montre();
        EXPECT_TRUE(entier(f->Ltimer)) << f->Ltimer->width() << " < " << f->Ltimer->sizeHint().width() << " for "
                                       << f->minuterie().toStdString();
        EXPECT_TRUE(entier(f->Ldonne)) << f->Ldonne->width() << " < " << f->Ldonne->sizeHint().width();
        EXPECT_LE(f->Ldonne->geometry().right(), f->Ltimer->geometry().left());
        EXPECT_LE(f->Ltimer->geometry().right(), f->width());
        EXPECT_LE(f->Ltimer->geometry().bottom(), f->h1->geometry().top());
    }
}

// ---- A live server ----------------------------------------------------------------------------------

TDonneLive donneLive(std::uint8_t id, int temps)
{
    TDonneLive d;
    d.id = id;
    d.nombre = 4;
    d.donneur = 4;
    d.preneur = 3;
    d.appele = 1;
    d.contrat = Garde;
    d.chien = Uextensions::Encrypte(ListeCartes(chien4()));
    for (int i = 1; i <= 4; ++i)
        d.mains << Uextensions::Encrypte(ListeCartes(main4(i)));
    d.temps = temps;
    return d;
}

TEST_F(Serveurs, UnServeurLiveImposeSesDonnesEtRecoitPlisEtScores)
{
    Usimulation::TChoixSimples choix;
    Uia::SourceChoix = &choix;
    Uextensions::TRecitDonne recit;
    ServeurEssai serveur;
    Ulive::RejointLive(QStringLiteral("127.0.0.1"), serveur.port());
    ASSERT_TRUE(serveur.accepte());
    const auto entree = serveur.recoit(MsgEntreeLive);
    ASSERT_TRUE(entree);
    EXPECT_EQ(LitEntreeServeur(*entree, MsgEntreeLive)->nom, QStringLiteral("Moi"));
    serveur.ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 1, PayloadAvecMotDePasse(4, false, "l"), {}, {}}));
    ASSERT_TRUE(attend([] { return Ulive::IsLive && UliveScore::liveScore && UliveScore::liveScore->isVisible(); }));
    UliveScore::TliveScore &feuille = *UliveScore::liveScore;

    // The server's ranking fills the sheet while the deals run.
    serveur.ecrit(LigneScoreLive(recs({o({1, 2, 3}), rec(2, {"Alice", "0", "1", "120", "2", "55"}),
                                       rec(2, {"Moi", "0", "2", "150", "1", "60"})})));
    ASSERT_TRUE(attend([&] { return feuille.lignes() == 2; }));
    EXPECT_EQ(feuille.donne(), QStringLiteral("Donne 1/2"));

    for (std::uint8_t id : {7, 8}) {
        SCOPED_TRACE(int(id));
        serveur.ecrit(LigneDonneLive(donneLive(id, 90)));
        ASSERT_TRUE(attend([] { return Uextensions::PartieEnCours; }));
        EXPECT_EQ(feuille.minuterie(), QStringLiteral("Temps restant : 90s"));
        EXPECT_TRUE(feuille.minuterieActive());
        // The imposed contract: seat 3 takes a garde, every other seat passes.
        ASSERT_TRUE(Usimulation::JoueDonne());
        EXPECT_EQ(Uextensions::Cmeneur, 3);
        EXPECT_EQ(Uextensions::Cmax, Garde);
        // The deal keeps the rules, and the tricks the server receives are the deal's.
        const arbitre::DonneJouee jouee = arbitre::Lit(recit.Texte().toStdString(), "live " + std::to_string(id));
        const auto fautes = arbitre::Arbitre(jouee);
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        ASSERT_TRUE(attend([&] { return serveur.compte(MsgScoreDonneLive) == 1; }));
        const QList<QByteArray> plis = serveur.tous(MsgPliLive);
        ASSERT_EQ(plis.size(), 18);
        ASSERT_EQ(jouee.plis.size(), 18u);
        for (int t = 0; t < 18; ++t)
            EXPECT_EQ(LitPliLive(plis[t])->entame, jouee.plis[std::size_t(t)].entame) << t;
        QSet<char> cartes;
        for (const QByteArray &l : plis) {
            const auto p = LitPliLive(l);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->id, id);
            EXPECT_EQ(p->cartes.size(), 4);
            EXPECT_TRUE(p->entame >= 1 && p->entame <= 4);
            for (char c : p->cartes)
                cartes.insert(c);
        }
        EXPECT_EQ(cartes.size(), 72);
        const auto score = LitScoreDonneLive(*serveur.recoit(MsgScoreDonneLive));
        ASSERT_TRUE(score);
        EXPECT_EQ(score->id, id);
        EXPECT_EQ(score->score, Ufinpartie::Explication.scores[1]);
        // Nothing else of the deal goes to the server.
        EXPECT_EQ(serveur.compte(MsgCarte) + serveur.compte(MsgContrat) + serveur.compte(MsgChien), 0);
        serveur.ecrit(LigneScoreLive(rec(2, {"Moi", QByteArray::number(score->score), "1", "", "", ""})));
        ASSERT_TRUE(attend([&] { return feuille.cellule(1, 1) == QString::number(score->score); }));
    }
    // The table chat goes to the server too; a message box comes as it is sent.
    Uextensions::EnvoieChat(false, QStringLiteral("bonjour"));
    const auto chat = serveur.recoit(MsgChat);
    ASSERT_TRUE(chat);
    EXPECT_EQ(LitChat(*chat)->texte, QStringLiteral("bonjour"));
    serveur.ecrit(LigneTexte(MsgMessageLive, QStringLiteral("Fin du tournoi")));
    EXPECT_TRUE(attend([this] { return boite(QStringLiteral("Live!: Fin du tournoi")); }));
    // A deal for another player count is dropped.
    TDonneLive trois = donneLive(9, 30);
    trois.nombre = 3;
    trois.mains.removeLast();
    serveur.ecrit(LigneDonneLive(trois));
    EXPECT_TRUE(attend([] { return journal().contains("Donne Live! refusee"); }));
    EXPECT_FALSE(Uextensions::PartieEnCours);
}

// Between two deals the player leaves the live table with "Quitter la table": the live-score sheet
// goes with the table.
TEST_F(Serveurs, LaFeuilleDuLiveSeFermeQuandLeJoueurQuitteLaTable)
{
    ServeurEssai serveur;
    Ulive::RejointLive(QStringLiteral("127.0.0.1"), serveur.port());
    ASSERT_TRUE(serveur.accepte());
    ASSERT_TRUE(serveur.recoit(MsgEntreeLive));
    serveur.ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 1, PayloadAvecMotDePasse(4, false, "l"), {}, {}}));
    ASSERT_TRUE(attend([] { return UliveScore::liveScore && UliveScore::liveScore->isVisible(); }));
    QPushButton *quitter = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Votre table"))
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Quitter la table"))
                    quitter = b;
    ASSERT_TRUE(quitter);
    quitter->click();
    EXPECT_FALSE(Ulive::IsLive);
    EXPECT_FALSE(UliveScore::liveScore->isVisible());
}

// ---- A tournament server ----------------------------------------------------------------------------

TDescTournoi description(const QString &annonces)
{
    return {QStringLiteral("4"),     QStringLiteral("Rotations"), QStringLiteral("37"), QStringLiteral("oui"),
            QStringLiteral("non"),   QStringLiteral("20h30"),     QStringLiteral("2 h"), QStringLiteral("6"), annonces};
}

TEST_F(Serveurs, UnServeurDeTournoiDecritInscritPuisFaitJouer)
{
    ServeurEssai serveur;
    PortCourant = serveur.port();
    Ulive::ConnecteTournoi(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(serveur.accepte());
    const auto entree = serveur.recoit(MsgEntreeTournoi);
    ASSERT_TRUE(entree);
    EXPECT_EQ(LitEntreeServeur(*entree, MsgEntreeTournoi)->nom, QStringLiteral("Moi"));
    serveur.ecrit(LigneSansCorps(MsgConnecteServeur));
    EXPECT_TRUE(attend([this] { return boite(QStringLiteral("Tournois: Vous êtes connecté au serveur.")); }));

    // The description fills the window; announcements required ask first, and "Non" sends nothing.
    serveur.ecrit(LigneDescTournoi(description(QStringLiteral("Obligatoires"))));
    ASSERT_TRUE(attend([] { return UdescTournoi::Visible(); }));
    UdescTournoi::TdescTournoi &fenetre = *UdescTournoi::descTournoi;
    EXPECT_EQ(fenetre.valeurs[1]->text(), QStringLiteral("Rotations"));
    EXPECT_EQ(fenetre.valeurs[5]->text(), QStringLiteral("20h30"));
    EXPECT_EQ(TournoiDebut, QStringLiteral("20h30"));
    EXPECT_EQ(EtatReseau, TEtatReseau::Admis);
    reponses = {Uboites::Bouton::Non};
    fenetre.Bok->click();
    EXPECT_TRUE(boite(QStringLiteral("Tournoi avec annonces FFT: Vous devez connaitres les annonces FFT")));
    EXPECT_FALSE(UdescTournoi::Visible());
    EXPECT_FALSE(serveur.recoit(MsgDemandeInscriptionTournoi, 300));
    // Any other text registers at once.
    boites.clear();
    serveur.ecrit(LigneDescTournoi(description(QStringLiteral("facultatives"))));
    ASSERT_TRUE(attend([] { return UdescTournoi::Visible(); }));
    fenetre.Bok->click();
    EXPECT_FALSE(boite(QStringLiteral("annonces FFT")));
    const auto inscription = serveur.recoit(MsgDemandeInscriptionTournoi);
    ASSERT_TRUE(inscription);
    EXPECT_EQ(LitEntreeServeur(*inscription, MsgDemandeInscriptionTournoi)->nom, QStringLiteral("Moi"));
    serveur.ecrit(LigneInscription(TInscription{1, QString()}));
    EXPECT_TRUE(attend([this] {
        return boite(QStringLiteral("Tournois: Vous êtes inscrit pour le tournoi !\n\rReconnectez-vous ici à 20h30 pour "
                                    "les premières donnes."));
    }));
    EXPECT_TRUE(JeuReseau);

    // The tournament's table: seat 2, the server deals; seat 2 bids first.
    serveur.ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 2, PayloadAvecMotDePasse(4, false, "t"), {}, {}}));
    ASSERT_TRUE(attend([] { return EtatReseau == TEtatReseau::VotreTable && IsTournoi; }));
    serveur.ecrit(LigneNouvelleDonne(donne4(1, 1)));
    ASSERT_TRUE(attend([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; }));
    EXPECT_EQ(Uia::mapos, 2);
    EXPECT_EQ(Uia::jou[2].jeu, main4(2));
    // The server's question is answered with the move due; this program's deal is as it was.
    serveur.ecrit(LigneSansCorps(MsgDemandeIA));
    const auto ia = serveur.recoit(MsgReponseIA);
    ASSERT_TRUE(ia);
    const auto coup = LitReponseIA(*ia);
    ASSERT_TRUE(coup && !coup->isEmpty());
    EXPECT_EQ(std::uint8_t((*coup)[0]), MsgContrat);
    EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::ContratPersonne);
    EXPECT_EQ(Uextensions::encour, 2);
    EXPECT_EQ(Uextensions::Cmax, 0);
    EXPECT_EQ(LastData, 1);

    // A rotation: this program's moves stay off the wire until the next table's deal.
    serveur.ecrit(LigneSansCorps(MsgRotation));
    ASSERT_TRUE(attend([] { return IsRotation; }));
    ASSERT_TRUE(Uextensions::CoupContrat(2, Passe, Uextensions::TOrigine::Personne, false));
    EXPECT_FALSE(serveur.recoit(MsgContrat, 300));
    serveur.ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 3, PayloadAvecMotDePasse(4, false, "t"), {}, {}}));
    ASSERT_TRUE(attend([] { return MaTable.Mapos == 3; }));
    serveur.ecrit(LigneNouvelleDonne(donne4(2, 2)));
    ASSERT_TRUE(attend([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; }));
    EXPECT_FALSE(IsRotation);
    EXPECT_EQ(Uia::mapos, 3);
    EXPECT_EQ(Uia::jou[3].jeu, main4(3));
    ASSERT_TRUE(Uextensions::CoupContrat(3, Passe, Uextensions::TOrigine::Personne, false));
    const auto passe = serveur.recoit(MsgContrat);
    ASSERT_TRUE(passe);
    EXPECT_EQ(LitContrat(*passe)->contrat, Passe);

    // Cancelling a description closes the connection to the server.
    serveur.ecrit(LigneDescTournoi(description(QStringLiteral("non"))));
    ASSERT_TRUE(attend([] { return UdescTournoi::Visible(); }));
    fenetre.Bannul->click();
    EXPECT_FALSE(UdescTournoi::Visible());
    EXPECT_TRUE(serveur.ferme());
}

// A tournament server that does not play the computer seats itself ("j", its computers not its
// own) gets this program's answer to each question of a seat it does not hold, before anything
// else; it applies what it chooses (here: the answers, but its own pass for a contract code 5).
TEST_F(Serveurs, UnServeurDeTournoiRecoitLaReponseDeChaqueQuestion)
{
    struct : Usimulation::TChoixSimples {
        std::uint8_t Contrat(std::uint8_t) override { return Passe; }
    } choix;
    Uia::SourceChoix = &choix;
    for (const bool iaServeur : {false, true}) {
        SCOPED_TRACE(iaServeur);
        ResetCouches();
        Uia::SourceChoix = &choix;
        ServeurEssai serveur;
        RejointTournoiJava(QStringLiteral("127.0.0.1"), serveur.port());
        ASSERT_TRUE(serveur.accepte());
        ASSERT_TRUE(serveur.recoit(MsgEntreeTournoiServeur));
        QByteArray payload = PayloadAvecMotDePasse(4, false, "j");
        if (iaServeur)
            payload.replace(S + "t" + S + "f" + S + "f" + S + "f", S + "t" + S + "f" + S + "t" + S + "f");
        serveur.ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 2, payload, {}, {}}));
        ASSERT_TRUE(attend([] { return IsTournoiJava && EtatReseau == TEtatReseau::VotreTable; }));
        ASSERT_EQ(MaTable.iaServeur, iaServeur);
        // Seat 1 bids first; the contracts imposed per seat: 5, 0 (this program), garde, pass.
        TNouvelleDonne d = donne4(1, 4);
        d.contratImpose = "-5020";
        EnvoisRecents.clear();
        serveur.ecrit(LigneNouvelleDonne(d));
        ASSERT_TRUE(attend([] { return Uextensions::PartieEnCours; }));
        if (iaServeur) {
            // Its own computers play: nobody asks this program anything.
            for (const QByteArray &l : EnvoisRecents)
                EXPECT_NE(std::uint8_t(l.isEmpty() ? 0 : l[0]), MsgReponseIA);
            continue;
        }
        QList<std::uint8_t> genres;
        std::optional<TCarteMsg> carte;
        for (int k = 0; k < 200 && !carte; ++k) {
            // This program's own steps, or the server's next answer.
            bool agi = false;
            ASSERT_TRUE(attend([&] { return serveur.compte(MsgReponseIA) > 0 || (agi = Usimulation::Etape()); }))
                << "nothing after " << genres.size() << " answers";
            if (agi)
                continue;
            const auto ligne = serveur.recoit(MsgReponseIA);
            ASSERT_TRUE(ligne);
            const auto coup = LitReponseIA(*ligne);
            ASSERT_TRUE(coup && !coup->isEmpty());
            genres << std::uint8_t((*coup)[0]);
            if (genres.size() == 1) {
                // The code 5 of seat 1 goes out as it is; the server has that seat pass.
                const auto c = LitContrat(*coup);
                ASSERT_TRUE(c);
                EXPECT_EQ(c->contrat, 5);
                EXPECT_EQ(c->etape, (TEtape{2, 1}));
                serveur.ecrit(LigneContrat(TContrat{c->etape, Passe, {}, {}}));
                continue;
            }
            if (genres.last() == MsgCarte)
                carte = LitCarte(*coup);
            serveur.ecrit(*coup);
        }
        // The bids of seats 3 and 4, the taker's discard, then the first card with its
        // declarations; this program passed for itself.
        EXPECT_EQ(genres, (QList<std::uint8_t>{MsgContrat, MsgContrat, MsgContrat, MsgChien, MsgCarte}));
        ASSERT_TRUE(carte);
        EXPECT_EQ(carte->etape.sequence, 8);
        EXPECT_TRUE(carte->avecDeclarations);
        EXPECT_EQ(Uextensions::Cmeneur, 3);
        EXPECT_EQ(Uextensions::Cmax, Garde);
        EXPECT_EQ(serveur.compte(MsgContrat), 1);
    }
}

// ---- A tournament table in the main window ---------------------------------------------------------

// The main window at a tournament server's table of four, joined as the tournament fetch joins it,
// this program at seat 2 and first to bid.
class TableDeTournoi : public ProgrammeEssai {
protected:
    Umain::Tmain *m = nullptr;
    ServeurEssai serveur;
    QStringList boites;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(": ") + b.texte;
            return b.parDefaut;
        });
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Uextensions::MonPseudo = QStringLiteral("Moi");
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AttContratClick = Uoptions::AttCartClick = Uoptions::AttPliClick = false;
        PortCourant = serveur.port();
        Ulive::ConnecteTournoi(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(serveur.accepte());
        ASSERT_TRUE(serveur.recoit(MsgEntreeTournoi));
        // Connected, registered, then seated at the tournament's table.
        serveur.ecrit(LigneSansCorps(MsgConnecteServeur));
        serveur.ecrit(LigneInscription(TInscription{1, QString()}));
        ASSERT_TRUE(attend([] { return JeuReseau; }));
        serveur.ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 2, PayloadAvecMotDePasse(4, false, "t"), {}, {}}));
        ASSERT_TRUE(attend([] { return EtatReseau == TEtatReseau::VotreTable && IsTournoi; }));
        boites.clear();
    }
    void TearDown() override
    {
        Uboites::setRepondeur(nullptr);
        ProgrammeEssai::TearDown();
    }
    // Deal `numero`, seat 2 holding `main`; the other seats share the rest, the dog last.
    void donne(std::uint8_t numero, const TEnsCartes &main)
    {
        QList<int> reste;
        for (int c = 1; c <= NbCartes; ++c)
            if (!main.has(c))
                reste << c;
        TNouvelleDonne d;
        d.etape = {1, numero};
        d.donneur = 1;
        d.compte = true;
        for (int i = 1; i <= 4; ++i) {
            TEnsCartes autre;
            for (int k = 0; k < 18 && i != 2; ++k)
                autre.add(reste.takeFirst());
            d.mains << Uextensions::Encrypte(ListeCartes(i == 2 ? main : autre));
        }
        TEnsCartes chien;
        for (int c : reste)
            chien.add(c);
        d.chien = Uextensions::Encrypte(ListeCartes(chien));
        serveur.ecrit(LigneNouvelleDonne(d));
        ASSERT_TRUE(attend([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; }));
        ASSERT_EQ(Uia::mapos, 2);
        ASSERT_TRUE(m->contrat->isVisible());
    }
};

// A garde sans or contre needs a hand the signalling player would dare it with: with too weak a
// hand the buttons answer with a box and the bid can be made again; a strong hand bids.
TEST_F(TableDeTournoi, UnSurcontratEstRefuseAUneMainTropFaible)
{
    const QString refus = QStringLiteral("Refusé: Ce contrat est refusé. Vous n'avez pas un jeu suffisant !");
    // Spades from the 5 to the roi, diamonds from the ace to the 8: no trump, no oudler.
    donne(1, main4(2));
    for (const std::uint8_t c : {GardeSans, GardeContre}) {
        SCOPED_TRACE(int(c));
        ASSERT_TRUE(m->Ccontrat[c]->isEnabled());
        boites.clear();
        m->Ccontrat[c]->click();
        EXPECT_EQ(boites.join(u'\n').toStdString(), refus.toStdString());
        EXPECT_TRUE(m->contrat->isVisible());
        EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::ContratPersonne);
        EXPECT_EQ(serveur.compte(MsgContrat), 0);
    }
    // A garde goes through, the first bid the server reads: nothing was sent before it.
    m->Ccontrat[Garde]->click();
    const auto garde = serveur.recoit(MsgContrat);
    ASSERT_TRUE(garde);
    EXPECT_EQ(LitContrat(*garde)->contrat, Garde);
    EXPECT_FALSE(m->contrat->isVisible());

    // The trumps from the 10 to the 21 and the Excuse: the garde contre is bid.
    TEnsCartes forte;
    for (int c = 66; c <= Excuse; ++c)
        forte.add(c);
    for (int c = 1; c <= 5; ++c)
        forte.add(c);
    donne(2, forte);
    boites.clear();
    m->Ccontrat[GardeContre]->click();
    const auto contre = serveur.recoit(MsgContrat);
    ASSERT_TRUE(contre);
    EXPECT_EQ(LitContrat(*contre)->contrat, GardeContre);
    EXPECT_TRUE(boites.isEmpty()) << boites.join('\n').toStdString();
}

// ---- A deal taken up in the middle ---------------------------------------------------------------

// The resume fields as a server writes them, one entry per field.
QList<QByteArray> champs(const TReprise &r)
{
    return EcritReprise(r).split(char(0xFD));
}

QByteArray ligneReprise(const QByteArray &suite)
{
    return LigneReprisePartie(TReprisePartie{donne4(1, 4), suite});
}

// Seats 1..4 lead in turn from seat 1: trick t is seat s's t-th card, in seat order from the leader.
TPliReprise pli(int t, int leader = 1)
{
    TPliReprise p;
    p.entame = std::uint8_t(leader);
    for (int k = 0; k < 4; ++k) {
        const int seat = (leader - 1 + k) % 4 + 1;
        p.cartes += char((seat - 1) * 18 + t);
    }
    return p;
}

class Reprise : public Serveurs {
protected:
    void SetUp() override
    {
        Serveurs::SetUp();
        // A tournament server's table of four, this program at seat 2.
        IsTournoiJava = true;
        JeuReseau = true;
        MaTable.nombre = 4;
        MaTable.Mapos = 2;
        IsReady = true;
        Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
    }
    static TReprise base()
    {
        TReprise r;
        r.stade = TStade::Jeu;
        r.contrats = {0, 2, 0, 0};
        r.encour = 2;
        r.sequence = 9;
        return r;
    }
};

TEST_F(Reprise, LesEncheresEnCours)
{
    TReprise r = base();
    r.stade = TStade::Encheres;
    r.contrats = {2, -1, 0, -1};
    r.poignees = {TGenrePoignee::Aucune, TGenrePoignee::Aucune, TGenrePoignee::Double, TGenrePoignee::Aucune};
    r.encour = 2;
    r.sequence = 4;
    DataReseau(ligneReprise(EcritReprise(r)), AucunSlot);
    using Uinterface::Etiquettes;
    EXPECT_EQ(Etiquettes[1].contrat, Garde);
    EXPECT_EQ(Etiquettes[3].contrat, Passe);
    EXPECT_EQ(Etiquettes[3].annonces, std::vector{Uinterface::TAnnonce::DoublePoignee});
    EXPECT_TRUE(Etiquettes[2].contrat == Uinterface::SansContrat && Etiquettes[4].contrat == Uinterface::SansContrat);
    EXPECT_EQ(Uextensions::Cmeneur, 1);
    EXPECT_EQ(Uextensions::Cmax, Garde);
    EXPECT_EQ(Uextensions::encour, 2);
    EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::ContratPersonne);
    EXPECT_TRUE(Uinterface::GroupeContrat);
    EXPECT_EQ(LastData, 3);
    EXPECT_TRUE(boites.isEmpty()) << boites.join(QLatin1Char('|')).toStdString();
}

TEST_F(Reprise, LEcartDuPreneur)
{
    TReprise r = base();
    r.stade = TStade::Ecart;
    r.encour = 2;
    r.sequence = 6;
    r.chelems = {false, true, false, false};
    DataReseau(ligneReprise(EcritReprise(r)), AucunSlot);
    EXPECT_EQ(Uextensions::Cmeneur, 2);
    EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::EcartPersonne);
    TEnsCartes attendue = main4(2);
    attendue |= chien4();
    EXPECT_EQ(Uia::jou[2].jeu, attendue);
    EXPECT_EQ(Uextensions::NbCartesEnMain(), 24);
    EXPECT_TRUE(Uinterface::GroupeChien && Uinterface::BoutonRevoirChien);
    EXPECT_TRUE(Uinterface::CaseChelem2);
    EXPECT_FALSE(Uinterface::CaseChelem2Active);
    EXPECT_EQ(Uinterface::NbCartesMontees(), 0);
    // The person's slam, ticked in the discard's box, shows on the label with the discard, as in
    // a deal followed from its start.
    EXPECT_EQ(Uinterface::Etiquettes[2].contrat, Garde);
    EXPECT_FALSE(Uinterface::Etiquettes[2].chelem);
}

TEST_F(Reprise, LesPlisJouesEtLePliEnCours)
{
    struct Cas {
        const char *nom;
        QList<TPliReprise> plis;
        int nbplis;          // the trick in play after the resume
        int posees;          // cards of the trick in play shown on the table
    };
    TPliReprise entame = pli(2);
    entame.cartes.truncate(2);
    const Cas cas[] = {
        {"aucun pli", {}, 1, 0},
        {"un pli complet", {pli(1)}, 2, 0},
        {"un pli et deux cartes du suivant", {pli(1), entame}, 2, 2},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ResetCouches();
        SetUp();
        TReprise r = base();
        r.plis = c.plis;
        r.poignees = {TGenrePoignee::Aucune, TGenrePoignee::Double, TGenrePoignee::Double, TGenrePoignee::Aucune};
        r.encour = 2;
        r.sequence = 9;
        DataReseau(ligneReprise(EcritReprise(r)), AucunSlot);
        EXPECT_EQ(Uia::nbplis, c.nbplis);
        int posees = 0;
        for (int i = 1; i <= 4; ++i)
            posees += Uinterface::Etiquettes[i].carteJouee != 0;
        EXPECT_EQ(posees, c.posees);
        // The cards played are gone from this program's hand.
        EXPECT_EQ(Uextensions::NbCartesEnMain(), 18 - int(c.plis.size() >= 1) - int(c.plis.size() >= 2));
        EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::CartePersonne);
        EXPECT_EQ(Uextensions::encour, 2);
        EXPECT_EQ(LastData, 8);
        // A double handful: the taker's goes to its announcement label beside its contract,
        // another seat's to its contract label (empty once the bidding is over).
        const std::vector doublePoignee{Uinterface::TAnnonce::DoublePoignee};
        EXPECT_EQ(Uinterface::Etiquettes[2].contrat, Garde);
        EXPECT_EQ(Uinterface::Etiquettes[2].annonces, doublePoignee);
        EXPECT_EQ(Uinterface::Etiquettes[3].contrat, Uinterface::SansContrat);
        EXPECT_EQ(Uinterface::Etiquettes[3].annonces, doublePoignee);
        EXPECT_TRUE(boites.isEmpty()) << boites.join(QLatin1Char('|')).toStdString();
    }
}

// A player who comes back to the server's table, after the first trick of the deal under way:
// the table's state is the resumed deal's, in the window of the table too.
TEST_F(Reprise, LeJoueurQuiRevientVoitLEtatDeLaTable)
{
    TPliReprise encours = pli(5);
    encours.cartes.truncate(1);
    const struct {
        const char *nom;
        TStade stade;
        QList<TPliReprise> plis;
        const char *texte;
    } cas[] = {
        {"aux encheres", TStade::Encheres, {}, "commence"},
        {"au cinquieme pli", TStade::Jeu, {pli(1), pli(2), pli(3), pli(4), encours}, "Pli n°5"},
        {"quatre plis faits", TStade::Jeu, {pli(1), pli(2), pli(3), pli(4)}, "Pli n°5"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ResetCouches();
        SetUp();
        // The table as this program left it: the first trick of the deal.
        MaTable.etat = EtatTable::Pli(1);
        Uvotretable::Montre(Uvotretable::Arrivee::Rejoint);
        TReprise r = base();
        r.stade = c.stade;
        if (c.stade == TStade::Encheres)
            r.contrats = {0, -1, -1, -1};
        r.plis = c.plis;
        DataReseau(ligneReprise(EcritReprise(r)), AucunSlot);
        ASSERT_TRUE(Uextensions::PartieEnCours);
        QString etat;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QStringLiteral("Votre table"))
                for (QLabel *l : w->findChildren<QLabel *>())
                    if (l->text().startsWith(QStringLiteral("Etat de la table : ")))
                        etat = l->text();
        EXPECT_EQ(etat, QStringLiteral("Etat de la table : ") + QString::fromUtf8(c.texte));
        EXPECT_TRUE(boites.isEmpty()) << boites.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(Reprise, UnMessageEndommageEstRefuseSansRienChanger)
{
    struct Cas {
        const char *nom;
        int champ;           // 0-based index of the field replaced
        QByteArray valeur;
    };
    QByteArray doublon = pli(1).cartes;
    doublon[3] = doublon[0];
    const Cas cas[] = {
        {"etat illisible", 0, "cinq"},
        {"etat hors des stades", 0, "3"},
        {"etat trop grand", 0, "9"},
        {"etat absent", 0, ""},
        {"enchere trop haute", 2, "9"},
        {"enchere illisible", 3, "g"},
        {"ecart de sept cartes", 5, o({1, 2, 3, 4, 5, 6, 7})},
        {"carte hors du jeu", 5, o({80})},
        {"chelem illisible", 6, "o"},
        {"poignee illisible", 12, "double"},
        {"entame hors des places", 14, "7" + pli(1).cartes.mid(0, 4)},
        {"entame illisible", 14, "x" + pli(1).cartes},
        {"carte jouee deux fois", 14, "0" + doublon},
        {"carte jouee hors du jeu", 14, "0" + o({79, 1, 2, 3})},
        {"place a jouer", 15, "4"},
        {"place illisible", 15, "b"},
        {"place absente", 15, ""},
        {"place negative", 15, "-1"},
        {"sequence nulle", 16, "0"},
        {"sequence trop haute", 16, "84"},
        {"sequence absente", 16, ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        boites.clear();
        Uextensions::VideDebug();
        QList<QByteArray> f = champs(base());
        f[c.champ] = c.valeur;
        const std::uint8_t avant = LastData;
        DataReseau(ligneReprise(f.join(char(0xFD))), AucunSlot);
        EXPECT_TRUE(boite(QStringLiteral("Reprise impossible: Le message de reprise de la donne est endommagé")))
            << boites.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(journal().contains("Reprise refusee : ")) << journal().toStdString();
        EXPECT_EQ(LastData, avant);
        EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::RienAttendu);
        EXPECT_FALSE(Uextensions::PartieEnCours);
    }
    // A damaged deal in the new-deal fields, and a table of five, are refused the same way.
    boites.clear();
    TNouvelleDonne d = donne4(1, 4);
    d.mains[0] = d.mains[1];
    DataReseau(LigneReprisePartie(TReprisePartie{d, EcritReprise(base())}), AucunSlot);
    EXPECT_TRUE(boite(QStringLiteral("donne incomplète")));
    boites.clear();
    MaTable.nombre = 5;
    DataReseau(ligneReprise(EcritReprise(base())), AucunSlot);
    EXPECT_TRUE(boite(QStringLiteral("Reprise impossible")));
}

TEST_F(Reprise, SeulUnServeurPeutLEnvoyer)
{
    // A table's host is no server: its resume line is dropped before it is read.
    MaTable.ServSock = 4;
    WhatToDo[4] = Genre::LobbyJoueur;
    DataReseau(ligneReprise(EcritReprise(base())), 4);
    EXPECT_FALSE(Uextensions::PartieEnCours);
    EXPECT_EQ(Uia::nbplis, 0);
    EXPECT_TRUE(journal().contains("refuse du slot 4"));
}

// A deal every trick of which follows the rules, dealt by seat 3: seat 4 bids first, takes a
// garde and discards the dog as it came (two knights and the four queens). Seat s holds of each
// suit the ranks s, s + 4 (and s + 8 in diamonds and clubs); seat 4 the trumps 14 to 21, which
// lead the last eight tricks. Seat 4 wins every trick.
struct DonneReglee {
    std::array<TEnsCartes, 5> mains;
    TEnsCartes chien;
    QList<TPliReprise> plis;
    DonneReglee()
    {
        auto carte = [](int suite, int rang) { return 14 * suite + rang; };
        for (int s = 0; s <= 3; ++s)
            chien.add(carte(s, 13));
        chien.add(carte(0, 12));
        chien.add(carte(1, 12));
        for (int s = 1; s <= 4; ++s)
            for (int q = 0; q <= 3; ++q)
                for (int k = 0; k < (q <= 1 ? 2 : 3); ++k)
                    mains[s].add(carte(q, s + 4 * k));
        for (int c = 70; c <= 77; ++c)
            mains[4].add(c);
        const QList<int> reste1{57, 58, 59, 60, 61, carte(0, 9), carte(0, 10), carte(0, 11)};
        const QList<int> reste2{62, 63, 64, 65, 66, carte(1, 9), carte(1, 10), carte(1, 11)};
        const QList<int> reste3{67, 68, 69, Excuse, carte(0, 14), carte(1, 14), carte(2, 14), carte(3, 14)};
        for (int k = 0; k < 8; ++k) {
            mains[1].add(reste1[k]);
            mains[2].add(reste2[k]);
            mains[3].add(reste3[k]);
        }
        // Ten tricks in the suits, everyone following, then seat 4's trumps.
        for (int q = 0; q <= 3; ++q)
            for (int k = 0; k < (q <= 1 ? 2 : 3); ++k) {
                TPliReprise p;
                p.entame = 4;
                for (int s : {4, 1, 2, 3})
                    p.cartes += char(carte(q, s + 4 * k));
                plis << p;
            }
        for (int k = 0; k < 8; ++k) {
            TPliReprise p;
            p.entame = 4;
            p.cartes += char(70 + k);
            p.cartes += char(reste1[k]);
            p.cartes += char(reste2[k]);
            p.cartes += char(reste3[k]);
            plis << p;
        }
    }
    TNouvelleDonne nouvelle() const
    {
        TNouvelleDonne d;
        d.etape = {1, 1};
        d.donneur = 3;
        d.compte = true;
        for (int i = 1; i <= 4; ++i)
            d.mains << Uextensions::Encrypte(ListeCartes(mains[std::size_t(i)]));
        d.chien = Uextensions::Encrypte(ListeCartes(chien));
        return d;
    }
};

// The words a seat's labels show, and its card and turn marker.
std::string etiquette(int i)
{
    const Uinterface::TEtiquettes &e = Uinterface::Etiquettes[i];
    const bool preneur = i == Uextensions::Cmeneur;
    return Uinterface::TexteContrat(e, preneur).toStdString() + '/' + Uinterface::TexteAnnonce(e, preneur).toStdString()
           + '/' + std::to_string(e.carteJouee) + '/' + std::to_string(e.aLaMain);
}

// What a resume leaves of the deal, seat by seat, as text: compared with what the resume left
// before it was built from the move entries.
std::string etatDeLaDonne()
{
    using namespace Uextensions;
    auto cartes = [](const TEnsCartes &e) {
        std::string t;
        e.pourChaque([&](Tcarte c) { t += std::to_string(c) + ','; });
        return t;
    };
    std::string t = "Cmax=" + std::to_string(Cmax) + " Cmeneur=" + std::to_string(Cmeneur)
                    + " encour=" + std::to_string(encour) + " NumTour=" + std::to_string(NumTour)
                    + " nbplis=" + std::to_string(Uia::nbplis) + " entame=" + std::to_string(Uia::entame)
                    + " AttenteDe=" + std::to_string(AttenteDe) + " LastData=" + std::to_string(LastData)
                    + " main=" + std::to_string(NbCartesEnMain()) + " table=" + std::to_string(MaTable.etat)
                    + " chien=" + cartes(Uia::chien) + " ecart=" + cartes(EnsembleDe(Decrypte(chiencrypte)))
                    + " joues=" + cartes(Uia::dejajoue) + " pli=";
    for (int i = 1; i <= 4; ++i)
        t += std::to_string(Uextensions::pli[i]) + ',';
    for (int i = 1; i <= 4; ++i) {
        const Tjou &j = Uia::jou[i];
        t += "\n" + std::to_string(i) + ": jeu=" + cartes(j.jeu) + " donne=" + cartes(EnsembleDe(Decrypte(j.jeucrypte)))
             + " contrat=" + std::to_string(j.contrat) + " chelem=" + std::to_string(j.chelem)
             + " poignee=" + std::to_string(int(j.genrePoignee)) + " joue=" + std::to_string(j.joue)
             + " carte=" + std::to_string(j.carte) + " gagne=" + cartes(j.gagne)
             + " points=" + std::to_string(j.points) + " plis=" + std::to_string(j.Plis)
             + " camp=" + std::to_string(j.camp) + " ami=" + std::to_string(j.ami)
             + " etiquette=" + etiquette(i);
    }
    return t;
}

// The deal taken up at each of its stages: the state it leaves is the one recorded, and the
// cards of the tricks made are won once.
TEST_F(Reprise, AChaqueEtapeDeLaDonne)
{
    const DonneReglee d;
    struct Cas {
        std::string nom;
        TStade stade;
        std::array<int, 4> contrats;
        bool ecart;
        int plis;       // tricks made
        int posees;     // cards of the trick in play
        int encour;
    };
    std::vector<Cas> cas{
        {"encheres", TStade::Encheres, {0, -1, -1, Garde}, false, 0, 0, 2},
        {"ecart attendu", TStade::Ecart, {0, 0, 0, Garde}, false, 0, 0, 4},
        {"garde sans", TStade::Jeu, {0, 0, 0, GardeSans}, true, 0, 0, 4},
        {"ecart fait", TStade::Jeu, {0, 0, 0, Garde}, true, 0, 0, 4},
    };
    for (int t = 0; t <= 17; ++t)
        for (int posees : {0, 2})
            if (t + posees > 0)
                cas.push_back({"pli " + std::to_string(t + 1) + " carte " + std::to_string(posees + 1), TStade::Jeu,
                               {0, 0, 0, Garde}, true, t, posees, posees == 2 ? 2 : 4});
    // The state each resume leaves, as etatDeLaDonne prints it (an MD5 prefix). In the bidding the
    // count goes on from the first seat yet to bid (it kept the count of the deal before); at the
    // discard awaited of another seat the dog is in the taker's hand (it never was).
    // In card play the sides are the deal's whichever seat is to act (they were set only when this
    // program was), the last card of each trick made is counted with the others (it was not), and
    // the trick after the record is begun led by the seat to act, not closed by the deal's step
    // (which paused before that seat's lead).
    const std::map<std::string, QByteArray> empreintes{
        {"encheres", "63f1f8c126ca"},
        {"ecart attendu", "acc1853ab5dc"},
        {"garde sans", "4c24e4aa5487"},
        {"ecart fait", "10fdae82736a"},
        {"pli 1 carte 3", "d435bbed6ace"},
        {"pli 2 carte 1", "2f2232db2757"},
        {"pli 2 carte 3", "cc02f3c9b731"},
        {"pli 3 carte 1", "088cd657d9a5"},
        {"pli 3 carte 3", "1ec93e52db71"},
        {"pli 4 carte 1", "89898497a9b6"},
        {"pli 4 carte 3", "a2f96c9501bc"},
        {"pli 5 carte 1", "db472ad03fb8"},
        {"pli 5 carte 3", "0221e44b3575"},
        {"pli 6 carte 1", "b197cd4c36f0"},
        {"pli 6 carte 3", "7b608d471db4"},
        {"pli 7 carte 1", "ce47a4c4f21d"},
        {"pli 7 carte 3", "0ea3867f6b54"},
        {"pli 8 carte 1", "59cded2b278f"},
        {"pli 8 carte 3", "25f68baa3331"},
        {"pli 9 carte 1", "d899dc093f1a"},
        {"pli 9 carte 3", "728941157d44"},
        {"pli 10 carte 1", "50c7b5e32e7b"},
        {"pli 10 carte 3", "87968cc71ff8"},
        {"pli 11 carte 1", "1966ff19e3e0"},
        {"pli 11 carte 3", "0fdf1ddcb251"},
        {"pli 12 carte 1", "1de1045da001"},
        {"pli 12 carte 3", "71c09de5365f"},
        {"pli 13 carte 1", "8bc6e277eabd"},
        {"pli 13 carte 3", "bac6212325db"},
        {"pli 14 carte 1", "6847ecd18852"},
        {"pli 14 carte 3", "0efd93f1a278"},
        {"pli 15 carte 1", "c545775a1e37"},
        {"pli 15 carte 3", "e566e4ab8774"},
        {"pli 16 carte 1", "2369168c8311"},
        {"pli 16 carte 3", "19943e86c5d1"},
        {"pli 17 carte 1", "96777f9180ae"},
        {"pli 17 carte 3", "3cfe76ebb02f"},
        {"pli 18 carte 1", "30fec9b20c86"},
        {"pli 18 carte 3", "c9b234735bd1"},
    };
    ASSERT_EQ(empreintes.size(), cas.size());
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ResetCouches();
        SetUp();
        TReprise r;
        r.stade = c.stade;
        r.contrats = c.contrats;
        if (c.ecart)
            r.ecart = Uextensions::Encrypte(ListeCartes(d.chien));
        r.plis = d.plis.mid(0, c.plis);
        if (c.posees > 0) {
            TPliReprise p = d.plis[c.plis];
            p.cartes.truncate(c.posees);
            r.plis << p;
        }
        r.encour = c.encour;
        r.sequence = c.stade == TStade::Encheres ? 3 : c.stade == TStade::Ecart ? 6 : 7 + 4 * c.plis + c.posees;
        DataReseau(LigneReprisePartie(TReprisePartie{d.nouvelle(), EcritReprise(r)}), AucunSlot);
        ASSERT_TRUE(Uextensions::PartieEnCours);
        EXPECT_TRUE(boites.isEmpty()) << boites.join(QLatin1Char('|')).toStdString();
        const std::string etat = etatDeLaDonne();
        const QByteArray empreinte = QCryptographicHash::hash(QByteArray::fromStdString(etat), QCryptographicHash::Md5).toHex().left(12);
        EXPECT_EQ(empreinte, empreintes.at(c.nom)) << etat;
        // Every card of the tricks made is won, once, by seat 4; the Excuse stays with seat 3.
        TEnsCartes faites;
        for (int t = 0; t < c.plis; ++t)
            for (char ch : d.plis[t].cartes)
                faites.add(std::uint8_t(ch));
        EXPECT_EQ(Uia::dejajoue, faites) << etat;
        TEnsCartes excuse;
        if (faites.has(Excuse))
            excuse.add(Excuse);
        EXPECT_EQ(Uia::jou[4].gagne, faites - excuse) << etat;
        EXPECT_EQ(Uia::jou[3].gagne, excuse) << etat;
        EXPECT_EQ(Uia::jou[4].Plis, c.plis) << etat;
    }
}

// A player taken into a deal at the taker's discard, at a tournament server's table: the taker's
// name is marked, as in a deal followed from its start, whether the taker is this program or
// another seat; the seat the server names to act, after the dealer, leads once the discard is
// made.
class RepriseALEcart : public TableDeTournoi, public ::testing::WithParamInterface<int> {};

TEST_P(RepriseALEcart, LeNomDuPreneurEstMarque)
{
    const int preneur = GetParam();
    const auto marques = [] {
        QList<int> l;
        for (int s = 1; s <= 4; ++s) {
            const QLabel *nom = Umain::ens[s].nom;
            if (nom->isVisible() && nom->font().bold() && nom->font().underline())
                l << s;
        }
        return l;
    };
    TReprise r;
    r.stade = TStade::Ecart;
    r.contrats = {0, 0, 0, 0};
    r.contrats[std::size_t(preneur - 1)] = Garde;
    r.encour = 1;
    r.sequence = 6;
    serveur.ecrit(LigneReprisePartie(TReprisePartie{donne4(1, 4), EcritReprise(r)}));
    ASSERT_TRUE(attend([&] { return Uextensions::PartieEnCours && Uextensions::Cmeneur == preneur; }));
    const QList<int> vus = marques();
    EXPECT_EQ(vus, QList<int>{preneur}) << "marked: " << testing::PrintToString(std::vector<int>(vus.begin(), vus.end()));
    if (preneur == Uia::mapos) {
        EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::EcartPersonne);
        // The hand on screen is the one held, the dog in it: laid out for its 24 cards, as
        // the clicks that choose the discard read it.
        ASSERT_EQ(Uextensions::NbCartesEnMain(), 24);
        int pas = Umain::lX / 3;
        const int gauche = Uinterface::GaucheMain(24, pas);
        EXPECT_EQ(Uinterface::decaX, gauche);
        EXPECT_EQ(Uinterface::espa, pas);
    }
    EXPECT_EQ(Uextensions::encour, 1);
}

INSTANTIATE_TEST_SUITE_P(CeProgrammeOuUnAutre, RepriseALEcart, ::testing::Values(2, 3));

} // namespace
