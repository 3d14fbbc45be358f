// The Options dialog against a player's preferences file: each page shows the file's values, OK
// writes them back (other keys and unknown entries kept), Annuler stores nothing but the actions
// that act at once, and only some changes ask to restart.
#include "PreferencesEssai.h"
#include "app/ResetModele.h"
#include "app/Ucoffre.h"
#include "app/UextensionsPref.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/UoptionsFenetre.h"
#include "app/Usons.h"
#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "lobby/Udiffere.h"
#include "lobby/UinternetFenetre.h"
#include "net/Ureseau.h"
#include "net/Uvotretable.h"
#include "players/Ufftia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using Uoptions::Toptions;

// Each test runs on a real dialog and the program's global preference variables. SetUp() fills a
// temporary folder, replaces the hooks that would reach outside the test, loads the preferences
// and only then builds the dialog. A test changes widgets through d, clicks Bok or Bannul, and
// compares either the globals or the file at tarot() with what it expects. Message boxes never
// wait for a person: the responder records them in boites and answers from reponse.
class Options : public PreferencesEssai {
protected:
    // Boxes in the order they were shown. Tests clear it by hand when they need to count from a
    // given point.
    std::vector<Uboites::Boite> boites;
    // Used only for boxes with more than one button. Non is the starting value, so a restart
    // question is declined unless a test sets Oui.
    Uboites::Bouton reponse = Uboites::Bouton::Non;
    // Counts calls of the replaced restart hook; nothing is really restarted.
    int redemarrages = 0;
    // Owned by the fixture. It stays null until the last line of SetUp(), so TearDown() can delete
    // it even when SetUp() stopped early.
    Toptions *d = nullptr;

