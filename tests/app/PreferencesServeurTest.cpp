// The preferences kept on the server, against the stand-in game server: the upload of tarot.ini
// (what travels and what stays home), the form client's replies, and the restore typed as a
// hidden code, which writes the keys sent back and restarts without the closing program
// writing its own preferences over them.
#include "ProgrammeEssai.h"
#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/Umain.h"
#include "app/UmainPreferences.h"
#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "base/UmainModele.h"
#include "base/Uweb.h"
#include "game/Uoptions.h"
#include "lobby/Upreferencessurweb.h"
#include "net/Ureseau.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Latin-1 bytes, as the file holds them. Infos, Options and Tables hold keys that must travel; the
// other four sections must not. The two Options names containing "Password" must stay home too,
// and the blanks around the Commentaire value are there to be trimmed.
const QByteArray Prefs = "[Infos]\r\nPseudo=Zo\xE9\r\n"
                         "[Options]\r\nSon=false\r\nPassword=\r\nSauvegardePassword=true\r\nCommentaire= \xE9t\xE9 \r\n"
                         "[Proxy]\r\nAd=proxy.example\r\nPassword=secret\r\n[Socks]\r\nAd=socks.example\r\n"
                         "[InformationsPersonnelles]\r\nNom=Dupont\r\n[Differe]\r\nnumero=3\r\n"
                         "[Tables]\r\nMessageriesAutorisees=true\r\n";

// Only the folders: the screen and the keyring stay as they are.
class PreferencesServeur : public ProgrammeEssai {
protected:
    // Read through the captured this each time a question box comes up, so a test may change it
    // after repond() has installed the responder. Other kinds of box get Ok.
    Uboites::Bouton reponse = Uboites::Bouton::Oui;

    void SetUp() override
    {
        ResetModele();
        installeDossiers();
        Umain::FixeDossiers();
        repond();
    }
    void repond()
    {
        // Also empties the box history, which lets a test looping over cases count the boxes of
        // one case alone.
        Uboites::reset();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            return b.genre == Uboites::Genre::Question ? reponse : Uboites::Bouton::Ok;
        });
    }
    void TearDown() override
    {
        ResetModele();
        retablitDossiers();
    }

    QString prefs() const { return dir.filePath("user") + QStringLiteral("/tarot.ini"); }
    // Replaces the whole file with the raw bytes given. Without a valid date no date_sauvegarde is
    // added, which is the state of a player never checked before.
    void ecrit(const QByteArray &contenu, const QDate &tampon = {})
    {
        QFile f(prefs());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
        // Closed before TIniFile opens the same path, so that the buffered bytes are on disk when
        // it reads them.
        f.close();
        if (tampon.isValid()) {
            TIniFile ini(prefs());
            ini.WriteString(QStringLiteral("infos"), QStringLiteral("date_sauvegarde"), tampon.toString("dd/MM/yyyy"));
            ASSERT_TRUE(ini.UpdateFile());
        }
    }
    // Opens the file afresh on each call, so it sees what is on disk now; "<absent>" tells a
    // missing key from one that is there but empty.
    QString lit(const char *section, const char *cle) const
    {
        return TIniFile(prefs()).ReadString(QLatin1String(section), QLatin1String(cle), QStringLiteral("<absent>"));
    }
    // Sets the login state directly, with no exchange with the server. A window that loads the
    // preferences sets MonPseudo too, so call this after showing one.
    void connecte()
    {
        Ureseau::DejaAuthentifie = true;
        Uextensions::MonPseudo = QStringLiteral("Zoé");
        Uoptions::password = QStringLiteral("mot de passe");
    }
    // Splits a form body at each "&", then at the first "=". Values stay percent-encoded so that
    // tests can check the encoding itself; a repeated name keeps its last value.
    static QMap<QByteArray, QByteArray> champs(const QByteArray &corps)
    {
        QMap<QByteArray, QByteArray> m;
        for (const QByteArray &c : corps.split('&')) {
            const qsizetype e = c.indexOf('=');
            m.insert(c.left(e), c.mid(e + 1));
        }
        return m;
    }
    static QStringList textes()
    {
        QStringList t;
        for (const Uboites::Boite &b : Uboites::historique())
            t << b.titre + QStringLiteral(": ") + b.texte;
        return t;
    }
};

