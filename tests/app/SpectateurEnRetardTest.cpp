// A spectator that falls behind the table it watches: this program joins, as a person does
// through the local-network window, a table that another program hosts and plays by itself, and
// lags as a person's program does, behind a box left open or while it cannot run. Nobody waits
// for a spectator; whatever its pace, its score sheet holds the host's rows.

#include "InstanceEssai.h"
#include "ProgrammeEssai.h"

#include "app/Umain.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uscores.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauReception.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Ureseau;

namespace {

// Notes that the "Votre table" window was shown, however briefly.
class VotreTableMontree : public QObject {
public:
    bool vue = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()
            && static_cast<QWidget *>(o)->windowTitle() == QStringLiteral("Votre table"))
            vue = true;
        return false;
    }
};

class SpectateurEnRetard : public ProgrammeEssai {
protected:
    QTemporaryDir racine;
    Umain::Tmain *m = nullptr;
    QStringList boites;
    // Runs while a box is open, as long as the person leaves it open; the program's events run.
    std::function<void(const Uboites::Boite &)> laisseOuverte;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        QFile ini(dir.filePath("user") + "/tarot.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[Infos]\r\nPseudo=Vue\r\n");
        ini.close();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.texte;
            if (laisseOuverte)
                laisseOuverte(b);
            return b.parDefaut;
        });
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        Umain::CreeFenetresDemarrage();
        m->show();
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        ASSERT_TRUE(Uoptions::AffPersonne);
    }

    void TearDown() override
    {
        Uboites::setRepondeur(nullptr);
        ProgrammeEssai::TearDown();
    }

    // A table of four hosted by another program, its other seats the computer's; it waits for
    // one spectator before its first deal, and for nobody after. With `pausePli` it pauses that
    // many tenths of a second after each trick, as a table in play does: a spectator behind it
    // reaches it by skipping the pauses, whatever the machine's load (with none, it would have to
    // outrun the host's own work).
    static QStringList table(int graine, int donnes = 12, int pausePli = 0)
    {
        return {QStringLiteral("--heberge"), QStringLiteral("0"), QStringLiteral("--joueurs"), QStringLiteral("4"),
                QStringLiteral("--invites"), QStringLiteral("0"), QStringLiteral("--spectateurs"), QStringLiteral("1"),
                QStringLiteral("--donnes"), QString::number(donnes), QStringLiteral("--auto"), QStringLiteral("--pause-pli"),
                QString::number(pausePli), QStringLiteral("--graine"), QString::number(graine)};
    }

    // The deals the host has scored, by its score file.
    static int scoreesParLHote(const InstanceEssai &h) { return int(h.lit("scores").count('\n')); }
    // This program cannot run while the table scores `donnes` more deals.
    static void arreteLePendant(const InstanceEssai &h, int donnes)
    {
        const int avant = scoreesParLHote(h);
        QElapsedTimer t;
        t.start();
        while (scoreesParLHote(h) < avant + donnes && h.enMarche() && t.elapsed() < AttenteMax)
            QThread::msleep(20);
    }

    // The person joins the table as a spectator through the local-network window.
    void regarde(quint16 port)
    {
        m->JeuenRseaulocal1->trigger();
        QWidget *connexion = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Connexion"))
                connexion = w;
        ASSERT_TRUE(connexion);
        for (QRadioButton *b : connexion->findChildren<QRadioButton *>())
            if (b->text().startsWith(QStringLiteral("Se &connecter")))
                b->click();
        const QList<QLineEdit *> champs = connexion->findChildren<QLineEdit *>();
        ASSERT_EQ(champs.size(), 2);
        champs[0]->setText(QStringLiteral("127.0.0.1"));
        champs[1]->setText(QString::number(port));
        connexion->findChild<QCheckBox *>()->setChecked(true);
        // The table deals as soon as its spectator is in, so the your-table window shown on the
        // admission may be hidden again by the new deal before a wait looks: its showing is noted.
        VotreTableMontree montree;
        qApp->installEventFilter(&montree);
        for (QPushButton *b : connexion->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("&O K"))
                b->click();
        const bool admis = attendQue([&] { return montree.vue; });
        qApp->removeEventFilter(&montree);
        ASSERT_TRUE(admis && IsSpectateur) << boites.join('|').toStdString();
    }

    // This program's score sheet, in the form of the host's score file.
    static QByteArray feuille()
    {
        QByteArray s;
        for (int r = 1; r <= Uextensions::nbparties[4]; ++r) {
            s += QByteArray::number(r) + ':';
            for (int i = 1; i <= 4; ++i)
                s += ' ' + QByteArray::number(Uextensions::Score[4][r][i]);
            s += '\n';
        }
        return s;
    }

    // Once this program has scored `lignes` deals, its sheet is the start of the host's.
    static void feuilleDeLHote(InstanceEssai &h, int lignes)
    {
        ASSERT_TRUE(attendQue([&] { return Uextensions::nbparties[4] >= lignes || !h.enMarche(); }, 4 * AttenteMax))
            << "the spectator's sheet:\n" << feuille().constData();
        ASSERT_GE(Uextensions::nbparties[4], lignes) << "the table ended first:\n" << h.journal().right(3000).constData();
        const QByteArray vue = feuille();
        QByteArray hote;
        ASSERT_TRUE(attendQue([&] { return (hote = h.lit("scores")).count('\n') >= vue.count('\n') || !h.enMarche(); }));
        EXPECT_TRUE(hote.startsWith(vue)) << "the host's sheet:\n" << hote.constData() << "the spectator's:\n"
                                           << vue.constData();
    }

    // The host has led the second trick of a deal dealt after the `apres`-th deal it dealt.
    static bool deuxiemePliMene(const InstanceEssai &h, int apres)
    {
        const QByteArray j = h.journal();
        qsizetype i = -1;
        for (int k = 0; k <= apres; ++k)
            if ((i = j.indexOf("nouvellePartieOn", i + 1)) < 0)
                return false;
        return j.indexOf("Envoie %0B%0C", i) >= 0;
    }

    // The connection to the table was cut: the person was told so.
    bool coupe() const
    {
        return std::any_of(boites.begin(), boites.end(),
                           [](const QString &b) { return b.startsWith(QStringLiteral("La connexion avec le serveur")); });
    }

    // The deals the chat says could not be shown, each time some had to be dropped.
    static int perdues()
    {
        static const QRegularExpression notice(
            QStringLiteral("^ \\*\\*\\* Trop de retard sur la table : (une donne n'a|(\\d+) donnes n'ont) pas pu vous être "
                           "montrées?, votre feuille de marque est incomplète \\*\\*\\* $"));
        int n = 0;
        for (const Uchat::TLigne &l : Uchat::Historique)
            if (const QRegularExpressionMatch m = notice.match(l.texte); m.hasMatch())
                n += m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        return n;
    }

    // The spectator, more deals behind than its queue holds, stays at the table: it says in its
    // chat how many deals it could not show, and reaches the table, where the end-of-deal window
    // and the score sheet say the sheet misses them.
    void rattrapeLaTableSansLesDonnesPerdues(InstanceEssai &h)
    {
        ASSERT_TRUE(attendQue([&] { return perdues() > 0 || coupe() || !h.enMarche(); }));
        ASSERT_FALSE(coupe()) << "the spectator left the table: " << boites.join('|').toStdString();
        ASSERT_GT(perdues(), 0) << "the table ended and the chat said nothing of the deals not shown";
        // A loaded machine may need a second drop to reach the table, so the window read is that
        // of a deal scored after the last drop, once no later deal waits.
        const auto marqueAttendue = [&] {
            return QStringLiteral("Feuille incomplète : %1 donnes de la table n'ont pas pu être montrées.").arg(perdues());
        };
        const auto marque = [] {
            return Ufinpartie::finpartie
                       ? Ufinpartie::finpartie->findChild<QLabel *>(QStringLiteral("LfeuilleIncomplete"))
                       : nullptr;
        };
        int lignes = Uextensions::nbparties[4];
        int dites = perdues();
        ASSERT_TRUE(attendQue([&] {
            if (perdues() != dites) {
                dites = perdues();
                lignes = Uextensions::nbparties[4];
            }
            return (Uextensions::nbparties[4] > lignes && !DonneSuivanteEnAttente()) || coupe() || !h.enMarche();
        }));
        ASSERT_FALSE(coupe()) << "the spectator left the table: " << boites.join('|').toStdString();
        ASSERT_TRUE(h.enMarche()) << "the table ended before the spectator reached it; the chat told of " << perdues()
                                  << " deals not shown";
        ASSERT_TRUE(marque());
        EXPECT_TRUE(marque()->isVisibleTo(Ufinpartie::finpartie));
        EXPECT_GE(perdues(), 2);
        EXPECT_EQ(marque()->text(), marqueAttendue());
        EXPECT_LT(Uextensions::nbparties[4], scoreesParLHote(h));
        // So does the score sheet the person opens from the menu.
        m->findChild<QAction *>(QStringLiteral("Scores1"))->trigger();
        Uscores::Tscores *feuille = Uscores::scores;
        ASSERT_TRUE(feuille && feuille->isVisible());
        EXPECT_TRUE(feuille->LfeuilleIncomplete->isVisible());
        EXPECT_EQ(feuille->LfeuilleIncomplete->text(), marqueAttendue());
        feuille->Bok->click();
    }
};