    void SetUp() override
    {
        PreferencesEssai::SetUp();
        // The lambda holds this and reads reponse at the moment a box appears, so a test may
        // change the answer after SetUp(). A box with a single button gets its own default.
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites.push_back(b);
            return b.boutons.size() > 1 ? reponse : b.parDefaut;
        });
        Uoptions::Redemarre = [this] { ++redemarrages; };
        // With no engine available the IAexterne choice is disabled. Tests that need it put their
        // own function here before show(), which is when the result is taken into the widgets.
        Uoptions::TesteMoteur = [] { return false; };
        Uoptions::AdressesImposees = QStringList{"192.168.1.20", "10.0.0.7"};
        Uoptions::Navigateur = [](const QString &) {};
        // Two table themes, two sound themes.
        ecrit("share/skins/automne.ini", "[Infos]\r\nnom=Automne\r\n");
        // The byte E8 is "è" in Latin-1, so this file is deliberately not UTF-8; the name has to
        // be decoded from a single-byte encoding.
        ecrit("share/skins/theme2020.ini", "[Infos]\r\nnom=Th\xe8me 2020\r\n");
        ecrit("share/sons/classique.ini", "[Infos]\r\nnom=Classique\r\nChemin=sons\\classique\r\n");
        // The second "e" is written \x65 because a hex escape takes as many hex digits as follow:
        // "\xe9e" would be read as one oversized character.
        ecrit("share/sons/feutre.ini", "[Infos]\r\nnom=Feutr\xe9\x65\r\nChemin=sons\\feutre\r\n");
        // A fatal assertion inside a helper returns only from that helper. This wrapper makes
        // SetUp() stop too, and googletest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(copieFixture());
        Uextensions::chargepref1();
        Uextensions::chargepref2();
        // The theme files are on disk and the preferences loaded before the list is built, and the
        // dialog comes after both.
        Usons::initListeSkinSon();
        d = new Toptions;
    }

    void TearDown() override
    {
        delete d;
        // The responder captured this, so it is removed before the fixture object goes away.
        Uboites::setRepondeur(nullptr);
        PreferencesEssai::TearDown();
    }

    // Writes the bytes unchanged, so the caller decides encoding and line endings. The path is
    // relative to the temporary folder and missing folders are created. It has to return void,
    // since ASSERT_TRUE leaves the function with a bare return.
    void ecrit(const char *relatif, const QByteArray &octets) const
    {
        const QString chemin = dir.filePath(QString::fromLatin1(relatif));
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // Gives the raw bytes, so that comparing two results also catches a change in key order,
    // spacing or line endings.
    QByteArray lit() const
    {
        QFile f(tarot());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens the file anew at each call, so it can be used before and after OK. The "<absent>"
    // default tells a missing key from one with an empty value.
    static QString valeur(const QString &section, const QString &cle, const QString &fichier)
    {
        return TIniFile(fichier).ReadString(section, cle, QStringLiteral("<absent>"));
    }
    // Every key of the original file, as (section, key).
    static std::vector<std::pair<QString, QString>> cles(const QString &fichier)
    {
        std::vector<std::pair<QString, QString>> r;
        const TIniFile ini(fichier);
        for (const QString &s : ini.ReadSections())
            for (const QString &k : ini.ReadSection(s))
                r.emplace_back(s, k);
        return r;
    }
    // Counts the restart questions by the start of their text, adding each true as 1. Other boxes
    // may therefore be in boites without disturbing the count, which runs from the last clear().
    int questions() const
    {
        int n = 0;
        for (const auto &b : boites)
            n += b.texte.startsWith(QStringLiteral("Le changement de skin"));
        return n;
    }
};

TEST_F(Options, EachPageShowsThePreferences)
{
    d->show();
    // Généralités
    EXPECT_EQ(d->pseudo->text(), QString::fromUtf8("Jérôme_du_Nord"));
    EXPECT_TRUE(d->pseudo->isEnabled());
    EXPECT_TRUE(d->sauvelesscores->isChecked());
    EXPECT_FALSE(d->petites->isChecked());
    EXPECT_TRUE(d->miseres->isChecked());
    EXPECT_TRUE(d->IAfft->isChecked());
    // Follows from TesteMoteur returning false in SetUp(), not from the preferences file.
    EXPECT_FALSE(d->IAexterne->isEnabled());
    EXPECT_TRUE(d->montante->isEnabled() && d->montante->isChecked());
    EXPECT_EQ(d->NomsBots2->text(), QString::fromUtf8("Amélie"));
    EXPECT_EQ(d->NomsBots5->text(), "Dorian");
    // Interface
    EXPECT_TRUE(d->ContratClick->isChecked() && d->CartClick->isChecked() && d->PliClick->isChecked());
    EXPECT_EQ(d->Edelaicontrats->text(), "15");
    EXPECT_EQ(d->Edelaicartes->text(), "3");
    EXPECT_EQ(d->Edelaiplis->text(), "12");
    EXPECT_EQ(d->UpDown1->value(), 12);
    QStringList suits;
    for (int i = 0; i < d->ListBox1->count(); ++i)
        suits << d->ListBox1->item(i)->text();
    // Row r of the list shows the suit whose number is in ordrecoul[r + 1], as that array starts
    // at 1. The order loaded here is 4, 0, 3, 1, 2.
    EXPECT_EQ(suits, (QStringList{Uextensions::Scouleur[4], Uextensions::Scouleur[0], Uextensions::Scouleur[3],
                                  Uextensions::Scouleur[1], Uextensions::Scouleur[2]}));
    EXPECT_TRUE(d->ligne->isChecked());
    EXPECT_TRUE(d->Horaire->isChecked());
    EXPECT_FALSE(d->personne->isChecked());
    EXPECT_TRUE(d->autoplay->isChecked());
    EXPECT_TRUE(d->erreur->isChecked());
    EXPECT_TRUE(d->afficherscores->isChecked());
    EXPECT_EQ(d->TrackBar1->value(), 3);
    // Apparence
    EXPECT_TRUE(d->MenuTextuel->isChecked());
    EXPECT_FALSE(d->dos->isChecked());
    EXPECT_TRUE(d->PbGraphiques->isChecked());
    EXPECT_FALSE(d->photosurtapis->isChecked());
    EXPECT_TRUE(d->t1024->isChecked());
    EXPECT_FALSE(d->textur->isChecked());
    // The default entry plus the two themes written by SetUp(): Automne is row 1 and the 2020
    // theme row 2, which later tests select by number.
    ASSERT_EQ(d->skinliste->count(), 3);
    EXPECT_EQ(d->skinliste->item(0)->text(), QString::fromUtf8("(Skin par défaut)"));
    EXPECT_EQ(d->skinliste->currentItem()->text(), "Automne");
    // Internet
    EXPECT_FALSE(d->Spass->isChecked());
    // Direct login depends on a saved password, and Spass is unchecked here.
    EXPECT_FALSE(d->ConD->isEnabled());
    EXPECT_FALSE(d->ConD->isChecked());
    EXPECT_TRUE(d->chaton->isChecked());
    EXPECT_FALSE(d->bascule->isChecked());
    EXPECT_TRUE(d->CPasMajAuto->isChecked());
    EXPECT_FALSE(d->Craz->isChecked());
    EXPECT_EQ(d->Eport->currentText(), "2301");
    ASSERT_EQ(d->ips->count(), 3);
    // The text starts with the entry's own index. Entry 0 is not one of the imposed addresses,
    // hence three entries for two addresses.
    EXPECT_EQ(d->ips->itemText(2), "2)  10.0.0.7");
    EXPECT_EQ(d->ips->currentIndex(), 2);
    EXPECT_EQ(d->ip->text(), "10.0.0.7");
    // Proxy && Socks
    EXPECT_TRUE(d->Cproxy->isChecked());
    EXPECT_EQ(d->EProxyURL->text(), "proxy.example.org");
    EXPECT_EQ(d->Eproxyport->text(), "3128");
    EXPECT_EQ(d->Eproxyuser->text(), "jlefevre");
    EXPECT_TRUE(d->Csocks->isChecked());
    EXPECT_EQ(d->ESocksURL->text(), "socks.example.org");
    EXPECT_EQ(d->ESocksPort->text(), "1080");
    EXPECT_EQ(d->ESocksLevel->text(), "4");
    // Sons
    EXPECT_TRUE(d->CDesactiverSons->isChecked());
    // The general switch above turns sounds off, yet each kind keeps its own setting and still
    // shows as checked.
    for (QCheckBox *c : {d->CSouverture, d->CScarte, d->CSpli, d->CSautreBruitage, d->CScontrat, d->CSPrime,
                         d->CSVoix, d->CSReussite})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    ASSERT_EQ(d->ListeSons->count(), 3);
    EXPECT_EQ(d->ListeSons->item(0)->text(), QString::fromUtf8("Aléatoire"));
    EXPECT_EQ(d->ListeSons->currentItem()->text(), "Classique");
    EXPECT_TRUE(boites.empty());
}

TEST_F(Options, OkWithoutChangesKeepsTheFile)
{
    // What the program itself writes back of this file, the dialog aside.
    Uextensions::sauvepref();
    const QString avant = dir.filePath("avant.ini");
    // QFile::copy() does not overwrite and returns false on failure; without this check the loop
    // below could have no keys to compare.
    ASSERT_TRUE(QFile::copy(tarot(), avant));
    d->show();
    d->Bok->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(questions(), 0);
    // Two controls cannot show what the file holds: the radio buttons keep one player (the
    // engine cannot load, so the signalling player), and direct login needs a saved password.
    const std::set<std::pair<QString, QString>> corriges{{"IA", "Dll"}, {"Options", "ConnexionDirecte"}};
    // The keys come from the reference copy, so one that OK dropped reads as "<absent>" and fails.
    // A key that OK added would not be noticed by this loop.
    for (const auto &[s, k] : cles(avant)) {
        if (!corriges.count({s, k})) {
            EXPECT_EQ(valeur(s, k, tarot()), valeur(s, k, avant)) << s.toStdString() << "/" << k.toStdString();
        }
    }
    EXPECT_EQ(valeur("IA", "Dll", tarot()), "false");
    EXPECT_EQ(valeur("Options", "ConnexionDirecte", tarot()), "false");
    // The theme's own file spells this path with a backslash. The dialog still finds the theme,
    // and an untouched choice keeps the spelling the preferences already had.
    EXPECT_EQ(valeur("Sons", "Skin", tarot()), "sons/classique");
    EXPECT_EQ(valeur("Options", "CleInconnue", tarot()), QString::fromUtf8("gardée"));
}

TEST_F(Options, OkWritesEachPagesChanges)
{
    // Has to be replaced before show(). With an engine available, the file's choice of it stands,
    // and "montante" is disabled because it belongs to the signalling player.
    Uoptions::TesteMoteur = [] { return true; };
    d->show();
    EXPECT_TRUE(d->IAexterne->isChecked());
    EXPECT_FALSE(d->montante->isEnabled());
    // One widget change with the key and text it must produce. All changes are made before a
    // single OK, so a new row must not undo or disable another one. The expected text need not
    // equal the input: the 40-letter bot name is stored shortened, whereas the Socks level "x" is
    // stored as typed.
    struct Cas {
        std::function<void()> change;
        const char *section, *cle, *attendu;
    } cas[] = {
        {[&] { d->pseudo->setText(QString(25, 'x')); }, "Infos", "Pseudo", "xxxxxxxxxxxxxxxxxxxxxxxxx"},
        {[&] { d->sauvelesscores->setChecked(false); }, "Options", "EnregistrerLesScores", "false"},
        {[&] { d->petites->setChecked(true); }, "Options", "PetitesAutorisees", "true"},
        {[&] { d->NomsBots3->setText(QString(40, 'b')); }, "NomsBots", "Bot3", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        {[&] { d->CartDelai->setChecked(true); }, "Options", "AttendClickCartes", "false"},
        {[&] { d->Edelaiplis->setText("20"); }, "Options", "DelaiPlis", "20"},
        {[&] { d->cercle->setChecked(true); }, "Options", "DispositionEnLigne", "false"},
        {[&] { d->AntiHoraire->setChecked(true); }, "Options", "SensHoraire", "false"},
        {[&] { d->personne->setChecked(true); }, "Options", "AfficherPersonneNaPris", "true"},
        {[&] { d->afficherscores->setChecked(false); }, "Options", "AfficherLesScores", "false"},
        {[&] { d->dos->setChecked(true); }, "Options", "AfficherDosDeCartes", "true"},
        {[&] { d->photosurtapis->setChecked(true); }, "Options", "AffichePhotos", "true"},
        {[&] { d->t800->setChecked(true); }, "Fenetre", "Taille", "1"},
        {[&] { d->Spass->click(); d->ConD->setChecked(false); }, "Options", "SauvegardePassword", "true"},
        {[&] { d->ips->setCurrentIndex(1); }, "Options", "DetectionIP", "1"},
        {[&] { d->Eport->setEditText("4444"); }, "Options", "Port", "4444"},
        {[&] { d->bascule->setChecked(true); }, "Options", "MettreEnAvant", "true"},
        {[&] { d->Craz->setChecked(true); }, "Options", "RAZScoresQuandJoueursChangent", "true"},
        {[&] { d->Cproxy->setChecked(false); }, "Proxy", "Enabled", "false"},
        {[&] { d->EProxyURL->setText("autre.example.org"); }, "Proxy", "Adresse", "autre.example.org"},
        {[&] { d->ESocksLevel->setText("x"); }, "Socks", "Level", "x"},
        {[&] { d->CDesactiverSons->setChecked(false); }, "Sons", "Actifs", "true"},
        {[&] { d->CSpli->setChecked(false); }, "Sons", "Pli", "false"},
        {[&] { d->CSPrime->setChecked(false); }, "Sons", "Prime", "false"},
        {[&] { d->ListeSons->setCurrentRow(2); }, "Sons", "Skin", "sons\\feutre"},
    };
    for (const Cas &c : cas)
        c.change();
    d->Bok->click();
    for (const Cas &c : cas)
        EXPECT_EQ(valeur(c.section, c.cle, tarot()), QString::fromLatin1(c.attendu)) << c.section << "/" << c.cle;
    // The choice of player is spread over separate booleans, so choosing the engine must also
    // clear the signalling player's key.
    EXPECT_EQ(valeur("IA", "Dll", tarot()), "true");
    EXPECT_EQ(valeur("IA", "FFT", tarot()), "false");
    EXPECT_EQ(valeur("Options", "CleInconnue", tarot()), QString::fromUtf8("gardée"));
    // A size change alone asks nothing; the size takes effect at the next start.
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(Uinterface::Resolution, 1);
    EXPECT_FALSE(Ureseau::DejaAuthentifie);
    EXPECT_TRUE(Usons::enabled);
}

TEST_F(Options, DelaysThatAreNotNumbersTakeTheirFallbacks)
{
    d->show();
    d->Edelaicartes->setText("abc");
    d->Edelaiplis->setText("");
    // Text with a leading digit is rejected as a whole, not read as 1.
    d->Edelaicontrats->setText("1x");
    d->Bok->click();
    EXPECT_EQ(Uoptions::DelaiCarte, 3);
    // The file held 12 here and 15 for the contracts, so 7 and 8 show that a bad entry gives a
    // fixed fallback and not the previous value.
    EXPECT_EQ(Uoptions::DelaiPli, 7);
    EXPECT_EQ(Uoptions::DelaiContrat, 8);
}

// A name that shows nothing is refused as an empty one is: the default name takes its place.
TEST_F(Options, ANameThatShowsNothingGivesWayToTheDefault)
{
    // The last name is a soft hyphen and a zero-width space. Neither counts as white space, so
    // trimming alone would leave them in place and accept an invisible name.
    for (const QString &nom : {QString(), QStringLiteral("   "), QStringLiteral("\u00AD\u200B")}) {
        d->show();
        d->pseudo->setText(nom);
        d->Bok->click();
        EXPECT_EQ(Uextensions::MonPseudo, QStringLiteral("MonPseudo")) << nom.toStdString();
    }
}

TEST_F(Options, AnnulerKeepsOnlyTheImmediateActions)
{
    // Taken before any change, so the comparison after Annuler covers the whole file.
    const QByteArray avant = lit();
    d->show();
    d->pseudo->setText("Autre");
    d->miseres->setChecked(false);
    d->Edelaicartes->setText("9");
    d->textur->setChecked(true);
    d->CScarte->setChecked(false);
    d->Cproxy->setChecked(false);
    // Card order: Carreau (line 4) up one place, then shown descending.
    d->ListBox1->setCurrentRow(4);
    d->haut->click();
    // The selection moves with the suit, so a second click on the arrow, or the CheckBox1 click
    // below, applies to the same suit.
    EXPECT_EQ(d->ListBox1->currentRow(), 3);
    d->CheckBox1->click();
    d->Bannul->click();
    EXPECT_FALSE(d->isVisible());
    // Even the actions that act at once change only the variables; Annuler does not write them to
    // the file.
    EXPECT_EQ(lit(), avant);
    EXPECT_EQ(Uextensions::MonPseudo, QString::fromUtf8("Jérôme_du_Nord"));
    EXPECT_TRUE(Uoptions::MiseresAutorisees);
    EXPECT_EQ(Uoptions::DelaiCarte, 3);
    EXPECT_FALSE(Uoptions::Textures);
    EXPECT_TRUE(Usons::Ocarte);
    EXPECT_TRUE(Ureseau::proxy.enabled);
    // Started as 4, 0, 3, 1, 2. Moving row 4 up swaps the last two, giving 4, 0, 3, 2, 1, and
    // Annuler does not put them back.
    EXPECT_EQ(Uextensions::ordrecoul, (Arr<std::uint8_t, 1, 5>{{4, 0, 3, 2, 1}}));
    EXPECT_EQ(Uextensions::ordreinv, (Arr<bool, 1, 5>{{true, false, false, true, true}}));
    EXPECT_EQ(questions(), 0);
    // The next showing shows the variables again, the new card order with them.
    d->show();
    // show() refills the widgets from the variables, so the text "Autre" abandoned above is gone.
    EXPECT_EQ(d->pseudo->text(), QString::fromUtf8("Jérôme_du_Nord"));
    EXPECT_FALSE(d->textur->isChecked());
    EXPECT_EQ(d->ListBox1->item(3)->text(), Uextensions::Scouleur[2]);
    // The arrows stop at the ends.
    d->ListBox1->setCurrentRow(0);
    d->haut->click();
    d->ListBox1->setCurrentRow(4);
    d->bas->click();
    EXPECT_EQ(Uextensions::ordrecoul, (Arr<std::uint8_t, 1, 5>{{4, 0, 3, 2, 1}}));
    // The close command acts as Annuler.
    d->pseudo->setText("Encore");
    // Closing the window is a separate path from the Bannul button, so the discarded name is
    // checked again.
    d->close();
    EXPECT_EQ(Uextensions::MonPseudo, QString::fromUtf8("Jérôme_du_Nord"));
}

TEST_F(Options, OnlyThemeTexturesAndMenuChangesAskToRestart)
{
    // useSkin sets the state before the dialog is shown, demande says whether one restart question
    // is expected, and autreTheme whether the stored theme must have changed. The last two are
    // separate: with textures off, a new theme is stored without a question.
    struct Cas {
        const char *nom;
        bool useSkin;
        std::function<void()> change;
        bool demande;
        bool autreTheme = false;
    } cas[] = {
        {"window size", true, [&] { d->t1200->setChecked(true); }, false},
        {"colour and delays", true, [&] { d->couleurChoisie = Qt::red; d->Edelaiplis->setText("3"); }, false},
        {"theme, textures on", true, [&] { d->skinliste->setCurrentRow(2); }, true, true},
        {"theme, textures off", false, [&] { d->skinliste->setCurrentRow(2); }, false, true},
        {"textures switched", false, [&] { d->textur->setChecked(true); }, true},
        {"menu style", false, [&] { d->MenuGraphique->setChecked(true); }, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each OK alters these globals, so they are put back before every case. This must come
        // before show(), which copies them into the widgets and so sets what counts as a change.
        Uextensions::TheSkin = "skins\\automne.ini";
        Uextensions::UseSkin = Uoptions::Textures = c.useSkin;
        Uoptions::menugraphique = false;
        boites.clear();
        d->show();
        c.change();
        d->Bok->click();
        EXPECT_EQ(questions(), c.demande ? 1 : 0);
        // The question was answered Non, so the settings are kept but the restart hook is not
        // called.
        EXPECT_EQ(redemarrages, 0);
        EXPECT_EQ(Uextensions::TheSkin, c.autreTheme ? "skins\\theme2020.ini" : "skins\\automne.ini");
    }
    // Oui restarts the program.
    reponse = Uboites::Bouton::Oui;
    // An OK without a change would ask nothing. The next line therefore picks whichever menu style
    // is not selected now; a radio button is switched by checking its neighbour.
    d->show();
    (d->MenuGraphique->isChecked() ? d->MenuTextuel : d->MenuGraphique)->setChecked(true);
    d->Bok->click();
    EXPECT_EQ(redemarrages, 1);
    ASSERT_FALSE(boites.empty());
    EXPECT_EQ(boites.back().titre, "Velmorin");
}

TEST_F(Options, ShowingAndClosingRules)
{
    // First run: the notice, once.
    Umain::PremiereFois = true;
    d->show();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].titre, "Bienvenue sur Velmorin !");
    // Showing the dialog uses up the flag, which is why the second show() below adds no box.
    EXPECT_FALSE(Umain::PremiereFois);
    d->close();
    d->show();
    EXPECT_EQ(boites.size(), 1u);

    // The name refuses the protocol's separators; an empty name becomes "MonPseudo".
    d->pseudo->clear();
    // Sent as key presses because setText() does not pass through key handling. Of "a&b+c?d" and
    // the character U+00FE, only the four letters remain.
    for (QChar c : QString("a&b+c?d\u00FE"))  {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(d->pseudo, &e);
    }
    EXPECT_EQ(d->pseudo->text(), "abcd");
    d->pseudo->clear();
    d->Bok->click();
    EXPECT_EQ(Uextensions::MonPseudo, "MonPseudo");

    // A deferred tournament stores the signalling player, without rising pairs or misères.
    Udiffere::isdiffere = true;
    // The flag is set before the dialog is shown. The two choices made next are valid in the
    // widgets, but OK overrides them when it stores.
    d->show();
    d->IAclass->setChecked(true);
    d->miseres->setChecked(true);
    d->Bok->click();
    EXPECT_TRUE(Uia::FFT);
    EXPECT_FALSE(Ufftia::Montante);
    EXPECT_FALSE(Uoptions::MiseresAutorisees);
    // This is a global, so it is cleared before the remaining checks, which expect the ordinary
    // rules.
    Udiffere::isdiffere = false;

    // "tenue montante" only with the signalling player; the saved-password switch.
    d->show();
    d->IAclass->setChecked(true);
    EXPECT_FALSE(d->montante->isEnabled());
    d->IAfft->setChecked(true);
    EXPECT_TRUE(d->montante->isEnabled());
    // Spass starts unchecked, so this click turns it on and the one further down turns it off.
    // Turning it off must also uncheck ConD, not just disable it: direct login without a saved
    // password must not stay selected.
    d->Spass->click();
    EXPECT_TRUE(d->ConD->isEnabled());
    d->ConD->setChecked(true);
    d->Spass->click();
    EXPECT_FALSE(d->ConD->isEnabled() || d->ConD->isChecked());
    d->Bannul->click();
}

// The name is what the lobby and the table know the player by: it cannot change while either
// window is up.
TEST_F(Options, NameIsReadOnlyWhileTheLobbyOrTheTableWindowIsUp)
{
    // Opens the dialog afresh for each reading, because the state of the name field is settled on
    // showing. The value is taken before Annuler, which closes the dialog without storing
    // anything.
    const auto nomModifiable = [this] {
        d->show();
        const bool actif = d->pseudo->isEnabled();
        d->Bannul->click();
        return actif;
    };
    EXPECT_TRUE(nomModifiable());
    // Each window is tried alone, with a return to an editable name in between, so one cannot hide
    // a failure of the other. Hiding the lobby is enough; it need not be destroyed.
    Uinternet::Internet()->show();
    EXPECT_FALSE(nomModifiable());
    Uinternet::Internet()->hide();
    EXPECT_TRUE(nomModifiable());
    Uvotretable::Montre();
    EXPECT_FALSE(nomModifiable());
    Uvotretable::Ferme();
    EXPECT_TRUE(nomModifiable());
}

TEST_F(Options, ButtonsThatActAtOnce)
{
    d->show();
    // The system proxy: none set gives the error box and changes nothing.
    Uoptions::ProxySysteme = [] { return QString(); };
    boites.clear();
    d->BGetIEProxyParam->click();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].titre, "Erreur");
    EXPECT_EQ(Ureseau::proxy.Ad, "proxy.example.org");
    Uoptions::ProxySysteme = [] { return QString("cache.local:8080"); };
    // Both the variable and the box are turned off first, so finding them on afterwards can only
    // be the button's work.
    Ureseau::proxy.enabled = false;
    d->Cproxy->setChecked(false);
    d->BGetIEProxyParam->click();
    // "cache.local:8080" is split at the colon into address and port. The variables change without
    // an OK, and the widgets follow them.
    EXPECT_EQ(Ureseau::proxy.Ad, "cache.local");
    EXPECT_EQ(Ureseau::proxy.Port, "8080");
    EXPECT_TRUE(Ureseau::proxy.enabled);
    EXPECT_TRUE(d->Cproxy->isChecked());
    EXPECT_EQ(d->Eproxyport->text(), "8080");

    // Purging with nothing queued does nothing.
    boites.clear();
    // Any value that purging would change serves here; it must still be the same after the click.
    Uextensions::AttenteDe = Uextensions::Attente::CartePersonne;
    d->Button11->click();
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::CartePersonne);

    // Clearing the scores stays done after Annuler.
    Uextensions::nbparties[4] = 2;
    d->RAZ->click();
    d->Bannul->click();
    EXPECT_EQ(Uextensions::nbparties[4], 0);

    // The replay speed's hint follows the slider.
    d->TrackBar1->setValue(1);
    EXPECT_EQ(d->TrackBar1->toolTip(), "1=vitesse lente");

    // The address line acts at once.
    d->show();
    // Changing the index from code does not emit activated(), which QComboBox keeps for a choice
    // made by the user, so the signal is emitted by hand on the next line.
    d->ips->setCurrentIndex(1);
    emit d->ips->activated(1);
    EXPECT_EQ(Uoptions::DetectIP, 1);
    EXPECT_EQ(d->ip->text(), "192.168.1.20");
    d->Bannul->click();
    // Annuler does not take the address choice back, since it was stored when the line was
    // activated.
    EXPECT_EQ(Uoptions::DetectIP, 1);
}

// Pictures of the six pages: VELMORIN_CAPTURES_OPTIONS names the folder they go to.
TEST_F(Options, PicturesOfThePages)
{
    Uoptions::TesteMoteur = [] { return true; };
    d->show();
    const QString dossier = qEnvironmentVariable("VELMORIN_CAPTURES_OPTIONS");
    const char *noms[] = {"generalites", "interface", "apparence", "internet", "proxy", "sons"};
    // The loop indexes noms by page number, so the pages and the names must agree in number and
    // order.
    ASSERT_EQ(d->pages->count(), 6);
    for (int i = 0; i < 6; ++i) {
        d->pages->setCurrentIndex(i);
        const QImage image = d->grab().toImage();
        EXPECT_FALSE(image.isNull());
        // Without the variable, the pages are still drawn and checked but no file is written. With
        // it, the first picture is options-1-generalites.png.
        if (!dossier.isEmpty()) {
            QDir().mkpath(dossier);
            EXPECT_TRUE(image.save(dossier + "/options-" + QString::number(i + 1) + "-" + noms[i] + ".png"));
        }
    }
    d->Bannul->click();
}

} // namespace