TEST_F(PreferencesServeur, TheUploadCarriesTheSharedKeysAndNoSecret)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("POST /amignorac.php 200 corps=<p>\\x95 ok</p>"));
    // A check stamped ten days ago makes a new one due, whereas a stamp of today, left by the
    // first call below, stops the second.
    ecrit(Prefs, QDate::currentDate().addDays(-10));
    connecte();
    Upreferencessurweb::amignoraccheck = true;
    Upreferencessurweb::TarotIniSave();
    ASSERT_TRUE(s.attend(1));
    ASSERT_EQ(s.requetes().size(), 1);
    const RequeteRecue &r = s.requetes()[0];
    EXPECT_EQ(r.methode, "POST");
    EXPECT_EQ(r.cible, "/amignorac.php");
    const QMap<QByteArray, QByteArray> c = champs(r.corps);
    // The name is encoded twice, the top-level digest upper-case, "é" as %E9, outer blanks gone.
    EXPECT_EQ(c.value("pseudo"), "Zo%25E9");
    EXPECT_EQ(c.value("Password"), Uextensions::hashpass(QStringLiteral("mot de passe")));
    // A key taken from the file is encoded once: "é" gives %E9. In the pseudo field above, the "%"
    // of that is encoded again, giving %25E9.
    EXPECT_EQ(c.value("Infos.Pseudo"), "Zo%E9");
    EXPECT_EQ(c.value("Options.Son"), "false");
    EXPECT_EQ(c.value("Options.Commentaire"), "%E9t%E9");
    EXPECT_EQ(c.value("Tables.MessageriesAutorisees"), "true");
    for (const QByteArray &nom : c.keys()) {
        SCOPED_TRACE(nom.constData());
        for (const char *cache : {"Proxy.", "Socks.", "InformationsPersonnelles.", "Differe."})
            EXPECT_FALSE(nom.startsWith(cache));
        // Only the bare Password field, the digest, may have "pass" in its name. Options.Password
        // and Options.SauvegardePassword would both fail here.
        EXPECT_TRUE(nom == "Password" || !nom.toLower().contains("pass"));
    }
    // Looks at the whole body, so a private value sent under an unexpected name is caught as well.
    EXPECT_FALSE(r.corps.contains("secret"));
    EXPECT_FALSE(r.corps.contains("Dupont"));
    EXPECT_EQ(textes(), QStringList());
    EXPECT_EQ(lit("infos", "date_sauvegarde"), QDate::currentDate().toString("dd/MM/yyyy"));

    // Unchanged since this check: nothing goes.
    Upreferencessurweb::TarotIniSave();
    EXPECT_FALSE(s.attend(2, 300));
}

TEST_F(PreferencesServeur, OnlyALoggedInPlayerWhoAgreedUploads)
{
    struct Cas {
        const char *nom;
        bool connecte;
        bool accord;          // the option as loaded
        bool tampon;          // a previous check is stamped
        Uboites::Bouton reponse;
        int questions, envois;
    };
    const Cas cas[] = {
        {"first check, Yes", true, false, false, Uboites::Bouton::Oui, 1, 1},
        {"first check, No", true, false, false, Uboites::Bouton::Non, 1, 0},
        {"option off", true, false, true, Uboites::Bouton::Oui, 0, 0},
        {"not logged in", false, true, true, Uboites::Bouton::Oui, 0, 0},
    };
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("POST /amignorac.php 200 corps=\\x95 ok"));
    // Running total, since one server receives the requests of all the cases: 1 after the first
    // case, and still 1 after each of the other three.
    int envois = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        repond();
        ecrit(Prefs, c.tampon ? QDate::currentDate().addDays(-10) : QDate());
        // connecte() only ever sets the flag, so it is cleared here or the last case would inherit
        // the login of the one before.
        Ureseau::DejaAuthentifie = false;
        if (c.connecte)
            connecte();
        Upreferencessurweb::amignoraccheck = c.accord;
        reponse = c.reponse;
        Upreferencessurweb::TarotIniSave();
        envois += c.envois;
        EXPECT_EQ(Uboites::historique().size(), std::size_t(c.questions));
        // Waits 300 ms for one request too many; running out of time is the expected outcome.
        EXPECT_FALSE(s.attend(envois + 1, 300));
        EXPECT_EQ(s.requetes().size(), envois);
        // Today's date is stamped in all four cases, even when the player refuses, has the option
        // off or is not logged in.
        EXPECT_EQ(lit("infos", "date_sauvegarde"), QDate::currentDate().toString("dd/MM/yyyy"));
    }
}

