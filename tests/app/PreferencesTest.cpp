/*
 * Checks how the game's preferences travel between their INI file and the global variables that
 * hold them while the program runs. A typical test writes a small file, loads it in two passes
 * with charge(), then looks at the globals; others call sauvepref() and read the file back.
 * Passwords take another route, through the Ucoffre keyring, and the table colour comes from
 * registry-like INI files instead. Since the values are process-wide, a test that loads more than
 * once calls nouveauLancement() in between, so that nothing left in memory can pass for something
 * read from disk. The last fixture replays stored files and compares the result byte for byte.
 */
#include "PreferencesEssai.h"
#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "app/Ucoffre.h"
#include "app/UextensionsPref.h"
#include "app/Umain.h"
#include "game/Uoptions.h"
#include "app/Uregistre.h"
#include "app/Usons.h"
#include "app/ResetModele.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "app/Uinterface.h"
#include "lobby/Upreferencessurweb.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"
#include "players/UIADLL.h"
#include "players/Ufftia.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Uextensions;

// Each test gets its own per-user and shared folders, registry files, screen and keyring.
class PreferencesTest : public PreferencesEssai {
protected:
    void SetUp() override
    {
        PreferencesEssai::SetUp();
        // The temporary folder goes first in this colon-separated list, so the machine-wide
        // registry file resolves to etc/Velmorin/registre.ini inside it and not to one belonging
        // to the real system.
        qputenv("XDG_CONFIG_DIRS", (dir.filePath("etc") + ":/etc/xdg").toLocal8Bit());
    }

