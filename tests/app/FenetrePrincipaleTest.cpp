// The main window on the offscreen platform: start-up with and without the shared data files,
// the debug log's start-up lines, the window sizes, the card pictures, the table's layouts and
// drawing, the status line and closing.
#include "base/TIniFile.h"
#include "app/Ucoffre.h"
#include "app/UextensionsPref.h"
#include "app/Umain.h"
#include "game/Uoptions.h"
#include "app/Usplash.h"
#include "app/UoptionsFenetre.h"
#include "app/Usons.h"
#include "app/ResetModele.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsTheme.h"
#include "app/Uinterface.h"
#include "game/UinterfaceEtat.h"
#include "game/UextensionsDonne.h"
#include "lobby/Udiffere.h"
#include "lobby/Uconnexion.h"
#include "lobby/UinternetFenetre.h"
#include "net/Ulocal.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "game/Uia.h"
#include "players/UIADLL.h"

#include "ProgrammeEssai.h"

#include <QAction>
#include <QCryptographicHash>
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QDateTime>
#include <QtEndian>
#include <QDir>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMenu>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own per-user folder, registry files and screen; the shared data folder is
// the build's unless a test makes its own.
class FenetreTest : public ProgrammeEssai {
protected:
    QString partage = dossierConstruit();

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        QDir().mkpath(dir.filePath("share"));
    }

    // A shared data folder of our own: the build's files but those named.
    void partageSans(const QStringList &absents)
    {
        const QString d = dir.filePath("share") + '/';
        QDir(d).removeRecursively();
        QDir().mkpath(d);
        for (const QString &f : QDir(partage).entryList(QDir::Files))
            if (!absents.contains(f))
                QFile::copy(partage + f, d + f);
        qputenv("VELMORIN_DATA", d.toLocal8Bit());
    }

    QString user(const QString &f) const { return dir.filePath("user") + '/' + f; }

    QStringList debug() const
    {
        QFile f(user("debug.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lignes;
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.isEmpty())
                lignes << QString::fromUtf8(l).section(' ', 1);
        return lignes;
    }

    Umain::Tmain *demarre()
    {
        auto *m = new Umain::Tmain;
        if (!Umain::ManqueDesFichiers)
            m->show();
        return m;
    }
};

TEST_F(FenetreTest, StartsWithTheStartMenuAndWritesTheStartUpLinesInOrder)
{
    Umain::Tmain *m = demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    EXPECT_TRUE(Uboites::historique().empty());

    QStringList attendu = {"DOSSIERS " + user("") + " " + partage, "Velmorin " + Umain::Version, "1",
                           "->Velmorin " + Umain::Version, "2", "2b", "4", "4+", "5", "6a", "6b", "6c", "6d",
                           "6", "7", "8", "9"};
    QStringList vu;
    for (const QString &l : debug())
        if (attendu.contains(l))
            vu << l;
    EXPECT_EQ(vu, attendu);

    EXPECT_EQ(m->windowTitle(), "Velmorin version " + Umain::Version);
    EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::AucuneDonne);
    EXPECT_FALSE(Uextensions::PartieEnCours);
    // The graphical start menu of the default theme: every entry with its picture and caption.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(Umain::TAbImages[i]->isVisible()) << i;
        EXPECT_TRUE(Umain::TAbLabels[i]->isVisible()) << i;
        EXPECT_TRUE(Umain::TAbLabels[i]->isEnabled()) << i;
    }
    EXPECT_EQ(Umain::TAbLabels[4]->text(), QStringLiteral("Jouer à 3"));
    EXPECT_EQ(Umain::Smessages[3], QStringLiteral("Jeu à 5 contre l'ordinateur"));
    EXPECT_FALSE(m->jeu->isVisible());
    for (int s = 1; s <= 5; ++s)
        EXPECT_FALSE(Umain::ens[s].nom->isVisible());
    // The installation id is usable and kept for the next run.
    EXPECT_FALSE(Umain::PasBonID(Ureseau::IdInstallation()));
    QFile id(user("installation.id"));
    ASSERT_TRUE(id.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromHex(id.readAll()), Ureseau::IdInstallation());
}