// The form client's result or error; a failure names what failed and the address actually asked
// (the detour's, as VELMORIN_WEB sets it, "%1" below): a 404 is a page the server did not find,
// not a server that could not be found.
TEST_F(PreferencesServeur, TheFormClientTellsSuccessFromTheServersText)
{
    struct Cas {
        const char *regle;
        const char *erreur;
        const char *resultat;
    };
    // Text around the B7 A4 B7 marks is dropped, so only "vu" is left of the second reply. A reply
    // without the 95 byte comes back as both error and result. In the last case the 4 bytes sent
    // plus the 2000 cut make the 2004 announced.
    const Cas cas[] = {
        {"200 corps=<p>\\x95 ok</p>", "", "ok"},
        {"200 corps=avant\\xB7\\xA4\\xB7\\x95 vu\\xB7\\xA4\\xB7apr\\xE8s", "", "vu"},
        {"200 corps=Erreur", "Erreur", "Erreur"},
        {"200 corps=", "Aucune donnée réceptionnée.\r%1", ""},
        {"500 corps=x", "Requête refusée par le serveur (erreur HTTP 500) :\r%1", ""},
        {"404 corps=<html>Not Found</html>", "Page introuvable sur le serveur (erreur HTTP 404) :\r%1", ""},
        {"200 coupe=2000 corps=\\x95 ok", "Réponse du serveur coupée (4 octets reçus sur 2004) : %1", ""},
    };
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    const QString adresse = s.base() + "amignorac.php";
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.regle);
        // Clears the previous case's rule, so that the one added next is the one that answers.
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond(QByteArray("POST /amignorac.php ") + c.regle));
        Upreferencessurweb::THttpPost p;
        p.URL = Uweb::ScriptJeu("amignorac");
        p.AddPost(QStringLiteral(" a "), QStringLiteral("1"));
        // A name that is blank once trimmed is not sent: the last body below is just "a=1".
        p.AddPost(QStringLiteral("  "), QStringLiteral("ignoré"));
        p.PostEtAttend();
        EXPECT_TRUE(p.Completed);
        const QString erreur = QString::fromUtf8(c.erreur);
        EXPECT_EQ(p.StringError, erreur.contains(QStringLiteral("%1")) ? erreur.arg(adresse) : erreur);
        EXPECT_EQ(p.StringResult, QString::fromUtf8(c.resultat));
    }
    EXPECT_EQ(s.requetes().last().corps, "a=1");
    // Code points under 256 give two hex digits, larger ones all four: the blank is %20, "é" is
    // %E9 and "€" (U+20AC) is %20AC, so the last %20 is not a blank.
    EXPECT_EQ(Upreferencessurweb::UrlEncode(QStringLiteral("a é€")), QStringLiteral("a%20%E9%20AC"));
    // A br tag in either case, with or without its slash, becomes a line break. A lone ">" is kept
    // and an unclosed tag at the end is dropped.
    EXPECT_EQ(Upreferencessurweb::StripHtmlTags(QStringLiteral("<b>un</b><br />deux<BR>trois > <i")),
              QStringLiteral("un\r\ndeux\r\ntrois > "));
}