// Every seat passes the table's first deal. The spectator leaves his "Personne n'a pris !" box
// open while the table deals again and plays the new deal's first trick; once he closes it, his
// program plays that deal, and scores it, as the table did.
TEST_F(SpectateurEnRetard, LaBoiteDeLaDonnePasseeFermeeApresLePremierPliDeLaSuivante)
{
    InstanceEssai h(racine, QStringLiteral("Table"), table(1));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    int ouvertes = 0;
    laisseOuverte = [&](const Uboites::Boite &b) {
        if (b.texte != QStringLiteral("Personne n'a pris !") || ouvertes++)
            return;
        const std::uint8_t passee = NumeroPartie;
        // The table has played the new deal's first trick, and this program has its lead of the
        // second trick, applied or waiting.
        const auto recue = [passee] {
            if (NumeroPartie != passee && LastData >= 12)
                return true;
            for (int i = 1; i <= NumBuff; ++i)
                if (buffer[i].NumData >= 12 && buffer[i].s.size() > 2 && std::uint8_t(buffer[i].s[2]) != passee)
                    return true;
            return false;
        };
        EXPECT_TRUE(attendQue([&] { return (deuxiemePliMene(h, 0) && recue()) || !h.enMarche(); }))
            << h.journal().right(3000).constData();
    };
    regarde(port);
    ASSERT_TRUE(attendQue([&] { return ouvertes > 0 || !h.enMarche(); }));
    ASSERT_EQ(ouvertes, 1) << "the table's first deal was taken";
    feuilleDeLHote(h, 2);
}