// The first showing tests the engine library: a good one is checked and not kept loaded, and the
// light stays hidden; a damaged or missing one, or one the system cannot load although its
// digest is the expected one and its operations are there, turns to the online service, whose
// calibration shows the light at once (red here: the service's port is closed) and switches the
// engine off.
TEST_F(FenetreTest, TheFirstShowingTestsTheEngineAndTheLightShows)
{
    const QString bibliotheque = QStringLiteral(VELMORIN_BUILD_DIR "/bin/velmorin64.so");
    ASSERT_TRUE(QFile::exists(bibliotheque));
    struct Cas {
        const char *nom;
        QString source;  // empty: no library
        bool abimee;
        bool enLigne;
    } cas[] = {
        {"a good library", bibliotheque, false, false},
        {"a damaged library", bibliotheque, true, true},
        {"no library", QString(), false, true},
        {"a library needing one that is missing", QStringLiteral(MOTEUR_ESSAI_DEPENDANCE), false, true},
#ifdef MOTEUR_AUTRE_MACHINE
        {"a library for another machine", QStringLiteral(MOTEUR_AUTRE_MACHINE), false, true},
#endif
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ResetModele();
        UIADLL::resetComplet();
        // The library under a name of its own, in the per-user folder (the program folder holds
        // the build's under the default name), with the digest the settings expect.
        QFile::remove(user("moteur.so"));
        QByteArray attendu;
        if (!c.source.isEmpty()) {
            QFile source(c.source);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            const QByteArray octets = source.readAll();
            attendu = QCryptographicHash::hash(octets, QCryptographicHash::Md5).toHex();
            QFile f(user("moteur.so"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.abimee ? octets + "x" : octets);
        }
        QFile ini(user("tarot.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Infos]\r\nPseudo=Essai\r\n[IA]\r\nDll=true\r\nnomIA64=moteur.so\r\nCheckIA64=" + attendu + "\r\n");
        ini.close();
        Umain::Tmain *m = demarre();
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        EXPECT_EQ(UIADLL::HandleDLL, nullptr) << "tested, not kept loaded";
        EXPECT_EQ(UIADLL::IAOnlineRequested, c.enLigne);
        EXPECT_EQ(m->IAled->isVisible(), c.enLigne);
        EXPECT_EQ(Uia::IAdll, !c.enLigne);
        if (c.enLigne) {
            EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Rouge);
        }
    }
    UIADLL::resetComplet();
}

// Preferences that cannot be read: at start the player is told which file, the name it is kept
// under and that the program starts with the default settings; what he then sets is saved in a
// new file and the old one stays as it was.
TEST_F(FenetreTest, DamagedPreferencesAreKeptAsideAndThePlayerIsTold)
{
    const QByteArray abime = QByteArray("[Infos]\r\nPseudo=Essai\r\n[Options]\r\nDelaiPlis=20\r\n") + QByteArray(32, '\0');
    {
        QFile f(user("tarot.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(abime);
    }
    Umain::Tmain *m = demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    ASSERT_EQ(Uboites::historique().size(), 1u);
    const Uboites::Boite &b = Uboites::historique()[0];
    EXPECT_EQ(b.titre, QStringLiteral("Erreur fichier"));
    EXPECT_EQ(b.texte, QStringLiteral("Vos préférences n'ont pas pu être lues : le fichier « %1 » est illisible ou "
                                      "endommagé.\nIl est conservé sous le nom « %1.bak ».\nLe jeu démarre avec les "
                                      "réglages par défaut ; ceux que vous choisirez seront enregistrés dans un nouveau "
                                      "fichier « %1 ».")
                           .arg(user("tarot.ini")));
    EXPECT_EQ(Uoptions::DelaiPli, 8);
    const auto lit = [](const QString &chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(lit(user("tarot.ini.bak")), abime);

    // The player's settings of this run reach the new file when the program closes.
    Uoptions::DelaiPli = 30;
    m->close();
    delete m;
    EXPECT_TRUE(lit(user("tarot.ini")).contains("DelaiPlis=30"));
    EXPECT_EQ(lit(user("tarot.ini.bak")), abime);

    // The next start reads them, and has nothing to tell.
    ResetModele();
    Uboites::reset();
    m = demarre();
    EXPECT_TRUE(Uboites::historique().empty());
    EXPECT_EQ(Uoptions::DelaiPli, 30);
    delete m;
}

// Saves cut short in an earlier run (the program killed while writing) left their new files in
// the per-user and settings folders: the start clears those long untouched.
TEST_F(FenetreTest, StartClearsTheNewFilesOfSavesCutShort)
{
    const QString perime = user("tarot.ini.tmp2kq1"), registre = dir.filePath("config/Velmorin/registre.ini.tmpa9");
    const QString recent = user("scores4.dat.tmp8");
    QDir().mkpath(dir.filePath("config/Velmorin"));
    for (const QString &f : {perime, registre, recent}) {
        QFile o(f);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write("moitie");
    }
    const QDateTime ilYaUneHeure = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &f : {perime, registre}) {
        QFile o(f);
        ASSERT_TRUE(o.open(QIODevice::ReadWrite));
        ASSERT_TRUE(o.setFileTime(ilYaUneHeure, QFileDevice::FileModificationTime));
    }
    Umain::Tmain *m = demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    EXPECT_FALSE(QFile::exists(perime));
    EXPECT_FALSE(QFile::exists(registre));
    EXPECT_TRUE(QFile::exists(recent)) << "possibly a save of another running copy";
    delete m;
}

// The opening sound, and the "S&ons" menu: the switch follows the sounds and is saved, the
// details open Options at its sounds page.
TEST_F(FenetreTest, OpeningSoundAndTheSoundMenu)
{
    QStringList joues;
    Usons::setSortie([&](const QString &f, const Usons::TWave &, double, double) { joues << f; });
    Umain::Tmain *m = demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    ASSERT_FALSE(joues.isEmpty());
    EXPECT_TRUE(joues[0].contains("/actions/ouverture/")) << joues[0].toStdString();
    ASSERT_TRUE(m->SonsActiver && m->SonsDesactiver);
    EXPECT_FALSE(m->SonsActiver->isEnabled());
    EXPECT_TRUE(m->SonsDesactiver->isEnabled());
    m->SonsDesactiver->trigger();
    EXPECT_FALSE(Usons::enabled);
    EXPECT_TRUE(m->SonsActiver->isEnabled());
    EXPECT_FALSE(m->SonsDesactiver->isEnabled());
    EXPECT_EQ(TIniFile(user("tarot.ini")).ReadString("Sons", "Actifs", ""), "false");
    m->SonsActiver->trigger();
    EXPECT_TRUE(Usons::enabled);
    EXPECT_EQ(TIniFile(user("tarot.ini")).ReadString("Sons", "Actifs", ""), "true");
    QAction *details = nullptr;
    for (QAction *a : m->findChildren<QAction *>())
        if (a->text() == QString::fromUtf8("Dé&tails"))
            details = a;
    ASSERT_TRUE(details);
    details->trigger();
    ASSERT_TRUE(Uoptions::options);
    EXPECT_TRUE(Uoptions::options->isVisible());
    EXPECT_EQ(Uoptions::options->pages->currentWidget(), Uoptions::options->TabSons);
    // The themes made by the build are offered.
    EXPECT_GE(Uoptions::options->ListeSons->count(), 3);
    Uoptions::options->Bannul->click();
    Usons::setSortie(nullptr);
}

TEST_F(FenetreTest, WindowAndCardSizesFollowTheScreen)
{
    struct Cas {
        QSize ecran;
        int resolution, lX, lY, decY;
    };
    for (const Cas &c : {Cas{{1280, 1024}, 3, 120, 224, 40}, Cas{{1200, 950}, 2, 90, 168, 30},
                         Cas{{1024, 768}, 2, 90, 168, 30}, Cas{{912, 700}, 1, 75, 140, 25}}) {
        SCOPED_TRACE(c.ecran.width());
        ResetModele();
        Umain::FixeTailleEcran(c.ecran);
        Umain::Tmain *m = demarre();
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        EXPECT_EQ(Uinterface::Resolution, c.resolution);
        EXPECT_EQ(Umain::lX, c.lX);
        EXPECT_EQ(Umain::lY, c.lY);
        EXPECT_EQ(Umain::decY, c.decY);
        const auto &mode = Uinterface::Mode[c.resolution];
        // The client area is the window size less 8 x 46, the status bar included.
        EXPECT_EQ(m->tapis->width(), mode.largeur - 8);
        EXPECT_EQ(m->tapis->height() + m->hauteurBarre, mode.hauteur - 46);
        EXPECT_EQ(m->jeu->y() + m->jeu->height() + Uinterface::MargeMain, m->tapis->height());
        EXPECT_EQ(m->jeu->width(), m->tapis->width());
        // The question boxes keep 8 pixels from the right edge; the dog overlay is centred.
        EXPECT_EQ(m->contrat->x() + m->contrat->width(), m->tapis->width() - 8);
        EXPECT_EQ(m->Ichien->x() * 2 + m->Ichien->width(), m->tapis->width());
        // "Revoir le pli précédent" stays on the table.
        EXPECT_LE(m->PliPrec->x() + m->PliPrec->width(), m->tapis->width());
        // The buttons above the hand are not covered by its raised cards.
        EXPECT_LE(m->PliPrec->y() + m->PliPrec->height(), m->jeu->y());
        EXPECT_LE(m->revoirChien->y() + m->revoirChien->height(), m->jeu->y());
        EXPECT_EQ(Uinterface::NbPlaces, 9);
    }
}

TEST_F(FenetreTest, CardFacesAreCutFromTheSheetWithTransparentCorners)
{
    demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    const int lX = Umain::lX, lY = Umain::lY;
    const QImage feuille = QImage(partage + QStringLiteral("cartes%1.bmp").arg(lX)).convertToFormat(QImage::Format_RGB32);
    for (int n : {1, 14, 57, 77, 78}) {
        SCOPED_TRACE(n);
        const QImage &f = Umain::cartes2[n];
        ASSERT_EQ(f.size(), QSize(lX, lY));
        EXPECT_EQ(qAlpha(f.pixel(0, 0)), 0);          // the black corner shows the table
        for (QPoint p : {QPoint(lX / 2, lY / 2), QPoint(lX / 3, lY / 4), QPoint(lX - 10, lY - 30)})
            EXPECT_EQ(f.pixel(p) | 0xFF000000u, feuille.pixel(p.x(), (n - 1) * lY + p.y())) << p.x() << "," << p.y();
    }
    EXPECT_EQ(Umain::dosB.size(), QSize(lX, lY));
    EXPECT_EQ(qAlpha(Umain::dosB.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(Umain::dosB.pixel(lX / 2, lY / 2)), 255);
}

// The pictures read at one start are not read again at the next while unchanged; a sheet changed
// on disk (same size, a later time) is drawn anew.
TEST_F(FenetreTest, ACardSheetChangedOnDiskIsDrawnAnew)
{
    partageSans({});
    demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    const int lX = Umain::lX, lY = Umain::lY;
    const QPoint p(lX / 2, lY / 2);
    const QRgb gris = 0xFF808080u;
    ASSERT_NE(Umain::cartes2[1].pixel(p) | 0xFF000000u, gris);

    // The first card's middle row goes grey in place: the file keeps its size.
    QFile f(dir.filePath(QStringLiteral("share/cartes%1.bmp").arg(lX)));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray entete = f.read(54);
    const auto u32 = [&](int i) { return qFromLittleEndian<quint32>(entete.constData() + i); };
    const auto bits = qFromLittleEndian<quint16>(entete.constData() + 28);
    const qint64 largeur = u32(18), hauteur = qint32(u32(22)), ligne = (largeur * bits + 31) / 32 * 4;
    ASSERT_TRUE(bits == 24 && hauteur > 0) << bits << " " << hauteur;   // bottom-up, no palette
    const qint64 taille = f.size();
    ASSERT_TRUE(f.seek(u32(10) + (hauteur - 1 - p.y()) * ligne));
    ASSERT_EQ(f.write(QByteArray(int(largeur * 3), char(0x80))), largeur * 3);
    f.close();
    ASSERT_EQ(QFileInfo(f.fileName()).size(), taille);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    f.close();

    ResetModele();
    demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    ASSERT_EQ(Umain::lX, lX);
    EXPECT_EQ(Umain::cartes2[1].pixel(p) | 0xFF000000u, gris);
}

TEST_F(FenetreTest, MissingOrDamagedLayoutsStopStartUpWithoutTouchingThePreferences)
{
    struct Cas {
        const char *nom;
        QByteArray contenu;  // empty: no places.ini at all
    };
    QByteArray huit = "[Main]\nNbPlaces=8\n";
    QByteArray nonNombre;
    {
        QFile f(partage + "places.ini");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        nonNombre = f.readAll().replace("x1=", "x1=abc");
    }
    const QByteArray prefs = "[Infos]\nPseudo=Gaston\n";
    // Numbers that would place a seat off the largest table (or overflow when a panel is placed).
    const auto horsTable = [&nonNombre](const char *valeur) {
        QString t = QString::fromLatin1(nonNombre).replace(QStringLiteral("x1=abc"), QStringLiteral("x1="));
        t.replace(QRegularExpression(QStringLiteral("\\byl3=-?[0-9]+")), QStringLiteral("yl3=") + QLatin1String(valeur));
        return t.toLatin1();
    };
    for (const Cas &c : {Cas{"missing", {}}, Cas{"eight layouts", huit}, Cas{"not a number", nonNombre},
                         Cas{"2147483647", horsTable("2147483647")}, Cas{"below the table", horsTable("-1")},
                         Cas{"past the table", horsTable("951")}}) {
        SCOPED_TRACE(c.nom);
        ResetModele();
        partageSans({"places.ini"});
        if (!c.contenu.isEmpty()) {
            QFile f(dir.filePath("share/places.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenu);
        }
        {
            QFile f(user("tarot.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(prefs);
        }
        const QDateTime avantModif = QFileInfo(user("tarot.ini")).lastModified();
        Umain::Tmain *m = demarre();
        EXPECT_TRUE(Umain::ManqueDesFichiers);
        ASSERT_EQ(Uboites::historique().size(), 1u);
        const Uboites::Boite &b = Uboites::historique()[0];
        EXPECT_EQ(b.titre, QStringLiteral("Erreur"));
        EXPECT_TRUE(b.texte.startsWith(QStringLiteral("Il vous manque des fichiers !\n\r")));
        EXPECT_FALSE(m->isVisible());
        EXPECT_TRUE(debug().contains("manque des fichiers dans " + user("") + " & " + dir.filePath("share") + "/"));
        m->close();
        delete m;
        QFile f(user("tarot.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), prefs);
        EXPECT_EQ(QFileInfo(user("tarot.ini")).lastModified(), avantModif);
    }
}

TEST_F(FenetreTest, ACardSizeWithoutItsPicturesIsNeverChosen)
{
    partageSans({"cartes120.bmp"});
    demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    EXPECT_EQ(Uinterface::Resolution, 3);   // the window keeps its size
    EXPECT_EQ(Umain::lX, 90);               // with the largest cards that are there
    ASSERT_EQ(Umain::cartes2[78].size(), QSize(90, 168));

    ResetModele();
    partageSans({"cartes120.bmp", "cartes90.bmp", "dos75.bmp"});
    demarre();
    EXPECT_TRUE(Umain::ManqueDesFichiers);

    // A cut picture is as good as a missing one: its header alone would pass.
    const auto coupe = [this](const char *nom) {
        QFile f(dir.filePath(QStringLiteral("share/") + QLatin1String(nom)));
        ASSERT_TRUE(f.resize(f.size() / 2));
    };
    ResetModele();
    partageSans({});
    coupe("cartes120.bmp");
    demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    EXPECT_EQ(Umain::lX, 90);

    ResetModele();
    partageSans({});
    for (const char *nom : {"cartes120.bmp", "cartes90.bmp", "dos75.bmp"})
        coupe(nom);
    demarre();
    EXPECT_TRUE(Umain::ManqueDesFichiers);
    ASSERT_EQ(Uboites::historique().size(), 1u);
    EXPECT_TRUE(Uboites::historique()[0].texte.startsWith(QStringLiteral("Il vous manque des fichiers !")));
}

TEST_F(FenetreTest, ClosingAsksOnlyDuringAGameThatMatters)
{
    struct Cas {
        const char *nom;
        bool internet, differe, spectateur, partie;
        bool demande;
    };
    for (const Cas &c : {Cas{"start menu", false, false, false, false, false},
                         Cas{"local deal", false, false, false, true, false},
                         Cas{"Internet deal", true, false, false, true, true},
                         Cas{"deferred deal", false, true, false, true, true},
                         Cas{"Internet spectator", true, false, true, true, false},
                         Cas{"Internet table between deals", true, false, false, false, false}}) {
        for (bool oui : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (oui ? " yes" : " no"));
            ResetModele();
            Umain::Tmain *m = demarre();
            ASSERT_FALSE(Umain::ManqueDesFichiers);
            Ureseau::JeuInternet = c.internet;
            Udiffere::isdiffere = c.differe;
            Ureseau::IsSpectateur = c.spectateur;
            Uextensions::PartieEnCours = c.partie;
            Uboites::setRepondeur([oui](const Uboites::Boite &) { return oui ? Uboites::Bouton::Oui : Uboites::Bouton::Non; });
            const bool ferme = m->close();
            if (c.demande) {
                ASSERT_EQ(Uboites::historique().size(), 1u);
                EXPECT_EQ(Uboites::historique()[0].titre, QStringLiteral("Confirmation"));
                EXPECT_EQ(Uboites::historique()[0].texte,
                          QStringLiteral("Une partie est en cours !\nÊtes-vous sûr de vouloir quitter ?"));
                EXPECT_EQ(ferme, oui);
            } else {
                EXPECT_TRUE(Uboites::historique().empty());
                EXPECT_TRUE(ferme);
            }
            if (ferme) {
                EXPECT_TRUE(QFile::exists(user("tarot.ini")));   // saved on closing
            }
        }
    }
}

// Closing on a full disk: the preferences file is written twice on the way out (the date of its
// last upload, then the preferences), and the player is told once that it could not be; the
// file of the earlier run stays as it was.
TEST_F(FenetreTest, ClosingOnAFullDiskTellsThePreferencesFailureOnce)
{
    const QByteArray avant = "[Infos]\r\nPseudo=Essai\r\n[Options]\r\nDelaiPlis=20\r\n";
    {
        QFile f(user("tarot.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(avant);
    }
    Umain::Tmain *m = demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    const std::size_t deja = Uboites::historique().size();
    Uextensions::FixeDisquePlein(true);
    EXPECT_TRUE(m->close());
    QStringList dits;
    for (std::size_t i = deja; i < Uboites::historique().size(); ++i)
        if (Uboites::historique()[i].texte.contains(QStringLiteral("tarot.ini")))
            dits << Uboites::historique()[i].texte;
    EXPECT_EQ(dits.join(QStringLiteral(" | ")).toStdString(),
              "Impossible d'enregistrer le fichier « tarot.ini » : le disque est plein.\nLe fichier précédent est conservé.");
    QFile f(user("tarot.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
}

TEST_F(FenetreTest, ClosingWaitsForARunningWebRequestAtMostThirtySeconds)
{
    for (bool attendre : {true, false}) {
        SCOPED_TRACE(attendre);
        ResetModele();
        Umain::Tmain *m = demarre();
        bool enCours = true;
        Umain::RequetesWebEnCours = [&enCours] { return enCours; };
        EXPECT_FALSE(m->close());
        EXPECT_TRUE(m->Bquitter->isVisible());
        EXPECT_TRUE(m->Lattente[0]->isVisible());
        EXPECT_EQ(m->Lattente[0]->text(), QStringLiteral("Une opération Internet est en cours"));
        EXPECT_TRUE(m->AttenteFermeture->isActive());
        if (attendre) {
            for (int i = 0; i < 29; ++i)
                m->AttenteFermetureTimer();
            EXPECT_TRUE(m->isVisible());
            m->AttenteFermetureTimer();   // the thirtieth second
        } else {
            m->AttenteFermetureTimer();
            EXPECT_TRUE(m->isVisible());
            enCours = false;
            m->AttenteFermetureTimer();
        }
        EXPECT_FALSE(m->isVisible());
        EXPECT_TRUE(Umain::QuitterAnyway);
    }
}

TEST_F(FenetreTest, LayoutsPanelsAndLineLayouts)
{
    Umain::FixeTailleEcran(QSize(1024, 768));
    Umain::Tmain *m = demarre();
    ASSERT_EQ(Uinterface::NbPlaces, 9);
    const TIniFile ini(partage + "places.ini");
    EXPECT_EQ(Uinterface::places[5][2].x, ini.ReadInteger("Place5", "x2", -1));
    EXPECT_EQ(Uinterface::places[9][5].yl, ini.ReadInteger("Place9", "yl5", -1));
    Uoptions::ModeLigne = false;
    EXPECT_EQ(Uinterface::NumeroDisposition(4), 5);
    Uoptions::ModeLigne = true;
    EXPECT_EQ(Uinterface::NumeroDisposition(4), 14);
    // Line layout 14: four columns of the playing area, cards at y 70.
    const int W = m->misere->x();
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(Uinterface::places[14][j].y, 70);
        EXPECT_NEAR(Uinterface::places[14][j].x + Umain::lX / 2, W * (j - 0.5) / 4, 1.0);
        EXPECT_EQ(Uinterface::places[14][j].yl, Umain::lY + 85);
    }
    Uinterface::placeTens(Umain::ens[1], Uinterface::Tplace{100, 200, 300, 400});
    const Umain::Tens &e = Umain::ens[1];
    EXPECT_EQ(e.cart->pos(), QPoint(100, 200));
    EXPECT_EQ(e.nom->pos(), QPoint(305, 400));
    EXPECT_EQ(e.l0->geometry(), QRect(305, 390, 140, 10)); // ends where the name begins
    EXPECT_EQ(e.l1->pos(), QPoint(305, 419));
    EXPECT_EQ(e.l2->pos(), QPoint(305, 438));
    EXPECT_EQ(e.latete->pos(), QPoint(345, 455));
    EXPECT_EQ(e.memo->pos(), QPoint(310, 457));

    Uia::nombre = 4;
    Uinterface::RendVisibleNb(Umain::ens, 3);
    EXPECT_TRUE(Umain::ens[3].cart->isVisible());
    EXPECT_FALSE(Umain::ens[4].nom->isVisible());
    Uinterface::RendVisibleNb(Umain::ens, 0);
    for (int s = 1; s <= 5; ++s)
        EXPECT_FALSE(Umain::ens[s].cart->isVisible());
}

// On a 1024 x 768 screen a failure's text runs past its half of the status bar: hovering it
// shows the whole text, the address with it; a text that fits shows no tip.
TEST_F(FenetreTest, TheStatusBarsFailureReadsWholeOnHover)
{
    Umain::FixeTailleEcran(QSize(1024, 768));
    Umain::Tmain *m = demarre();
    QLabel *panneau = m->barre[0];
    const auto survole = [&] {
        QToolTip::hideText();
        EXPECT_TRUE(attendQue([] { return !QToolTip::isVisible(); }));
        QHelpEvent survol(QEvent::ToolTip, QPoint(20, 5), panneau->mapToGlobal(QPoint(20, 5)));
        QApplication::sendEvent(panneau, &survol);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QString echec = QStringLiteral("Erreur = 10060 : pas de réponse du serveur (délai dépassé) : "
                                         "https://tables.velmorin.example/differes/putpartie.php");
    Ureseau::ErreurWeb(QStringLiteral("liste"), echec);
    ASSERT_EQ(panneau->text(), echec);
    ASSERT_GT(panneau->fontMetrics().horizontalAdvance(echec), panneau->contentsRect().width()) << "the text fits";
    EXPECT_EQ(survole(), echec);
    Ureseau::ErreurWeb(QStringLiteral("liste"), QStringLiteral("Erreur = 502"));
    EXPECT_EQ(survole(), QString());
    QToolTip::hideText();
}

// The lobby in front, where the person pressed "Rafraîchir": the mouse resting on the main
// window's bar shows the list's failure whole all the same, though that window is not the active
// one.
TEST_F(FenetreTest, TheStatusBarsFailureReadsWholeOnHoverWhileTheLobbyIsActive)
{
    Umain::FixeTailleEcran(QSize(1024, 768));
    Umain::Tmain *m = demarre();
    QLabel *panneau = m->barre[0];
    // Past its welcome and its notice, seen at an earlier visit.
    Uoptions::averti = true;
    Uoptions::MontreBienvenue = false;
    QWidget *salon = Uinternet::Internet();
    salon->show();
    salon->activateWindow();
    ASSERT_TRUE(attendQue([salon] { return salon->isActiveWindow(); }));
    ASSERT_FALSE(m->isActiveWindow());
    const QString echec = QStringLiteral("Erreur = réponse du serveur coupée (1 octet reçu sur 2001) : "
                                         "https://tables.velmorin.example/serveurs.php");
    Ureseau::ErreurWeb(QStringLiteral("liste"), echec);
    ASSERT_GT(panneau->fontMetrics().horizontalAdvance(echec), panneau->contentsRect().width()) << "the text fits";
    QToolTip::hideText();
    // The mouse comes to rest on the bar: Qt's own wait, then its tip. It moves there from
    // elsewhere on the bar: a move to where the pointer already is (as a run before left it) is
    // no move.
    QTest::mouseMove(panneau, QPoint(10, 5));
    QTest::mouseMove(panneau, QPoint(20, 5));
    EXPECT_TRUE(attendQue([&] { return QToolTip::isVisible() && QToolTip::text() == echec; }))
        << (QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string("no tip"));
    EXPECT_TRUE(salon->isActiveWindow());
    QToolTip::hideText();
}

// The labels keep facts and the table composes the words: the bid, the slam, then the other
// seats' announcements in their order on the first label; the taker's own announcements, or the
// called partner, on the second.
TEST_F(FenetreTest, TheSeatLabelsSayTheirFactsInWords)
{
    using Uinterface::TAnnonce;
    demarre();
    Uia::nombre = 5;
    Uextensions::Cmeneur = 2;
    for (int s = 1; s <= 5; ++s)
        Uinterface::Etiquettes[s].visible = true;
    // The taker: a garde with a slam, a handful, a misere and then found to be its own partner.
    Uia::jou[2].contrat = Garde;
    Uinterface::MontreEnchere(2);
    Uinterface::AjouteChelem(2);
    Uinterface::AjouteAnnonce(2, TAnnonce::Poignee);
    Tjou r;
    r.mistete = true;
    Uinterface::AfficheMisere(r, 2);
    Uinterface::MontreAppele(2);
    // A seat still showing its pass, then a misere of trumps.
    r.mistete = false;
    r.misatout = true;
    Uinterface::Etiquettes[3].contrat = Passe;
    Uinterface::AfficheMisere(r, 3);
    // A defender's slam, its handful and misere in the order announced.
    Uinterface::AjouteChelem(4);
    Uinterface::AfficheMisere(r, 4);
    Uinterface::AjouteAnnonce(4, TAnnonce::TriplePoignee);
    // The called partner.
    Uinterface::AjouteAnnonce(5, TAnnonce::DoublePoignee);
    Uinterface::MontreAppele(5);
    Uinterface::Rafraichir();
    const struct {
        int seat;
        const char *l1, *l2;
    } cas[] = {
        {1, "", ""},
        {2, "Garde, Chelem", "Poignée, Mis. Tête, Appelé"},
        {3, "Passe, Mis. Atout", ""},
        {4, "Chelem, Mis. Atout, Triple Poignée", ""},
        {5, "Double Poignée", "Appelé"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.seat);
        EXPECT_EQ(Umain::ens[c.seat].l1->text().toStdString(), c.l1);
        EXPECT_EQ(Umain::ens[c.seat].l2->text().toStdString(), c.l2);
    }
    EXPECT_TRUE(Umain::ens[4].l1->isVisible());
    EXPECT_EQ(Umain::ens[5].l2->palette().color(QPalette::WindowText), Uextensions::clAppele);

    // The called card beside the previous-trick button: a king names its suit, a queen itself.
    Umain::Tmain *m = Umain::main;
    EXPECT_FALSE(m->CoulAppelee->isVisible());
    for (const auto &[carte, texte] : {std::pair{Roi(Carreau), "Couleur appelée : Carreau"},
                                       std::pair{Dame(Pique), "Dame appelée : Pique"}}) {
        Uinterface::AppelAffiche = carte;
        Uinterface::Rafraichir();
        EXPECT_TRUE(m->CoulAppelee->isVisible());
        EXPECT_EQ(m->CoulAppelee->text().toStdString(), texte);
    }
}

// The table stands in the middle of the window at every size and player count: the person's card,
// the trick and the hand centred, no seat under the boxes' column, on another seat or on the
// buttons above the hand.
TEST_F(FenetreTest, TheTableIsCentredAndEverySeatStandsClear)
{
    for (QSize ecran : {QSize(1280, 1024), QSize(1024, 768), QSize(912, 700)}) {
        for (int entree : {3, 4, 5}) {
            const int n = entree == 3 ? 5 : entree == 4 ? 3 : 4;
            SCOPED_TRACE(QStringLiteral("%1 px, %2 players").arg(ecran.width()).arg(n).toStdString());
            ResetModele();
            Umain::FixeTailleEcran(ecran);
            Umain::Tmain *m = demarre();
            m->menuClic(entree);
            ASSERT_EQ(Uia::nombre, n);
            Uinterface::AppelAffiche = Roi(Carreau);
            Uinterface::BoutonRevoirChien = Uinterface::BoutonPliPrecedent = true;
            Uinterface::Rafraichir();
            const double milieu = m->tapis->width() / 2.0;
            const QRect moi = Umain::ens[Uia::mapos].cart->geometry();
            EXPECT_NEAR(moi.left() + moi.width() / 2.0, milieu, 1.0);
            QRect pli;
            std::vector<QRect> places;
            for (int s = 1; s <= n; ++s) {
                const Umain::Tens &e = Umain::ens[s];
                pli |= e.cart->geometry();
                places.push_back(e.cart->geometry());
                places.push_back(e.l0->geometry() | e.nom->geometry() | e.l1->geometry() | e.l2->geometry());
            }
            EXPECT_NEAR(pli.left() + pli.width() / 2.0, milieu, 1.0);
            // Every other seat's name under its card (centred on it, but at the smallest size with
            // five players the side seats' names lean toward the middle to stay clear of the
            // boxes' column).
            for (int s = 1; s <= n; ++s) {
                if (s == Uia::mapos)
                    continue;
                const QRect carte = Umain::ens[s].cart->geometry(), nom = Umain::ens[s].nom->geometry();
                const int centre = nom.center().x();
                EXPECT_GT(nom.top(), carte.bottom()) << "seat " << s;
                EXPECT_TRUE(centre > carte.left() && centre < carte.right())
                    << "seat " << s << ": name centred at " << centre << ", card from " << carte.left() << " to "
                    << carte.right();
            }
            Uinterface::AfficheMain(false);
            const int largeurMain = Uinterface::espa * (Uextensions::NbCartesEnMain() - 1) + Umain::lX;
            EXPECT_NEAR(Uinterface::decaX + largeurMain / 2.0, milieu, 1.0);
            for (std::size_t i = 0; i < places.size(); ++i) {
                const QRect &r = places[i];
                EXPECT_GE(r.left(), 0) << i;
                EXPECT_GE(r.top(), 0) << i;
                EXPECT_LT(r.right(), m->misere->x()) << i;
                EXPECT_LT(r.bottom(), m->jeu->y()) << i;
                for (QWidget *w : {static_cast<QWidget *>(m->CoulAppelee), static_cast<QWidget *>(m->PliPrec),
                                   static_cast<QWidget *>(m->revoirChien)})
                    EXPECT_FALSE(r.intersects(w->geometry()))
                        << i << " " << qPrintable(w->metaObject()->className()) << " at " << w->x() << "," << w->y()
                        << " " << w->width() << "x" << w->height() << " against " << r.x() << "," << r.y() << " "
                        << r.width() << "x" << r.height();
                for (std::size_t k = i + 1; k < places.size(); ++k)
                    EXPECT_FALSE(r.intersects(places[k])) << i << " and " << k;
            }
            for (QWidget *w : {static_cast<QWidget *>(m->CoulAppelee), static_cast<QWidget *>(m->PliPrec),
                               static_cast<QWidget *>(m->revoirChien)}) {
                EXPECT_TRUE(w->isVisible());
                EXPECT_LT(w->geometry().bottom(), m->jeu->y());
            }
            EXPECT_FALSE(m->CoulAppelee->geometry().intersects(m->revoirChien->geometry()));
            EXPECT_FALSE(m->CoulAppelee->geometry().intersects(m->Gpoignee->geometry()));
            Uinterface::lancemenu();
            delete m;
        }
    }
}

// The dog's caption names the taker above the cards, inside the table, at every window size.
TEST_F(FenetreTest, TheDogCaptionStandsAboveTheDog)
{
    for (QSize ecran : {QSize(1280, 1024), QSize(1024, 768), QSize(912, 700)}) {
        SCOPED_TRACE(ecran.width());
        ResetModele();
        Umain::FixeTailleEcran(ecran);
        Umain::Tmain *m = demarre();
        m->menuClic(5);
        ASSERT_TRUE(Uextensions::PartieEnCours);
        Uextensions::Cmeneur = 2;
        Uextensions::Cmax = Garde;
        Uia::chiendeb.clear();
        for (Tcarte c = 1; c <= 6; ++c)
            Uia::chiendeb.add(c);
        Uinterface::dessineChien();
        QLabel *l = m->DeclarePoignee;
        ASSERT_TRUE(l->isVisible());
        EXPECT_EQ(l->text(), Uia::jou[2].pseudo + QStringLiteral(" a pris une Garde. Voici le chien :"));
        EXPECT_GE(l->y(), 0);
        EXPECT_FALSE(l->geometry().intersects(m->Ichien->geometry()));
        EXPECT_EQ(m->tapis->childAt(l->geometry().center()), l);
        EXPECT_LE(m->Ichien->y() + m->Ichien->height(), m->jeu->y() + Umain::decY);
        Uinterface::lancemenu();
        delete m;
    }
}

TEST_F(FenetreTest, AGameFromTheStartMenuShowsTheDealtHand)
{
    for (int entree : {3, 4, 5}) {
        const int nombre = entree == 3 ? 5 : entree == 4 ? 3 : 4;
        SCOPED_TRACE(nombre);
        ResetModele();
        Umain::Tmain *m = demarre();
        m->menuClic(entree);
        EXPECT_TRUE(Uextensions::PartieEnCours);
        EXPECT_EQ(Uia::nombre, nombre);
        EXPECT_FALSE(Umain::TAbImages[4]->isVisible());
        EXPECT_FALSE(m->mess->isVisible());
        EXPECT_TRUE(m->jeu->isVisible());
        EXPECT_EQ(Uextensions::NbCartesEnMain(), Uextensions::NbCartJeu());
        for (int s = 1; s <= 5; ++s) {
            EXPECT_EQ(Umain::ens[s].nom->isVisible(), s <= nombre) << s;
            if (s <= nombre) {
                EXPECT_EQ(Umain::ens[s].nom->text(), Uia::jou[s].pseudo);
            }
        }
        // The first card of the hand is drawn where the layout puts it.
        const Tcarte premiere = Uia::jou[1].cartes[1];
        ASSERT_TRUE(EstCarte(premiere));
        const int y = Uinterface::decaY + Umain::lY / 2;
        EXPECT_EQ(m->jeu->canvas().pixel(Uinterface::decaX + 4, y), Umain::cartes2[premiere].pixel(4, Umain::lY / 2));
        // Back to the start menu.
        Uinterface::lancemenu();
        EXPECT_FALSE(Uextensions::PartieEnCours);
        EXPECT_FALSE(m->jeu->isVisible());
        EXPECT_TRUE(Umain::TAbImages[4]->isVisible());
        EXPECT_FALSE(Umain::ens[1].nom->isVisible());
    }
}

// A dealt hand of the person at four players.
void donneMain(int n)
{
    Uia::nombre = 4;
    Uia::mapos = 1;
    for (int k = 1; k <= 30; ++k)
        Uia::jou[1].cartes[k] = k <= n ? Tcarte(k * 4 <= NbCartes ? k * 4 : k * 4 - NbCartes) : 0;
    for (int k = 1; k <= 30; ++k)
        Uinterface::baissee[k] = true;
}

TEST_F(FenetreTest, HandIsCentredUnderThePersonsPlaceAndRaisedCardsLift)
{
    Umain::FixeTailleEcran(QSize(912, 700));
    Umain::Tmain *m = demarre();
    ASSERT_EQ(Umain::lX, 75);
    donneMain(18);
    Umain::ens[1].cart->move(400, 300);
    Uinterface::AfficheMain(false);
    EXPECT_EQ(Uinterface::decaX, 188);
    EXPECT_EQ(Uinterface::espa, 25);
    EXPECT_TRUE(m->jeu->isVisible());
    const QImage &c = m->jeu->canvas();
    const int milieu = Umain::lY / 2;
    // Slot 1 shows a strip of its face; the last card shows whole; beyond, the table.
    EXPECT_EQ(c.pixel(188 + 10, Uinterface::decaY + milieu), Umain::cartes2[4].pixel(10, milieu));
    EXPECT_EQ(c.pixel(188 + 17 * 25 + 60, Uinterface::decaY + milieu), Umain::cartes2[72].pixel(60, milieu));
    EXPECT_EQ(qAlpha(c.pixel(188 + 17 * 25 + 80, Uinterface::decaY + milieu)), 0);

    // Raising slot 5 draws it at the top; the card to its right still covers it.
    Uinterface::baissee[5] = false;
    Uinterface::leveCarte(5);
    const int x5 = 188 + 4 * 25;
    EXPECT_EQ(c.pixel(x5 + 10, 2), Umain::cartes2[20].pixel(10, 2));
    const int y = Uinterface::decaY + 20;
    EXPECT_EQ(c.pixel(x5 + 30, y), Umain::cartes2[24].pixel(5, 20));
    Uinterface::reaffjeu(Uinterface::decaX, Uinterface::decaY, Uinterface::espa);
    EXPECT_EQ(c.pixel(x5 + 10, 2), Umain::cartes2[20].pixel(10, 2));

    // The hand drawn for a choice (a handful preselected) shows its raised cards raised.
    Uinterface::AfficheMain(true);
    EXPECT_EQ(c.pixel(Uinterface::decaX + 4 * Uinterface::espa + 10, 2), Umain::cartes2[20].pixel(10, 2));
    EXPECT_EQ(qAlpha(c.pixel(Uinterface::decaX + 3 * Uinterface::espa + 10, 2)), 0);

    // The taker's 30 cards at three players stay on the table, moved in from the edge, and
    // closer together when the table is narrower than the hand.
    donneMain(30);
    Umain::ens[1].cart->move(150, 300);
    Uinterface::AfficheMain(true);
    EXPECT_EQ(Uinterface::decaX, 0);
    EXPECT_LE(Uinterface::espa * 29 + Umain::lX, m->jeu->width());
    m->jeu->setTaille(600, m->jeu->height());
    Uinterface::AfficheMain(true);
    EXPECT_GE(Uinterface::decaX, 0);
    EXPECT_LE(Uinterface::decaX + Uinterface::espa * 29 + Umain::lX, 600);
    EXPECT_GE(Uinterface::espa, 17);

    Uia::jou[1].cartes = {};
    Uinterface::affjeu(0, 0, 25);
    EXPECT_EQ(qAlpha(c.pixel(188 + 10, Uinterface::decaY + milieu)), 0);
}

TEST_F(FenetreTest, PlayedCardsBacksAndBlanks)
{
    demarre();
    Uinterface::affichecarte(2, 77);
    const QImage &c = Umain::ens[2].cart->canvas();
    EXPECT_EQ(c.pixel(Umain::lX / 2, Umain::lY / 2), Umain::cartes2[77].pixel(Umain::lX / 2, Umain::lY / 2));
    Uinterface::affichecarte(2, 0);
    EXPECT_EQ(c.pixel(Umain::lX / 2, Umain::lY / 2), Umain::dosB.pixel(Umain::lX / 2, Umain::lY / 2));
    Uinterface::affichecarte(2, 255);
    EXPECT_EQ(qAlpha(c.pixel(Umain::lX / 2, Umain::lY / 2)), 0);
    Uinterface::affichecarte(6, 12);   // no such seat: nothing happens
}

TEST_F(FenetreTest, DogOverlayAtFourAndFivePlayers)
{
    Umain::Tmain *m = demarre();
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        Uia::nombre = std::uint8_t(n);
        Uia::chiendeb.clear();
        const int nb = Uextensions::NbCartChien();
        for (int k = 0; k < nb; ++k)
            Uia::chiendeb.add(60 + k);
        Uinterface::MontreChienOuEcart(true);
        EXPECT_TRUE(m->Ichien->isVisible());
        const QImage &c = m->Ichien->canvas();
        const int w = m->Ichien->width();
        const int y = Umain::lY / 2;
        if (n == 4) {
            // Six cards from the left edge to the right edge.
            EXPECT_EQ(c.pixel(10, y), Umain::cartes2[60].pixel(10, y));
            const int pas = (w - Umain::lX) / 5;
            EXPECT_LE(w - (5 * pas + Umain::lX), 5);
            EXPECT_EQ(c.pixel(5 * pas + Umain::lX - 10, y), Umain::cartes2[65].pixel(Umain::lX - 10, y));
        } else {
            // Three cards in the middle three of five columns.
            const int pas = (w - Umain::lX) / 4;
            EXPECT_EQ(qAlpha(c.pixel(10, y)), 0);
            EXPECT_EQ(c.pixel(pas + 10, y), Umain::cartes2[60].pixel(10, y));
            EXPECT_EQ(c.pixel(3 * pas + Umain::lX - 10, y), Umain::cartes2[62].pixel(Umain::lX - 10, y));
        }
    }
}

TEST_F(FenetreTest, SelectingCardsForTheDiscardAndTheHandful)
{
    Uia::nombre = 4;
    Uia::mapos = 1;
    Uextensions::encour = 1;
    Uia::jou[1].cartes = {};
    Uia::jou[1].cartes[1] = 14;          // roi de coeur
    Uia::jou[1].cartes[2] = 77;          // the 21
    Uia::jou[1].cartes[3] = 61;          // the 5 of trumps
    Uia::jou[1].cartes[4] = 78;          // the Excuse
    Uia::jou[1].cartes[5] = 62;          // the 6 of trumps
    for (int k = 1; k <= 5; ++k)
        Uinterface::baissee[k] = true;
    EXPECT_FALSE(Uinterface::PeutSelectionnerChien(1));
    EXPECT_FALSE(Uinterface::PeutSelectionnerChien(2));
    Uinterface::MaxCartChienInterdites = 1;
    EXPECT_TRUE(Uinterface::PeutSelectionnerChien(3));
    // The one trump the discard may hold is up already: the counts are read from the hand.
    Uinterface::baissee[5] = false;
    EXPECT_EQ(Uinterface::NbCartesMontees(), 1);
    EXPECT_EQ(Uinterface::NbSelInterdites(), 1);
    EXPECT_FALSE(Uinterface::PeutSelectionnerChien(3));
    Uinterface::baissee[3] = false;
    EXPECT_TRUE(Uinterface::PeutSelectionnerChien(3));   // lowering is always allowed

    // A simple handful of 10 at four players takes the Excuse only when it needs every trump:
    // the hand holds the five cards shown and seven other trumps, then one trump less.
    Uinterface::baissee[3] = Uinterface::baissee[5] = true;
    Uia::jou[1].genrePoignee = TGenrePoignee::Simple;
    for (int c : {14, 77, 61, 78, 58, 59, 60, 62, 63, 64, 65, 66})
        Uia::jou[1].jeu.add(c);
    EXPECT_FALSE(Uinterface::PeutSelectionnerPoignee(1));
    EXPECT_TRUE(Uinterface::PeutSelectionnerPoignee(3));
    EXPECT_FALSE(Uinterface::PeutSelectionnerPoignee(4));
    Uia::jou[1].jeu.remove(66);
    EXPECT_TRUE(Uinterface::PeutSelectionnerPoignee(4));
}

TEST_F(FenetreTest, StatusPromptsAndCountdown)
{
    Umain::Tmain *m = demarre();
    struct Cas {
        std::uint8_t attente;
        const char *invite;
    };
    for (const Cas &c : {Cas{1, "Patientez pour continuer"}, Cas{2, "Cliquez après avoir vu le chien"},
                         Cas{3, "Choisissez votre carte"}, Cas{4, "Faites votre écart"},
                         Cas{10, "Cliquez pour continuer"}, Cas{7, "Choisissez votre poignée"},
                         Cas{40, "Cliquez après avoir vu le pli précédent"},
                         Cas{133, "Choisissez votre couleur d'appel"}, Cas{134, "Choisissez votre contrat"},
                         Cas{0, ""}, Cas{99, ""}}) {
        Uextensions::AttenteDe = c.attente;
        Uinterface::MajMess();
        const QString t = QString::fromUtf8(c.invite);
        EXPECT_EQ(m->barre[0]->text(), t.isEmpty() ? QString() : "*** " + t + " ***") << int(c.attente);
    }
    Uinterface::StartMess(1, QStringLiteral("Salut"));
    EXPECT_EQ(m->barre[1]->text(), "*** Salut ***" + QString(16, ' ') + "*** Salut ***" + QString(16, ' '));

    // The countdown's wording, colour and weight.
    struct Temps {
        int s;
        const char *texte;
        QColor couleur;
        bool gras;
    };
    for (const Temps &t : {Temps{1, "Temps restant : 1 seconde", QColor(255, 64, 64), true},
                           Temps{6, "Temps restant : 6 secondes", QColor(255, 144, 64), true},
                           Temps{10, "Temps restant : 10 secondes", QColor(255, 255, 255), false}}) {
        Uinterface::TempoRestantSec = t.s;
        Uinterface::afficherTempsRestant();
        EXPECT_EQ(m->LabelTempsRestant->text(), QString::fromUtf8(t.texte));
        EXPECT_EQ(m->LabelTempsRestant->palette().color(QPalette::WindowText), t.couleur);
        EXPECT_EQ(m->LabelTempsRestant->font().bold(), t.gras);
    }

    // At a timed table the taker shown the dog counts down the discard's time.
    Uextensions::Temporiser = true;
    Ureseau::MaTable.Tfin = 10;
    Ureseau::MaTable.Tecart = 40;
    Uextensions::Cmeneur = 1;
    Uia::mapos2 = 1;
    Uextensions::AttenteDe = Uextensions::Attente::ChienMontre;
    Uinterface::MajMess();
    EXPECT_EQ(m->Tempo->interval(), 10000);
    EXPECT_EQ(Uinterface::TempoRestantSec, 40);
    EXPECT_EQ(Uextensions::TempoToDo, 2);

    // A refresh of the same wait leaves the running limit alone; a new interval starts it again.
    Ureseau::MaTable.Tcarte = 8;
    Uextensions::AttenteDe = Uextensions::Attente::CartePersonne;
    Uinterface::MajMess();
    ASSERT_TRUE(m->Tempo->isActive());
    QElapsedTimer e;
    e.start();
    while (e.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    Uinterface::MajMess();
    // A second gone, less than 7.4 s left (a coarse timer may run 5 % late); a restart shows 7.6 s
    // at least.
    EXPECT_LT(m->Tempo->remainingTime(), 7550);
    Uextensions::AttenteDe = Uextensions::Attente::EcartPersonne;
    Uinterface::MajMess();
    EXPECT_GT(m->Tempo->remainingTime(), 39000);
    Uextensions::Temporiser = false;
}

// The theme's textures are painted only with the option on and outside the safe drawing mode.
TEST_F(FenetreTest, TexturesOnlyWithTheOptionAndOutsideTheSafeMode)
{
    Umain::Tmain *m = demarre();
    QImage rouge(8, 8, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    Umain::bob[1] = rouge;
    Uextensions::NbSkins = 1;
    Uextensions::Skin_Textures_Infos[1] = {};
    Uextensions::Skin_Textures_Infos[1].fill = true;
    QPoint libre;
    for (int y = 10; y < m->tapis->height() && libre.isNull(); y += 7)
        for (int x = 10; x < m->tapis->width() && libre.isNull(); x += 7)
            if (!m->tapis->childAt(x, y))
                libre = {x, y};
    const struct {
        bool textures, pbGraph, peinte;
    } cas[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto &c : cas) {
        Uoptions::Textures = c.textures;
        Uoptions::PbGraph = c.pbGraph;
        const QColor vu = m->tapis->grab().toImage().pixelColor(libre);
        EXPECT_EQ(vu == QColor(Qt::red), c.peinte) << c.textures << c.pbGraph;
    }
}

// A first run opens Options with its notice; the table waits until the dialog closes.
TEST_F(FenetreTest, AFirstRunShowsTheNoticeAndGoesOn)
{
    QFile p(user("tarot.ini"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("[Infos]\nPseudo=\n");
    p.close();
    Umain::Tmain *m = demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    ASSERT_EQ(Uboites::historique().size(), 1u);
    EXPECT_EQ(Uboites::historique()[0].titre, QStringLiteral("Bienvenue sur Velmorin !"));
    EXPECT_TRUE(Uboites::historique()[0].texte.startsWith(QStringLiteral("Lors du premier lancement du jeu")));
    EXPECT_FALSE(Umain::PremiereFois);
    ASSERT_TRUE(Uoptions::options && Uoptions::options->isVisible());
    EXPECT_FALSE(m->isEnabled());
    Uoptions::options->Bannul->click();
    EXPECT_EQ(Uextensions::MonPseudo, QStringLiteral("MonPseudo"));
    EXPECT_TRUE(m->isEnabled());
}

// The competition space's entries are enabled and disabled with the other game entries.
TEST_F(FenetreTest, CompetitionSpaceEntriesFollowTheGameEntries)
{
    Umain::Tmain *m = demarre();
    EXPECT_FALSE(m->MConseil->isEnabled());
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(Umain::TAbLabels[i]->isEnabled()) << i;
    EXPECT_TRUE(m->Tournois1->isEnabled());
    EXPECT_TRUE(m->JeuenRseaulocal1->isEnabled());
    EXPECT_TRUE(m->JeusurInternet1->isEnabled());
    Uinterface::SetJeuEnabled(false);
    EXPECT_FALSE(m->Tournois1->isEnabled());
    EXPECT_FALSE(Umain::TAbLabels[8]->isEnabled());
    Uinterface::SetJeuEnabled(true);
    Uinterface::lancemenu();
    EXPECT_TRUE(m->Tournois1->isEnabled());
    EXPECT_TRUE(Umain::TAbImages[8]->isEnabled());
    EXPECT_TRUE(m->Jouer4->isEnabled());
    // The game commands are in the game menu, enabled with it once a game runs.
    EXPECT_FALSE(m->MPartie->menuAction()->isEnabled());
    EXPECT_EQ(m->Nouvelle1->text(), QStringLiteral("Nouvelle"));
    EXPECT_EQ(m->Nouvelle1->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(m->Arrter1->text(), QStringLiteral("Arrêter"));
    EXPECT_EQ(m->Rejouer1->text(), QStringLiteral("Rejouer"));
}

// The local-network entries (menu item, start-menu label) open the local-network window; the
// table's entries are off; the Internet entry opens the login.
TEST_F(FenetreTest, LocalNetworkAndSpectatorListEntriesOpenTheirWindows)
{
    Umain::Tmain *m = demarre();
    Uextensions::espaceCompetition = true;
    m->JeuenRseaulocal1->trigger();
    EXPECT_TRUE(Ulocal::Visible());
    EXPECT_FALSE(Uextensions::espaceCompetition);
    Ulocal::Ferme();
    ASSERT_FALSE(Ulocal::Visible());
    m->menuClic(7);
    EXPECT_TRUE(Ulocal::Visible());
    Ulocal::Ferme();
    // The spectator list belongs to a table: at the start menu its entry is off (the table's
    // tests reach it through the menus).
    EXPECT_FALSE(m->Listedesspectateurs1->isEnabled());
    EXPECT_FALSE(m->Discussions1->isEnabled());
    // Internet play asks for the login first.
    m->JeusurInternet1->trigger();
    EXPECT_TRUE(Uconnexion::Connexion()->isVisible());
    EXPECT_FALSE(Uextensions::espaceCompetition);
}

// The start menu's greeting goes while the Internet login is up and comes back when the login
// is cancelled, the start menu still there.
TEST_F(FenetreTest, TheGreetingComesBackWhenTheLoginIsCancelled)
{
    Umain::Tmain *m = demarre();
    ASSERT_TRUE(m->mess->isVisible());
    EXPECT_EQ(m->mess->text(), QStringLiteral("Bienvenue sur Velmorin !"));
    QWidget *internet = Umain::TAbImages[6]->isVisible() ? static_cast<QWidget *>(Umain::TAbImages[6])
                                                           : static_cast<QWidget *>(Umain::TAbLabels[6]);
    ASSERT_TRUE(internet->isVisible());
    QTest::mouseClick(internet, Qt::LeftButton);
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    ASSERT_TRUE(c->isVisible());
    EXPECT_FALSE(m->mess->isVisible());
    QTest::mouseClick(c->Bannul, Qt::LeftButton);
    EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(m->mess->isVisible());
    EXPECT_TRUE(Umain::TAbLabels[1]->isVisible());
}

// The engine binding's stop at a competition-space table comes back to the start menu and closes
// the sockets; Qt's own dialogs speak French.
TEST_F(FenetreTest, TheCompetitionStopReturnsToTheStartMenuAndQtSpeaksFrench)
{
    Umain::Tmain *m = demarre();
    int fermetures = 0;
    Umain::FermeTousLesSockets = [&] { ++fermetures; };
    m->menuClic(5);
    ASSERT_TRUE(Uextensions::PartieEnCours);
    ASSERT_TRUE(UIADLL::RetourMenu);
    UIADLL::RetourMenu();
    EXPECT_EQ(fermetures, 1);
    EXPECT_FALSE(Uextensions::PartieEnCours);
    EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::AucuneDonne);
    EXPECT_TRUE(Umain::TAbLabels[1]->isVisible());
    EXPECT_FALSE(m->jeu->isVisible());
    Umain::FermeTousLesSockets = nullptr;

    ASSERT_TRUE(Umain::ChargeTraductionsQt());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

TEST_F(FenetreTest, ThemeAlignmentRule)
{
    EXPECT_EQ(Umain::alignement(false, "droite", -120, 904, 654), 784);
    EXPECT_EQ(Umain::alignement(true, "bas", -40, 904, 654), 614);
    EXPECT_EQ(Umain::alignement(true, "centre", 10, 904, 654), 337);
    EXPECT_EQ(Umain::alignement(false, "centre", 10, 904, 654), 462);   // a picture's top
    EXPECT_EQ(Umain::alignement(false, "relatif", 10, 904, 654), 10);
    EXPECT_EQ(Umain::cc("0000FF", Qt::white), QColor(255, 0, 0));
    EXPECT_EQ(Umain::cc("", Qt::white), QColor(Qt::white));
    EXPECT_EQ(Uextensions::VersQColor(0x366812), QColor(0x12, 0x68, 0x36));
}

TEST_F(FenetreTest, ThemeColoursAndAnUnreadablePictureIsSkipped)
{
    partageSans({});
    QDir(dir.filePath("share")).mkpath("skins/t");
    {
        QFile f(dir.filePath("share/skins/t.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Infos]\nchemin=skins/t/\n[fond]\ncouleur=0000FF\n[tapis]\npreneur=00FF00\n"
                "[3joueurs]\nimage=absente.bmp\nxalign=gauche\nxpos=5\nyalign=haut\nypos=6\n");
        QFile p(user("tarot.ini"));
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write("[Skins]\nChemin=skins\\t.ini\n[Options]\nTextures=true\n");
    }
    Umain::Tmain *m = demarre();
    ASSERT_FALSE(Umain::ManqueDesFichiers);
    EXPECT_EQ(m->Color, QColor(255, 0, 0));
    EXPECT_EQ(Uextensions::clPreneur, QColor(0, 255, 0));
    EXPECT_TRUE(debug().contains("Theme : image illisible absente.bmp"));
    // The theme gives no captions for the game entries: the graphical menu hides them.
    EXPECT_FALSE(Umain::TAbLabels[4]->isVisible());
    EXPECT_TRUE(Umain::TAbLabels[1]->isVisible());
}

TEST_F(FenetreTest, ANumberOutOfRangeRefusesTheWholeTheme)
{
    partageSans({});
    QDir(dir.filePath("share")).mkpath("skins/t");
    QImage fond(8, 8, QImage::Format_RGB32);
    fond.fill(Qt::darkGreen);   // a new picture's pixels are not set
    fond.save(dir.filePath("share/skins/t/fond.bmp"), "BMP");
    const QByteArray base = "[Infos]\nchemin=skins/t/\n[fond]\ncouleur=0000FF\n[tapis]\npreneur=00FF00\n"
                            "[Fond1]\nimage=fond.bmp\n";
    // Each case ends the file, so a texture key lands in [Fond1].
    for (const char *hors : {"[3joueurs]\nimage=fond.bmp\nxpos=2147483647\n", "x1=-99999\n", "afficher=256\n",
                             "[bienvenue]\ntaille=5000\n", "[Local]\nysize=$7FFFFFFF\n"}) {
        SCOPED_TRACE(hors);
        ResetModele();
        {
            QFile f(dir.filePath("share/skins/t.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(base + hors);
            QFile p(user("tarot.ini"));
            ASSERT_TRUE(p.open(QIODevice::WriteOnly));
            p.write("[Skins]\nChemin=skins\\t.ini\n[Options]\nTextures=true\n");
        }
        Umain::Tmain *m = demarre();
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        // Treated as a damaged file: none of it is applied, and the table still starts.
        EXPECT_NE(m->Color, QColor(255, 0, 0));
        EXPECT_NE(Uextensions::clPreneur, QColor(0, 255, 0));
        EXPECT_EQ(Uextensions::NbSkins, 0);
        EXPECT_TRUE(Uextensions::Chemin_Skin.isEmpty());
        const QStringList lignes = debug();
        EXPECT_TRUE(std::any_of(lignes.cbegin(), lignes.cend(),
                                [](const QString &l) { return l.startsWith("Theme : valeur hors limites"); }));
    }
}

TEST_F(FenetreTest, SplashPictureFollowsTheTheme)
{
    Umain::FixeDossiers();
    EXPECT_EQ(Usplash::ImageSplash(), partage + "splash.bmp");   // no preferences: the built-in
    QFile p(user("tarot.ini"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("[Options]\nTextures=true\n");
    p.close();
    EXPECT_EQ(Usplash::ImageSplash(), partage + "skins/theme2020/splash.bmp");
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("[Options]\nTextures=false\n");
    p.close();
    EXPECT_EQ(Usplash::ImageSplash(), partage + "splash.bmp");
}

} // namespace