    // Replaces the whole file, since WriteOnly truncates, and creates the parent folders first.
    // The file is opened without text translation, so line ends and zero bytes reach the disk
    // exactly as given. ASSERT_TRUE leaves only this function when it fails; the calling test goes
    // on.
    void ecrit(const QString &chemin, const QByteArray &octets) const
    {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // A missing file and an empty one both give an empty array, so a test that cares about the
    // difference has to ask QFile::exists() as well.
    QByteArray lit(const QString &chemin) const
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The order matters: the first pass reads the values, and work such as moving a damaged file
    // aside waits for the second. Tests that look at the state in between call the two passes
    // themselves.
    static void charge()
    {
        chargepref1();
        chargepref2();
    }
    // Starts again as a new run of the program would (same folders, same keyring).
    static void nouveauLancement()
    {
        // Only memory is reset. The preference file stays where it is, so a caller that wants
        // other contents has to replace it before the next charge().
        ResetModele();
    }
};

// Checks every value the fixture sets away from its default.
void verifieFixture()
{
    // Shared by the plain load and by the load, save and load again test, so a value changed in
    // the fixture file has to be changed here too. The checks are EXPECT and not ASSERT, so one
    // run reports each value that differs.
    EXPECT_EQ(MonPseudo, QString::fromUtf8("Jérôme_du_Nord"));
    // Arr takes its first and last index as parameters, so these five values sit at 1 to 5 and not
    // at 0 to 4.
    EXPECT_EQ(ordrecoul, (Arr<std::uint8_t, 1, 5>{{4, 0, 3, 1, 2}}));
    EXPECT_EQ(ordreinv, (Arr<bool, 1, 5>{{true, false, false, true, false}}));
    EXPECT_EQ(NomsBots[2], QString::fromUtf8("Amélie"));
    EXPECT_EQ(NomsBots[5], "Dorian");
    EXPECT_TRUE(SensHoraire);
    EXPECT_EQ(Uoptions::DelaiPli, 12);
    EXPECT_EQ(Uoptions::DelaiCarte, 3);
    EXPECT_EQ(Uoptions::DelaiContrat, 15);
    EXPECT_TRUE(Uoptions::AttContratClick && Uoptions::AttCartClick && Uoptions::AttPliClick);
    EXPECT_TRUE(Uoptions::MiseresAutorisees);
    EXPECT_FALSE(Uoptions::PetitesAutorisees);
    EXPECT_TRUE(Uoptions::ModeLigne);
    EXPECT_EQ(Uoptions::LastComment, QString::fromUtf8("Table tranquille, débutants bienvenus"));
    EXPECT_TRUE(Uoptions::PbGraph);
    EXPECT_FALSE(Uoptions::AffichePhotos);
    EXPECT_TRUE(Uoptions::ConDirecte);
    EXPECT_FALSE(Uoptions::Textures);
    EXPECT_FALSE(UseSkin);
    EXPECT_FALSE(Uoptions::EnAvant);
    EXPECT_TRUE(Uoptions::GardeScores);
    EXPECT_FALSE(Uoptions::AffPersonne);
    EXPECT_TRUE(Uoptions::DisErreur);
    EXPECT_TRUE(Uoptions::CacherMessAutoplay);
    EXPECT_FALSE(Uoptions::menugraphique);
    EXPECT_FALSE(Ureseau::SpectateursAutorises);
    EXPECT_FALSE(Uoptions::DosDeCartes);
    EXPECT_TRUE(Uoptions::BizzzEnabled);
    EXPECT_EQ(Uoptions::DetectIP, 2);
    EXPECT_FALSE(Uoptions::MontreAvertissementFFT);
    EXPECT_FALSE(Uoptions::MontreAvertissementMessageriesInterdites);
    EXPECT_FALSE(Uoptions::RAZScoresJoueursChangent);
    EXPECT_EQ(Ureseau::MonPort, "2301");
    EXPECT_EQ(Uoptions::LastLANConnexion, "salon.local");
    EXPECT_FALSE(Uoptions::ConnexChatAuto);
    EXPECT_FALSE(Uoptions::PasFermerInternet);  // OptionsInternet decides over Options
    EXPECT_FALSE(Uoptions::ProposeAccolades);
    EXPECT_FALSE(Uoptions::MontreBienvenue);
    EXPECT_FALSE(Uoptions::MontreBienvenueEC);
    EXPECT_TRUE(Uoptions::PasMajAuto);
    EXPECT_FALSE(Uoptions::MessagePartieEnCours);
    EXPECT_TRUE(Uoptions::AfficherLesScores);
    EXPECT_TRUE(Upreferencessurweb::amignoraccheck);

    EXPECT_EQ(Uinterface::ModeChat, 3);
    EXPECT_TRUE(Uoptions::ChatOnTop);
    EXPECT_EQ(Fenetres.chat.left, 100);
    EXPECT_EQ(Fenetres.chat.top, 120);
    EXPECT_EQ(Fenetres.chat.width, 300);
    EXPECT_EQ(Fenetres.chat.height, 400);

    // Resolution is the size in use and resolution2 the one stored in the file. They agree here
    // because 2 is a valid size; they part for 0 (automatic) and for values out of range.
    EXPECT_EQ(Uinterface::Resolution, 2);
    EXPECT_EQ(Uinterface::resolution2, 2);
    EXPECT_EQ(Fenetres.mainLeft, 30);
    EXPECT_EQ(Fenetres.mainTop, 40);

    EXPECT_TRUE(Uia::FFT);
    EXPECT_TRUE(Ufftia::Montante);
    EXPECT_TRUE(Uia::IAdll);
    EXPECT_EQ(UIADLL::md5officiel, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(UIADLL::idofficiel, 9);
    EXPECT_EQ(UIADLL::nomFichierDLL, "velmorin64.so");

    EXPECT_TRUE(Uoptions::averti);
    EXPECT_TRUE(Uoptions::NePasEtreBeepe);
    EXPECT_TRUE(Uoptions::NePasAfficherLesBeeps);
    EXPECT_FALSE(Uoptions::CachMessGlobal);
    EXPECT_FALSE(Uoptions::HelperActivated);
    EXPECT_EQ(Uoptions::FiltrageJoueur, (Arr<bool, 1, 3>{{false, true, false}}));
    EXPECT_EQ(Uoptions::FiltrageHC, 1);
    EXPECT_EQ(Uoptions::FiltrageJouerie, 0);
    EXPECT_TRUE(Uoptions::FiltragePlaceLibre);
    EXPECT_EQ(Uoptions::MaCouleurIRC, 5);
    EXPECT_EQ(Uoptions::TaillePoliceChatIRC, 10);
    EXPECT_EQ(Uoptions::TaillePoliceListeTables, 12);
    EXPECT_EQ(MesAmis[1], QString::fromUtf8("Zoé"));
    EXPECT_EQ(MesAmis[3], "Xavier");
    EXPECT_EQ(MesAmis[4], "");
    EXPECT_EQ(MesIgnore[1], "Troll");

    EXPECT_FALSE(Usons::enabled);
    EXPECT_EQ(Usons::RepSkinSon, "sons/classique");
    EXPECT_TRUE(Usons::Oouverture && Usons::Opli && Usons::Ocarte && Usons::OVoix && Usons::Oprime
                && Usons::Oreussite && Usons::Ocontrat && Usons::OAutreBruitage);

    EXPECT_TRUE(UliveScore::liveOptionStayOnTop);
    EXPECT_TRUE(UliveScore::liveOptionCacheJointQuitte);
    EXPECT_EQ(UliveScore::DefaultLeft, 50);
    EXPECT_EQ(UliveScore::DefaultTop, 60);
    EXPECT_EQ(UliveScore::DefaultWidth, 410);
    EXPECT_EQ(UliveScore::DefaultHeight, 300);

    EXPECT_EQ(Fenetres.internet.left, 10);
    EXPECT_EQ(Fenetres.internet.top, 15);
    EXPECT_EQ(Fenetres.internet.width, 700);
    EXPECT_EQ(Fenetres.internet.height, 500);

    const Ureseau::table &t = Ureseau::MaTable;
    EXPECT_TRUE(t.MiseresAutorisees);
    EXPECT_FALSE(t.PetitesAutorisees);
    EXPECT_FALSE(t.IApeutPrendre);
    EXPECT_FALSE(t.SpectChat);
    EXPECT_FALSE(t.accepteMessageries);
    EXPECT_TRUE(t.HorsClassement);
    // Differs from Uia::FFT, which is true above: the table has its own setting, and it follows
    // the computer player's only when its key is missing.
    EXPECT_FALSE(t.tableFFT);
    EXPECT_EQ(t.ModeEntree, 3);

    EXPECT_FALSE(moi.publier);
    EXPECT_FALSE(moi.liste);
    EXPECT_EQ(moi.nom, QString::fromUtf8("Lefèvre"));
    EXPECT_EQ(moi.prenom, QString::fromUtf8("Jérôme"));
    EXPECT_EQ(moi.mail, "jerome@example.org");
    EXPECT_EQ(moi.ville, QString::fromUtf8("Besançon"));
    EXPECT_EQ(moi.dep, 25);
    EXPECT_EQ(moi.pays, "France");
    EXPECT_EQ(moi.icq, "123456");
    EXPECT_EQ(moi.licence, "F-2024-77");
    EXPECT_EQ(moi.sexe, 'M');
    EXPECT_EQ(moi.jour, 14);
    EXPECT_EQ(moi.mois, 7);
    EXPECT_EQ(moi.annee, 89);
    EXPECT_EQ(moi.site, "https://example.org/jerome");
    EXPECT_EQ(moi.profession, QString::fromUtf8("Ébéniste"));
    EXPECT_EQ(moi.commentaire, "Joue le mardi soir");

    EXPECT_EQ(TheSkin, "skins\\automne.ini");

    EXPECT_TRUE(Ureseau::proxy.enabled);
    EXPECT_EQ(Ureseau::proxy.Ad, "proxy.example.org");
    EXPECT_EQ(Ureseau::proxy.Port, "3128");
    EXPECT_EQ(Ureseau::proxy.User, "jlefevre");
    EXPECT_TRUE(Ureseau::socks.enabled);
    EXPECT_EQ(Ureseau::socks.Ad, "socks.example.org");
    EXPECT_EQ(Ureseau::socks.Port, "1080");
    EXPECT_EQ(Ureseau::socks.User, "jl");
    EXPECT_EQ(Ureseau::socks.Level, "4");
}

TEST_F(PreferencesTest, FixtureWithEverySectionLoads)
{
    copieFixture();
    charge();
    EXPECT_EQ(etatPref(), EtatPref::Lu);
    verifieFixture();
}

TEST_F(PreferencesTest, MissingKeysTakeTheirDefaults)
{
    // The file must exist but hold none of the keys checked below. With no file at all, the load
    // would take the first-run path, which also writes a file.
    ecrit(tarot(), "[Differe]\r\nEtat=1\r\n");
    charge();
    EXPECT_EQ(MonPseudo, "Votre_Pseudo");
    EXPECT_EQ(ordrecoul, (Arr<std::uint8_t, 1, 5>{{0, 1, 2, 3, 4}}));
    EXPECT_EQ(ordreinv, (Arr<bool, 1, 5>{}));
    EXPECT_EQ(NomsBots[2], "Est");
    EXPECT_EQ(NomsBots[3], "Nord");
    EXPECT_EQ(NomsBots[4], "Ouest");
    EXPECT_EQ(NomsBots[5], "Sud");
    EXPECT_FALSE(SensHoraire);
    EXPECT_EQ(Uoptions::DelaiPli, 8);
    EXPECT_EQ(Uoptions::DelaiCarte, 4);
    EXPECT_EQ(Uoptions::DelaiContrat, 9);
    EXPECT_TRUE(Uoptions::PetitesAutorisees);
    EXPECT_FALSE(Uoptions::MiseresAutorisees);
    EXPECT_TRUE(Uoptions::AffichePhotos && Uoptions::Textures && Uoptions::EnAvant && Uoptions::AffPersonne
                && Uoptions::menugraphique && Uoptions::DosDeCartes && Ureseau::SpectateursAutorises);
    EXPECT_FALSE(Uoptions::BizzzEnabled);
    EXPECT_EQ(Ureseau::MonPort, "2201");
    EXPECT_EQ(Uoptions::LastLANConnexion, "localhost");
    EXPECT_TRUE(Uoptions::PasFermerInternet);
    EXPECT_EQ(Uinterface::ModeChat, 1);
    // Automatic size on a 1280x1024 screen, the main window centred.
    EXPECT_EQ(Uinterface::resolution2, 0);
    EXPECT_EQ(Uinterface::Resolution, 3);
    // Half of what the 1200x950 main window leaves free: (1280 - 1200) / 2 = 40 across and (1024 -
    // 950) / 2 = 37 down.
    EXPECT_EQ(Fenetres.mainLeft, 40);
    EXPECT_EQ(Fenetres.mainTop, 37);
    EXPECT_EQ(Fenetres.chat.left, 0);
    EXPECT_EQ(Fenetres.chat.top, 0);
    EXPECT_EQ(Fenetres.chat.width, 280);
    EXPECT_EQ(Fenetres.chat.height, 430);
    EXPECT_EQ(UliveScore::DefaultLeft, 0);
    // Equal to the default height of the chat window, which starts at 0, so the live score begins
    // right where the chat ends.
    EXPECT_EQ(UliveScore::DefaultTop, 430);
    EXPECT_EQ(UliveScore::DefaultWidth, 397);
    EXPECT_EQ(UliveScore::DefaultHeight, 292);
    // The lobby keeps its size and is centred on the main window.
    EXPECT_EQ(Fenetres.internet.width, 780);
    // Worked out, this is 40 + 210 = 250 for the left and 37 + 195 = 232 for the top. The offsets
    // of the main window have to be added, or the lobby would be centred on a 1200x950 area in the
    // corner of the screen.
    EXPECT_EQ(Fenetres.internet.left, 40 + (1200 - 780) / 2);
    EXPECT_EQ(Fenetres.internet.top, 37 + (950 - 560) / 2);
    EXPECT_FALSE(Uia::FFT);
    // Compared with the variable and not with a literal, because the default digest is that of the
    // built engine and changes with it.
    EXPECT_EQ(UIADLL::md5officiel, UIADLL::md5parDefaut);
    EXPECT_EQ(UIADLL::idofficiel, 6);
    EXPECT_EQ(UIADLL::nomFichierDLL, "velmorin64.so");
    EXPECT_EQ(Uoptions::FiltrageJoueur, (Arr<bool, 1, 3>{{true, true, true}}));
    EXPECT_EQ(Uoptions::FiltrageHC, 2);
    EXPECT_EQ(Uoptions::TaillePoliceChatIRC, 8);
    EXPECT_TRUE(Usons::enabled);
    EXPECT_EQ(Usons::RepSkinSon, "sons");
    EXPECT_EQ(MesAmis[1], "");
    EXPECT_TRUE(Ureseau::MaTable.IApeutPrendre);
    EXPECT_EQ(Ureseau::MaTable.ModeEntree, 1);
    EXPECT_EQ(moi.sexe, 'N');
    EXPECT_TRUE(moi.publier);
    EXPECT_EQ(moi.dep, 0);
    EXPECT_EQ(TheSkin, "skins\\theme2020.ini");
    EXPECT_TRUE(UseSkin);
    EXPECT_EQ(Fenetres.couleur, CouleurTableDefaut);
    EXPECT_FALSE(Ureseau::proxy.enabled);
    EXPECT_EQ(Ureseau::socks.Level, "5");
}

TEST_F(PreferencesTest, TableFFTFollowsTheComputerPlayerWhenMissing)
{
    ecrit(tarot(), "[IA]\r\nFFT=true\r\n");
    charge();
    EXPECT_TRUE(Ureseau::MaTable.tableFFT);
}

TEST_F(PreferencesTest, Corrections)
{
    struct Cas {
        const char *nom;
        // Being a C string, a row ends at its first zero byte, so damaged files with zeros in them
        // cannot be tested from this table. Accented keys are written as Windows-1252 bytes, such
        // as \xE9.
        const char *ini;
        std::function<void()> verifie;
    };
    // Some rows look alike but follow different rules. A number that cannot be read falls back to
    // its default, yet a boolean that is present and not exactly "true" becomes false even where
    // the default is true, as Textures=1 shows. Taille keeps its low byte before the range check:
    // 258 is 256 + 2 and gives 2, while 7 stays 7 and is then out of range, so size 1 is used. A
    // repeated suit discards the whole order, not just the repeated entry.
    const Cas cas[] = {
        {"stored size out of range", "[Fenetre]\nTaille=7\n",
         [] { EXPECT_EQ(Uinterface::Resolution, 1); EXPECT_EQ(Uinterface::resolution2, 7); }},
        {"size keeps its low byte", "[Fenetre]\nTaille=258\n",
         [] { EXPECT_EQ(Uinterface::Resolution, 2); EXPECT_EQ(Uinterface::resolution2, 2); }},
        {"size 0 is automatic", "[Fenetre]\nTaille=0\n", [] { EXPECT_EQ(Uinterface::Resolution, 3); }},
        {"main window left of the screen", "[Fenetre]\nTaille=1\nPosX=-5\nPosY=2000\n",
         [] { EXPECT_EQ(Fenetres.mainLeft, 0); EXPECT_EQ(Fenetres.mainTop, 0); }},
        {"main window on the edge", "[Fenetre]\nPosX=1280\nPosY=1024\n",
         [] { EXPECT_EQ(Fenetres.mainLeft, 1280); EXPECT_EQ(Fenetres.mainTop, 1024); }},
        {"chat window off screen", "[Chat]\nPosX=-5\nPosY=990\nLargeur=2000\nHauteur=1100\n",
         [] {
             // Each value is corrected on its own, against the 1280x1024 screen. The left -5 is
             // negative and the top 990 is beyond 1024 - 40 = 984, so both become 20. The sizes
             // 2000 and 1100 exceed the screen and become 1280 - 50 = 1230 and 1024 - 50 = 974.
             EXPECT_EQ(Fenetres.chat.left, 20);
             EXPECT_EQ(Fenetres.chat.top, 20);
             EXPECT_EQ(Fenetres.chat.width, 1230);
             EXPECT_EQ(Fenetres.chat.height, 974);
         }},
        {"chat window just inside", "[Chat]\nPosX=1240\nPosY=984\nLargeur=1280\nHauteur=1024\n",
         [] {
             // The limits themselves are accepted: 1240 is 1280 - 40, 984 is 1024 - 40, and a
             // window may be as large as the screen. The main window is treated differently, as
             // its row above accepts a position of 1280 by 1024.
             EXPECT_EQ(Fenetres.chat.left, 1240);
             EXPECT_EQ(Fenetres.chat.top, 984);
             EXPECT_EQ(Fenetres.chat.width, 1280);
             EXPECT_EQ(Fenetres.chat.height, 1024);
         }},
        {"live score off screen", "[LiveScore]\nPosX=1241\nPosY=-1\nLargeur=1281\n",
         [] {
             // One pixel past the limit is enough: 1241 is replaced where 1240 was kept. The top
             // has its own fallback of 460, not the 20 used for the chat and the lobby.
             EXPECT_EQ(UliveScore::DefaultLeft, 20);
             EXPECT_EQ(UliveScore::DefaultTop, 460);
             EXPECT_EQ(UliveScore::DefaultWidth, 1230);
         }},
        {"lobby off screen", "[Internet]\nPosX=-1\nPosY=5000\nLargeur=1300\nHauteur=600\n",
         [] {
             EXPECT_EQ(Fenetres.internet.left, 20);
             EXPECT_EQ(Fenetres.internet.top, 20);
             EXPECT_EQ(Fenetres.internet.width, 1230);
             // 600 fits the screen and is kept although the three other values were replaced: one
             // bad value does not reset the whole window.
             EXPECT_EQ(Fenetres.internet.height, 600);
         }},
        {"chat colour above 7", "[OptionsInternet]\nCouleurChat=9\n", [] { EXPECT_EQ(Uoptions::MaCouleurIRC, 0); }},
        {"chat colour 7 stays", "[OptionsInternet]\nCouleurChat=7\n", [] { EXPECT_EQ(Uoptions::MaCouleurIRC, 7); }},
        {"font sizes too small and too large", "[OptionsInternet]\nTaillePoliceChat=5\nTaillePoliceListe=19\n",
         [] { EXPECT_EQ(Uoptions::TaillePoliceChatIRC, 8); EXPECT_EQ(Uoptions::TaillePoliceListeTables, 8); }},
        {"font sizes at the limits", "[OptionsInternet]\nTaillePoliceChat=6\nTaillePoliceListe=18\n",
         [] { EXPECT_EQ(Uoptions::TaillePoliceChatIRC, 6); EXPECT_EQ(Uoptions::TaillePoliceListeTables, 18); }},
        {"lower-case sex", "[InformationsPersonnelles]\nSexe=f\n", [] { EXPECT_EQ(moi.sexe, 'N'); }},
        {"sex as a word", "[InformationsPersonnelles]\nSexe=Femme\n", [] { EXPECT_EQ(moi.sexe, 'F'); }},
        {"empty sex", "[InformationsPersonnelles]\nSexe=\n", [] { EXPECT_EQ(moi.sexe, 'N'); }},
        {"lobby kept open decided by OptionsInternet",
         "[Options]\nPasFermerFenetreInternet=true\n[OptionsInternet]\nPasFermerFenetre=false\n",
         [] { EXPECT_FALSE(Uoptions::PasFermerInternet); }},
        {"booleans are exactly true", "[Options]\nSensHoraire=TRUE\nAffichePhotos=\nTextures=1\n",
         [] { EXPECT_FALSE(SensHoraire); EXPECT_FALSE(Uoptions::AffichePhotos); EXPECT_FALSE(Uoptions::Textures); }},
        {"numbers that are not numbers", "[Options]\nDelaiPlis=12a\nDelaiCartes=\n[InformationsPersonnelles]\nD\xE9partement=x\n",
         [] { EXPECT_EQ(Uoptions::DelaiPli, 8); EXPECT_EQ(Uoptions::DelaiCarte, 4); EXPECT_EQ(moi.dep, 0); }},
        {"suit order with a repeated suit", "[OrdreCoul]\nCoeur=1\nPique=1\n",
         [] { EXPECT_EQ(ordrecoul, (Arr<std::uint8_t, 1, 5>{{0, 1, 2, 3, 4}})); }},
        {"suit order with no such suit", "[OrdreCoul]\nAtout=9\n",
         [] { EXPECT_EQ(ordrecoul, (Arr<std::uint8_t, 1, 5>{{0, 1, 2, 3, 4}})); }},
        {"names cut to 30 characters", "[Infos]\nPseudo=abcdefghijklmnopqrstuvwxyz0123456789\n",
         [] { EXPECT_EQ(MonPseudo, "abcdefghijklmnopqrstuvwxyz0123"); }},
        {"empty name means a first run", "[Infos]\nPseudo=\n", [] { EXPECT_EQ(MonPseudo, ""); }},
        {"engine library name from a Windows file", "[IA]\nnomIA64=velmorin64.dll\n",
         [] { EXPECT_EQ(UIADLL::nomFichierDLL, "velmorin64.so"); }},
        {"engine library name is only a file name", "[IA]\nnomIA64=..\\..\\tmp\\autre.DLL\n",
         [] { EXPECT_EQ(UIADLL::nomFichierDLL, "autre.so"); }},
        {"sound theme outside the shared folder", "[Sons]\nSkin=../../home\n",
         [] { EXPECT_EQ(Usons::RepSkinSon, "sons"); }},
        {"engine id in hexadecimal", "[IA]\nidIA64=$10\n", [] { EXPECT_EQ(UIADLL::idofficiel, 16); }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Without the reset, a row could pass thanks to a value that the row before left in the
        // globals.
        nouveauLancement();
        QFile::remove(tarot());
        ecrit(tarot(), c.ini);
        charge();
        c.verifie();
    }
}

TEST_F(PreferencesTest, StoredSizeIsWrittenBackAsStored)
{
    ecrit(tarot(), "[Fenetre]\r\nTaille=7\r\n");
    charge();
    sauvepref();
    // In memory the size in use was corrected to 1. The save has to write the stored value and not
    // the corrected one, or merely starting and leaving the program would change the user's file.
    EXPECT_EQ(TIniFile(tarot()).ReadString("Fenetre", "Taille", ""), "7");
}

TEST_F(PreferencesTest, NamesLists)
{
    struct Cas {
        const char *valeur;
        QStringList attendu;  // entries 1..n; the rest must be empty
    };
    // Empty names count as entries and keep their place: "&Bob" leaves entry 1 empty and puts Bob
    // in entry 2, and "Alice&" has two entries, not one.
    const Cas cas[] = {
        {"", {}},
        {"Alice", {"Alice"}},
        {"Alice&Bob", {"Alice", "Bob"}},
        {"Alice&", {"Alice", ""}},
        {"&Bob", {"", "Bob"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.valeur);
        Arr<Tnom, 1, 255> liste{};
        LitListe(QString::fromLatin1(c.valeur), liste);
        // The list starts at 1 and the expected QStringList at 0, hence the i - 1. Qt treats a
        // null string and an empty one as equal, so this check accepts either for the unused
        // entries.
        for (int i = 1; i <= 255; ++i)
            EXPECT_EQ(liste[i], i <= c.attendu.size() ? c.attendu[i - 1] : QString()) << i;
    }
    // Later entries keep what they held; more than 255 names are not kept.
    Arr<Tnom, 1, 255> liste{};
    // Only as many entries are written as the text has names, so a caller that reuses a list has
    // to clear it first if old names must go.
    liste[3] = "Ancien";
    LitListe("A&B", liste);
    EXPECT_EQ(liste[3], "Ancien");
    QStringList beaucoup;
    // The names are "0" to "299", and name k lands in entry k + 1. Entry 255 therefore holds
    // "254", and the last 45 names find no room.
    for (int i = 0; i < 300; ++i)
        beaucoup << QString::number(i);
    LitListe(beaucoup.join('&'), liste);
    EXPECT_EQ(liste[255], "254");

    Arr<Tnom, 1, 255> ecrite{};
    EXPECT_EQ(EcritListe(ecrite), "");
    ecrite[1] = "A";
    ecrite[3] = "C";
    // Empty entries are skipped when writing, so positions do not survive a round trip: C leaves
    // from entry 3 and LitListe() would put it back in entry 2.
    EXPECT_EQ(EcritListe(ecrite), "A&C");
}

TEST_F(PreferencesTest, LoadSaveLoadKeepsValuesAndUnknownEntries)
{
    copieFixture();
    charge();
    sauvepref();
    // This local hides the fixture's ecrit() method for the rest of the test. It has to be created
    // after the save, since it shows the file as it was read.
    const TIniFile ecrit(tarot());
    EXPECT_EQ(ecrit.ReadString("Options", "Bisous", ""), "true");  // read only, never written, kept
    EXPECT_EQ(ecrit.ReadString("Options", "CleInconnue", ""), QString::fromUtf8("gardée"));
    EXPECT_EQ(ecrit.ReadString("Differe", "Derniere", ""), "20241103");
    EXPECT_EQ(ecrit.ReadString("Skins", "Actif", ""), "false");
    EXPECT_EQ(ecrit.ReadSection("OrdreCoul").size(), 10);  // "Trèfle" not doubled by a second spelling

    // Needed before the second load: otherwise verifieFixture() would succeed on the values still
    // in memory, even if the save had lost them.
    nouveauLancement();
    charge();
    verifieFixture();
}

TEST_F(PreferencesTest, FirstRunCreatesTheFileWithTheDefaults)
{
    ASSERT_FALSE(QFile::exists(tarot()));
    // The chat replacement list is loaded after the preferences: the first run leaves it alone.
    ecrit(Umain::appdatapath + "remplace.txt", "mdr:mort de rire\r\n");
    charge();
    ASSERT_TRUE(QFile::exists(tarot()));
    EXPECT_EQ(lit(Umain::appdatapath + "remplace.txt"), "mdr:mort de rire\r\n");
    const TIniFile ini(tarot());
    EXPECT_EQ(ini.ReadString("Infos", "Pseudo", ""), "Votre_Pseudo");
    EXPECT_EQ(ini.ReadString("Options", "DelaiPlis", ""), "8");
    EXPECT_EQ(ini.ReadString("Options", "PetitesAutorisees", ""), "true");
    // The automatic size is written as 0, not as the size 3 worked out from the screen, so a later
    // run on another screen can choose again.
    EXPECT_EQ(ini.ReadString("Fenetre", "Taille", ""), "0");
    EXPECT_EQ(ini.ReadString("OrdreCoul", QString::fromUtf8("Trèfle"), ""), "3");
    EXPECT_EQ(ini.ReadString("Skins", "Chemin", ""), "skins\\theme2020.ini");
    EXPECT_FALSE(ini.ValueExists("Options", "Bisous"));
    EXPECT_FALSE(ini.ValueExists("Options", "Password"));  // only while the password is kept
    EXPECT_FALSE(ini.ValueExists("LiveScore", "PosX"));     // only while that window exists
    // The literal is cut in two because a hexadecimal escape takes as many hex digits as follow
    // it: in "\xE8fle" the f would become part of the number.
    EXPECT_TRUE(lit(tarot()).contains("Tr\xE8" "fle=3\r\n"));  // Windows-1252 on disk
}

TEST_F(PreferencesTest, SavingWritesWhatTheWindowsHold)
{
    // An empty file is enough to keep the load off the first-run path, so what is found on disk at
    // the end comes from the explicit save below.
    ecrit(tarot(), "");
    int appliques = 0;
    AppliquePref1 = [&] { ++appliques; };
    AppliquePref2 = [&] { ++appliques; };
    AppliqueProxy = [&] { ++appliques; };
    // Called by sauvepref() before it writes, so that the file gets the current places of the
    // windows and not those loaded at the start. The live score needs its open flag too, as its
    // place is otherwise left out. The four numbers are left, top, width and height.
    RecueillePref = [] {
        Fenetres.mainLeft = 77;
        Fenetres.chat = {5, 6, 300, 310};
        Fenetres.liveScoreOuvert = true;
        Fenetres.liveScore = {1, 2, 3, 4};
    };
    charge();
    // One call from each of the two preference hooks plus two for the proxy.
    EXPECT_EQ(appliques, 4);  // the proxy after each pass
    sauvepref();
    const TIniFile ini(tarot());
    EXPECT_EQ(ini.ReadString("Fenetre", "PosX", ""), "77");
    EXPECT_EQ(ini.ReadString("Chat", "Hauteur", ""), "310");
    EXPECT_EQ(ini.ReadString("LiveScore", "Largeur", ""), "3");
}

TEST_F(PreferencesTest, PasswordsNeverReachTheFile)
{
    // SauvegardePassword has to be true, or the save would leave the account password out of the
    // keyring. The clear-text passwords stand for what an existing file may hold: they must be
    // neither used nor left in place.
    ecrit(tarot(), "[Options]\r\nSauvegardePassword=true\r\nPassword=ancienEnClair\r\n"
                   "[Proxy]\r\nUser=moi\r\nPassword=proxyEnClair\r\n[Socks]\r\nUser=moi\r\n");
    charge();
    EXPECT_EQ(Uoptions::password, "");  // nothing is taken from the file
    EXPECT_EQ(Ureseau::proxy.Password, "");
    Uoptions::password = "s3cret";
    Ureseau::proxy.Password = "pr0xy";
    Ureseau::socks.Password = "s0cks";
    sauvepref();

    const QByteArray octets = lit(tarot());
    // The raw bytes are searched, so a secret would be found under whatever key it was written.
    // "EnClair" is the common end of both old passwords and covers the two at once.
    for (const char *secret : {"s3cret", "pr0xy", "s0cks", "EnClair"})
        EXPECT_FALSE(octets.contains(secret)) << secret;
    const TIniFile ini(tarot());
    for (const char *s : {"Options", "Proxy", "Socks"}) {
        EXPECT_TRUE(ini.ValueExists(s, "Password")) << s;
        // The default "x" tells a missing key from an empty one: the key has to stay in the file,
        // with nothing in it.
        EXPECT_EQ(ini.ReadString(s, "Password", "x"), "") << s;
    }
    EXPECT_EQ(Ucoffre::EnMemoire(Ucoffre::CleCompte), "s3cret");
    EXPECT_EQ(Ucoffre::EnMemoire(Ucoffre::CleProxy), "pr0xy");
    EXPECT_EQ(Ucoffre::EnMemoire(Ucoffre::CleSocks), "s0cks");

    nouveauLancement();
    int proxyAppliques = 0;
    // Set before the load so that no call is missed. The expected 4 is two passes plus the proxy
    // and SOCKS passwords; the account password does not concern the proxy and adds nothing.
    AppliqueProxy = [&] { ++proxyAppliques; };
    charge();
    EXPECT_EQ(Uoptions::password, "s3cret");
    EXPECT_EQ(Ureseau::proxy.Password, "pr0xy");
    EXPECT_EQ(Ureseau::socks.Password, "s0cks");
    EXPECT_EQ(proxyAppliques, 4);  // once by each pass, once per password that arrived
}

TEST_F(PreferencesTest, AccountPasswordStaysWhenSavingItIsOff)
{
    ecrit(tarot(), "[Options]\r\nSauvegardePassword=true\r\n");
    charge();
    Uoptions::password = "s3cret";
    sauvepref();
    // With the option off, a save neither stores the new password nor erases the old one. "autre"
    // is therefore lost at the next run and "s3cret" comes back, although SauvPass itself is read
    // as false.
    Uoptions::SauvPass = false;
    Uoptions::password = "autre";
    sauvepref();
    EXPECT_EQ(Ucoffre::EnMemoire(Ucoffre::CleCompte), "s3cret");
    nouveauLancement();
    charge();
    EXPECT_FALSE(Uoptions::SauvPass);
    EXPECT_EQ(Uoptions::password, "s3cret");
}

TEST_F(PreferencesTest, WithoutKeyringPasswordsAreNotKept)
{
    // Turning off the in-memory store sends the code to the real keyring, which is reached over
    // the D-Bus session bus. Clearing the address is not enough, as the bus is also looked for
    // under XDG_RUNTIME_DIR, so that one points to a folder without a bus.
    Ucoffre::UtiliseMemoire(false);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", dir.filePath("pas-de-bus").toLocal8Bit());
    ecrit(tarot(), "[Options]\r\nSauvegardePassword=true\r\n");
    charge();
    Uoptions::password = "s3cret";
    sauvepref();
    EXPECT_FALSE(lit(tarot()).contains("s3cret"));
    nouveauLancement();
    charge();
    EXPECT_EQ(Uoptions::password, "");
    // Environment variables belong to the whole process, so the former value has to be put back
    // for the tests that follow.
    qputenv("XDG_RUNTIME_DIR", runtime);
}

// A damaged file gives the defaults and goes aside, never overwritten: a second one goes beside
// the first. Between the two passes (the main window not up yet) nothing is moved or written.
TEST_F(PreferencesTest, DamagedFileGivesDefaultsAndIsKept)
{
    // The first part is perfectly readable and would give a delay of 20. Expecting 8 below shows
    // that nothing is taken from a damaged file, not even its good lines. The zeros need the
    // size-and-fill constructor, since a C string would stop at the first one.
    const QByteArray abime = QByteArray("[Options]\r\nDelaiPlis=20\r\n") + QByteArray(64, '\0');
    ecrit(tarot(), abime);
    chargepref1();
    EXPECT_EQ(etatPref(), EtatPref::Endommage);
    EXPECT_EQ(Uoptions::DelaiPli, 8);
    // A save at this moment must do nothing: the damaged file is still in place and would be
    // overwritten with the defaults before its copy exists.
    sauvepref();
    EXPECT_EQ(lit(tarot()), abime);
    EXPECT_TRUE(Uboites::historique().empty());
    chargepref2();
    EXPECT_EQ(lit(tarot() + ".bak"), abime);
    // An ASSERT, because the next line reads element 0 and must not run on an empty history.
    ASSERT_EQ(Uboites::historique().size(), 1u);
    EXPECT_TRUE(Uboites::historique()[0].texte.contains(tarot() + ".bak"));
    // Once the damaged file is out of the way, saving works again and creates a new file under the
    // usual name.
    Uoptions::DelaiPli = 30;
    sauvepref();
    EXPECT_TRUE(lit(tarot()).contains("DelaiPlis=30"));

    const QByteArray second = QByteArray(10, '\0');
    ecrit(tarot(), second);
    nouveauLancement();
    charge();
    EXPECT_EQ(lit(tarot() + ".bak"), abime);
    EXPECT_EQ(lit(tarot() + ".bak1"), second);
}

TEST_F(PreferencesTest, NothingIsSavedBeforeALoad)
{
    // At this point the globals hold only their initial values; writing them could replace a
    // user's real settings with defaults.
    sauvepref();
    EXPECT_FALSE(QFile::exists(tarot()));
}

TEST_F(PreferencesTest, TableColourFromTheRegistry)
{
    const QString utilisateur = Uregistre::FichierUtilisateur();
    const QString machine = Uregistre::FichierMachine();
    EXPECT_EQ(utilisateur, dir.filePath("config") + "/Velmorin/registre.ini");
    EXPECT_EQ(machine, dir.filePath("etc") + "/Velmorin/registre.ini");

    struct Cas {
        const char *nom;
        QByteArray user;     // empty: no file
        QByteArray machine;
        std::int32_t attendu;
    };
    // The user's file is asked first, and it is the presence of the key that decides: if the key
    // is there without a colour, the default is used and the machine's 255 is not looked up. Key
    // and value names match whatever their case, as the "user first" row shows.
    const Cas cas[] = {
        {"nothing anywhere", "", "", CouleurTableDefaut},
        {"machine only", "", "[Software\\Velmorin]\ncouleur=255\n", 255},
        {"user first", "[software\\velmorin]\nCouleur=65280\n", "[Software\\Velmorin]\ncouleur=255\n", 65280},
        {"user key without the value", "[Software\\Velmorin]\npath=/x/\n", "[Software\\Velmorin]\ncouleur=255\n",
         CouleurTableDefaut},
        {"not a number", "[Software\\Velmorin]\ncouleur=vert\n", "", CouleurTableDefaut},
        {"other key only", "[Software\\Autre]\ncouleur=1\n", "", CouleurTableDefaut},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(utilisateur);
        QFile::remove(machine);
        // An empty string in the table means that the file does not exist, which is why it is
        // skipped and not written as an empty file.
        if (!c.user.isEmpty())
            ecrit(utilisateur, c.user);
        if (!c.machine.isEmpty())
            ecrit(machine, c.machine);
        nouveauLancement();
        QFile::remove(tarot());
        ecrit(tarot(), "");
        // The first pass is enough, as the colour is already set when it ends.
        chargepref1();
        EXPECT_EQ(Fenetres.couleur, c.attendu);
    }
}

TEST_F(PreferencesTest, SavingWritesOnlyTheUserKey)
{
    const QByteArray machine = "[Software\\Velmorin]\r\ncouleur=255\r\n";
    ecrit(Uregistre::FichierMachine(), machine);
    ecrit(tarot(), "");
    charge();
    EXPECT_EQ(Fenetres.couleur, 255);
    Fenetres.couleur = 4096;
    sauvepref();
    const TIniFile user(Uregistre::FichierUtilisateur());
    // The colour was read from the machine's file, but a change goes to the user's, where it takes
    // precedence from then on. The machine's file has to stay the same to the byte, which the last
    // check compares.
    EXPECT_EQ(user.ReadString("Software\\Velmorin", "couleur", ""), "4096");
    EXPECT_EQ(user.ReadString("Software\\Velmorin", "path", ""), Umain::pgpath);
    EXPECT_EQ(lit(Uregistre::FichierMachine()), machine);
}

TEST(TableColour, PlatformValuesAndQtColours)
{
    EXPECT_EQ(VersQColor(CouleurTableDefaut), QColor(0, 170, 0));
    // Split into bytes, 0x00FF8040 is blue FF, green 80 and red 40, the reverse of the order
    // QColor takes.
    EXPECT_EQ(VersQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));  // blue in the high byte
    EXPECT_EQ(DeQColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
    // With FF in the high byte the number is not split into components but stands for an entry of
    // the current palette, so the result follows the desktop's colours. The cast is needed because
    // the value does not fit a positive 32-bit integer.
    EXPECT_EQ(VersQColor(std::int32_t(0xFF000005)), QGuiApplication::palette().color(QPalette::Window));
}

TEST_F(PreferencesTest, ThemeTexturesAreReadWhenTexturesAreOn)
{
    // The sections are read in order until one has no image: Fond3 is empty, so the count stops at
    // 2 and Fond4 is ignored although it names a file.
    ecrit(Umain::pgdatapath + "skins/hiver.ini",
          "[Infos]\nchemin=skins\\hiver\\\n"
          "[Fond1]\nimage=fond.bmp\nx2=800\ny2_align=bas\nfill=true\nafficher=1\n"
          "[Fond2]\nimage=logo.bmp\nx1=10\ntransparent=true\n"
          "[Fond3]\nimage=\n"
          "[Fond4]\nimage=ignore.bmp\n");
    ecrit(tarot(), "[Skins]\nChemin=skins\\hiver.ini\n");
    charge();
    ASSERT_EQ(NbSkins, 2);
    EXPECT_EQ(Chemin_Skin, "skins\\hiver\\");
    const Ttextureinfo &a = Skin_Textures_Infos[1];
    // The theme's folder is joined to the shared folder and its backslashes become slashes, while
    // Chemin_Skin keeps the text as stored.
    EXPECT_EQ(a.image, Umain::pgdatapath + "skins/hiver/fond.bmp");
    EXPECT_EQ(a.x2, 800);
    EXPECT_EQ(a.x1align, "gauche");
    EXPECT_EQ(a.y1align, "haut");
    EXPECT_EQ(a.y2align, "bas");
    EXPECT_TRUE(a.fill);
    EXPECT_EQ(a.afficher, 1);
    EXPECT_FALSE(a.transparent);
    EXPECT_EQ(Skin_Textures_Infos[2].x1, 10);
    EXPECT_TRUE(Skin_Textures_Infos[2].transparent);

    // No textures when they are off, or when the theme would lie outside the shared folder.
    for (const char *ini : {"[Options]\nTextures=false\n[Skins]\nChemin=skins\\hiver.ini\n",
                            "[Skins]\nChemin=..\\..\\hiver.ini\n"}) {
        // The reset matters here: the first load left two textures, and a count of 0 has to come
        // from this load refusing or skipping the theme.
        nouveauLancement();
        QFile::remove(tarot());
        ecrit(tarot(), ini);
        charge();
        EXPECT_EQ(NbSkins, 0) << ini;
    }
}

} // namespace

namespace {

// Files the preferences wrote before their keys became one table, kept as they were: the first
// run's file of defaults, and the full fixture's values written to a new file (the live-score
// window open, so that its place is written too). Read and saved again, in place or to a new
// file, each comes back byte for byte: same keys, same values, same order.
class PreferencesAnciennes : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        m_md5 = UIADLL::md5parDefaut;
        // The first run writes the built engine's digest; the fixture holds a fixed one.
        UIADLL::md5parDefaut = QStringLiteral("00112233445566778899aabbccddeeff");
        // Changed along with the default, so that no value from the built engine remains to be
        // written into a file that is compared byte for byte.
        UIADLL::md5officiel = UIADLL::md5parDefaut;
    }
    void TearDown() override
    {
        // The default digest is a global that other tests use as well, so the real one is put
        // back, and before the base class does its own cleaning up.
        UIADLL::md5parDefaut = m_md5;
        PreferencesTest::TearDown();
    }
    // Has to be called after the load and just before the save. The numbers must match those in
    // tarot_reecrit.ini, as the comparison covers them too.
    static void ouvreLiveScore()
    {
        Fenetres.liveScoreOuvert = true;
        Fenetres.liveScore = {11, 22, 333, 444};
    }
    static QByteArray ancien(const char *nom)
    {
        // The folder macro is joined to the text by the compiler, so it has to be defined as a
        // string literal. A file that cannot be opened gives an empty array, which the test checks
        // before using it.
        QFile f(QStringLiteral(VELMORIN_TEST_SOURCE_DIR "/app/fixtures/") + QLatin1String(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString m_md5;
};

TEST_F(PreferencesAnciennes, LesFichiersSontReecritsALOctetPres)
{
    // There is no file yet, so this load is a first run and writes the defaults itself.
    charge();
    EXPECT_EQ(lit(tarot()), ancien("tarot_defauts.ini")) << "premier lancement";
    for (const char *nom : {"tarot_defauts.ini", "tarot_reecrit.ini"}) {
        const QByteArray octets = ancien(nom);
        ASSERT_FALSE(octets.isEmpty()) << nom;
        // Each file is saved twice. In place, existing entries are updated, which could hide a key
        // that is never written or written in the wrong order. With the file removed after the
        // load, the save has to produce all keys and their order from memory alone.
        for (const bool nouveau : {false, true}) {
            SCOPED_TRACE(testing::Message() << nom << (nouveau ? ", nouveau fichier" : ", sur place"));
            nouveauLancement();
            QFile::remove(tarot());
            ecrit(tarot(), octets);
            charge();
            if (nouveau)
                QFile::remove(tarot());
            // Only this file holds the place of the live-score window. Opening the window for the
            // defaults as well would add keys that their file does not have.
            if (QByteArray(nom) == "tarot_reecrit.ini")
                ouvreLiveScore();
            sauvepref();
            EXPECT_EQ(lit(tarot()), octets);
        }
    }
}

} // namespace