// The spectator's program cannot run for a while (the machine is loaded, the process is held)
// from the end of a deal until the table has dealt the next one and played its first trick.
// Once it runs again it plays the deals in turn, and scores each as the table did.
TEST_F(SpectateurEnRetard, UnArretParDessusLaFinDUneDonne)
{
    InstanceEssai h(racine, QStringLiteral("Table"), table(6));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    regarde(port);
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours && Uia::nbplis >= 15; }));
    ASSERT_EQ(Uextensions::nbparties[4], 0);
    // Nothing of this program runs meanwhile: the table's lines wait on its connection.
    QElapsedTimer t;
    t.start();
    while (!deuxiemePliMene(h, 1) && h.enMarche() && t.elapsed() < AttenteMax)
        QThread::msleep(20);
    ASSERT_TRUE(deuxiemePliMene(h, 1)) << h.journal().right(3000).constData();
    feuilleDeLHote(h, 2);
}

// The spectator's program cannot run while the table plays three deals. Once it runs again it
// shows the deals it missed without the pauses of play, and reaches the table while the table
// still plays; its sheet is the host's. The pauses are its only lead when the machine is so
// loaded that showing a deal costs it as much as the host's players take to play one.
TEST_F(SpectateurEnRetard, ApresUnLongArretIlRattrapeLaTable)
{
    InstanceEssai h(racine, QStringLiteral("Table"), table(3, 40, 4));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    regarde(port);
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours && Uia::nbplis >= 2; }));
    arreteLePendant(h, 3);
    // It has scored every deal the table has, and no later deal waits in its queue.
    ASSERT_TRUE(attendQue([&] {
        return (Uextensions::nbparties[4] >= scoreesParLHote(h) && !DonneSuivanteEnAttente()) || !h.enMarche();
    }));
    ASSERT_TRUE(h.enMarche()) << "the table ended before the spectator reached it, which had scored "
                              << Uextensions::nbparties[4] << " deals and shows deal " << int(NumeroPartie)
                              << " at step " << int(LastData) << ", state " << int(Uextensions::AttenteDe) << ", "
                              << NumBuff << " steps queued, a later deal waiting: " << DonneSuivanteEnAttente();
    feuilleDeLHote(h, Uextensions::nbparties[4]);
}

// Every seat passes the table's first deal, and the spectator leaves his "Personne n'a pris !"
// box open while the table plays more deals than his queue holds (a queue of three deals here, of
// ten in play). His program says in its chat how many deals it could not show, and his score
// sheet says it misses them; once he closes the box, it reaches the table.
TEST_F(SpectateurEnRetard, TropLongtempsArreteIlDitCeQuIlNAPasPuMontrer)
{
    FileSpectateur = 240;
    InstanceEssai h(racine, QStringLiteral("Table"), table(1, 40, 2));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    int ouvertes = 0;
    laisseOuverte = [&](const Uboites::Boite &b) {
        if (b.texte == QStringLiteral("Personne n'a pris !") && !ouvertes++) {
            EXPECT_TRUE(attendQue([&] { return scoreesParLHote(h) >= 5 || !h.enMarche(); }));
        }
    };
    regarde(port);
    ASSERT_TRUE(attendQue([&] { return ouvertes > 0 || !h.enMarche(); }));
    ASSERT_EQ(ouvertes, 1) << "the table's first deal was taken";
    rattrapeLaTableSansLesDonnesPerdues(h);
}

// The spectator's program cannot run while the table plays more deals than its queue holds,
// and sends it more lines than its receive queue holds (64 here, 4096 in play). Once it runs
// again it reads its host no faster than it takes the lines in: it stays at the table, says how
// many deals it could not show, and reaches the table.
TEST_F(SpectateurEnRetard, ArretePlusLongtempsQueSaFileDeReceptionIlResteALaTable)
{
    FileSpectateur = 240;
    FileReception = 64;
    InstanceEssai h(racine, QStringLiteral("Table"), table(3, 40, 2));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    regarde(port);
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours && Uia::nbplis >= 2; }));
    arreteLePendant(h, 5);
    rattrapeLaTableSansLesDonnesPerdues(h);
}

} // namespace