// "VRUDO" typed on the main window: the keys sent back are written (only the game's own
// sections, no password) and the program restarts; the closing window writes nothing over them.
TEST_F(PreferencesServeur, ARestoreWritesTheKeysAndRestartsWithoutTheOldInstanceOverwritingThem)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    // The leading "o" announces a saved copy; the pairs follow as Section_Key, each closed by ";".
    // Only the first two may be written: the others are a foreign section, a password, a value
    // with a carriage return and a last pair lacking its ";".
    ASSERT_TRUE(s.repond("GET /recupini.php 200 corps=o\"Options_Son\"=\"true\";\"Infos_Pseudo\"=\"Zo\\xE9\";"
                         "\"Proxy_Ad\"=\"evil.example\";\"Options_Password\"=\"x\";\"Options_Bad\"=\"a\\rb\";"
                         "\"Options_Dernier\"=\"sans suite\""));
    // The old stamp, with the agreement given below, makes an upload due, so the closing window
    // would have something to send if it were not held back.
    ecrit("[Infos]\r\nPseudo=Ancien\r\n[Options]\r\nSon=false\r\n[Proxy]\r\nAd=proxy.example\r\n",
          QDate::currentDate().addDays(-10));
    int relances = 0;
    auto *m = new Umain::Tmain;
    m->show();
    // Counts restarts in place of launching the program again.
    Umain::Relance = [&relances] { ++relances; };
    ASSERT_EQ(Uextensions::MonPseudo, QStringLiteral("Ancien"));
    connecte();
    Upreferencessurweb::amignoraccheck = true;
    // The leading "x" shows that the code is recognised after other typing, and the small letters
    // that case does not matter.
    for (QChar c : QStringLiteral("xvrudo")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // Looked up again for each letter, as the focus may move between two keys; the window
        // itself receives the key when nothing has the focus.
        QWidget *cible = QApplication::focusWidget() ? QApplication::focusWidget() : m;
        QCoreApplication::sendEvent(cible, &k);
    }
    ASSERT_TRUE(attendQue([&] { return relances > 0; }));
    EXPECT_EQ(relances, 1);
    // The start-up's own requests (server settings, engine version) aside, the restore is the only one.
    const auto services = [&s] {
        // Rebuilt on each call, so the check after the wait counts requests that came in
        // meanwhile.
        QList<RequeteRecue> l;
        for (const RequeteRecue &r : s.requetes())
            if (r.chemin() != "/jeucfg.php" && r.chemin() != "/IAZQ.php")
                l << r;
        return l;
    };
    ASSERT_EQ(services().size(), 1);
    EXPECT_EQ(services()[0].chemin(), "/recupini.php");
    EXPECT_EQ(services()[0].requete(), "pseudo=Zo%E9&&hashpass=" + Uextensions::hashpass(QStringLiteral("mot de passe")));
    EXPECT_EQ(textes(), QStringList({QStringLiteral("EN ETES VOUS SUR ?: Vous souhaitez récupérer les données "
                                                    "préalablement sauvegardées.\n\rCela va effacer vos préférences "
                                                    "actuelles. Continuer ?"),
                                     QStringLiteral("rechargement des préférences: Tentative de restauration des "
                                                    "données terminée")}));
    EXPECT_TRUE(Umain::Redemarrage);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(lit("Options", "Son"), "true");
    EXPECT_EQ(lit("Infos", "Pseudo"), QStringLiteral("Zoé"));
    EXPECT_EQ(lit("Proxy", "Ad"), "proxy.example");
    EXPECT_EQ(lit("Options", "Password"), "<absent>");
    EXPECT_EQ(lit("Options", "Bad"), "<absent>");
    EXPECT_EQ(lit("Options", "Dernier"), "<absent>");
    // The closing window neither uploaded nor saved.
    laisseTourner(300);
    EXPECT_EQ(services().size(), 1);
    // Destroyed before the last reading, so that anything written during destruction would show in
    // the file.
    delete m;
    EXPECT_EQ(lit("Infos", "Pseudo"), QStringLiteral("Zoé"));
}

TEST_F(PreferencesServeur, NoSavedCopyChangesNothing)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ecrit("[Options]\r\nSon=false\r\n");
    int relances = 0;
    Umain::Relance = [&relances] { ++relances; };
    // The first letter alone decides: "f" is reported as an absent pseudo and "i" as nothing
    // found, although a well-formed pair follows in both replies.
    for (const char *code : {"f", "i"}) {
        SCOPED_TRACE(code);
        repond();
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond(QByteArray("GET /recupini.php 200 corps=") + code + "\"Options_Son\"=\"true\";\""));
        // Requests add up over the two passes, so the wait is for one more than were there before
        // the call.
        const qsizetype n = s.requetes().size();
        Umain::recuperation_ini();
        ASSERT_TRUE(s.attend(n + 1));
        // Box 0 is the question, answered Yes, and box 1 the refusal read below.
        ASSERT_TRUE(attendQue([] { return Uboites::historique().size() >= 2; }));
        EXPECT_EQ(Uboites::historique()[1].texte, QStringLiteral("Désolé, il n'y a pas de sauvegarde."));
        EXPECT_EQ(Uboites::historique()[1].titre, QString::fromUtf8(*code == 'f' ? "Pseudo absent !" : "Rien trouvé !"));
    }
    EXPECT_EQ(lit("Options", "Son"), "false");
    EXPECT_EQ(relances, 0);
    EXPECT_FALSE(Umain::Redemarrage);
}

} // namespace
