// The main window's menus walked on the offscreen platform: the web pages, the help pages by
// context, the about box, the training deals, the advice, the hidden typed codes, the
// competition-space entry and the right-button look at a card.
#include "app/ResetModele.h"
#include "app/Uapropos.h"
#include "app/Ucoffre.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/UmainAide.h"
#include "app/UmainMenus.h"
#include "app/UoptionsFenetre.h"
#include "app/Uressources.h"
#include "base/Uaide.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"
#include "lobby/Udiffere.h"
#include "lobby/Uinternet.h"
#include "players/UIADLL.h"
#include "players/UiaClassique.h"
#include "players/Usimulation.h"

#include "ArbitreDonne.h"
#include "ProgrammeEssai.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture that stands between the window and the outside world: message boxes are answered by a
// callback and kept in boites, and web addresses end up in pages instead of a browser. Tests
// trigger an entry and then read those two lists.
class Menus : public ProgrammeEssai {
protected:
    // Every box raised since the last clear, in order. Tests that count boxes clear it first, so a
    // size of 1 means exactly one box came from the action under test.
    QList<Uboites::Boite> boites;
    // The answer given to boxes with more than one button. A single-button box gets its own
    // default, so a question followed by a plain message needs only this one value.
    Uboites::Bouton reponse = Uboites::Bouton::Oui;
    QStringList pages;
    Umain::Tmain *m = nullptr;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        // A player who has run the game before: no first-run Options dialog.
        QFile ini(dir.filePath("user") + "/tarot.ini");
        // The file has to be written before the window is constructed below, since it is what
        // makes the program see a returning player.
        ini.open(QIODevice::WriteOnly);
        ini.write("[Infos]\r\nPseudo=Essai\r\n");
        ini.close();
        // Installed before the window exists, so that a box raised while it is being built is
        // answered at once instead of waiting for a click.
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b;
            return b.boutons.size() > 1 ? reponse : b.parDefaut;
        });
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        // Addresses are kept in fully encoded form, so that tests can check the exact escapes,
        // such as %26 for an ampersand inside a name.
        Umain::Navigateur = [this](const QUrl &u) { pages << u.toString(QUrl::FullyEncoded); };
        // With no delays a deal moves on as fast as events are processed, which keeps the tests
        // that wait for a given state short.
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AffPersonne = false;
        // Boxes raised while the window started are dropped, so each test begins counting from
        // zero.
        boites.clear();
    }

    void TearDown() override
    {
        // The callback captures this fixture, so it is removed before the fixture goes away.
        Uboites::setRepondeur(nullptr);
        ProgrammeEssai::TearDown();
    }

    // Finds a menu entry by its exact text, so a mnemonic ampersand must be included, as in
    // "&Conseil". With several matches the first one found is returned.
    QAction *entree(const QString &texte) const
    {
        for (QAction *a : m->findChildren<QAction *>())
            if (a->text() == texte)
                return a;
        // A missing entry fails the test but still returns a harmless empty action, so callers can
        // chain trigger() or shortcut() without checking for null.
        ADD_FAILURE() << "no entry " << texte.toStdString();
        static QAction aucune;
        return &aucune;
    }

    // Only the file name of the page is returned, so tests do not depend on where the help is
    // installed. The result is empty while no help browser exists.
    QString pageAide() const
    {
        const QTextBrowser *b = Umain::NavigateurAide();
        return b ? QFileInfo(b->source().toLocalFile()).fileName() : QString();
    }

    // Sends one key press per character straight to the widget, whatever has the focus. The key
    // code is 0 and only the text is set, so the receiver must recognise the character from the
    // event's text.
    static void tape(QWidget *w, const QString &texte)
    {
        for (QChar c : texte) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
};

TEST_F(Menus, WebEntriesOpenTheirPagesOnTheSiteBase)
{
    Ureseau::https = QStringLiteral("https://site.test/");
    Ureseau::extensions = QStringLiteral("php5");
    const struct {
        const char *entree;
        const char *adresse;
    } cas[] = {
        {"Page d'accueil", "https://site.test/"},
        {"Classement", "https://site.test/site/classement.php5"},
        {"Statistiques", "https://site.test/site/stats1.php5"},
        {"Forums", "https://site.test/site/forum.php5"},
        {"Forum Général", "https://site.test/site/os/compet/forums.php5"},
        {"Forum 'Petites annonces'", "https://site.test/site/os/compet/forums_annonces.php5"},
        {"Gestion d'équipe", "https://site.test/site/os/compet/equipe.php5"},
        {"Gestion des défis", "https://site.test/site/os/compet/setmatch.php5"},
        {"Défis libres", "https://site.test/site/os/compet/defi_libre.php5"},
        {"Ma triplette", "https://site.test/site/os/compet/triplette.php5"},
        {"Résultats du différé individuel", "https://site.test/site/os/compet/showdiffere.php5?de=indiv"},
        {"Résultats du différé par équipe", "https://site.test/site/os/compet/showdiffere.php5?de=quad"},
        {"Résultats du différé triplette", "https://site.test/site/os/compet/showdiffere.php5?de=tripl"},
        {"L'école Velmorin", "https://site.test//site/os/cartes/fft/coursFFT.php5"},
        {"Site Web de la FFT", "https://www.fftarot.fr/"},
        {"Questions fréquentes (web)", "https://site.test/site/os/velmorin/faq.php5"},
        {"Dépannage guidé (web)", "https://site.test/site/os/velmorin/faq_questionnaire.php5"},
    };
    for (const auto &c : cas) {
        // Clearing for each entry makes the comparison with a one-element list prove both the
        // address and that the entry opened one page only.
        pages.clear();
        QAction *a = entree(QString::fromUtf8(c.entree));
        EXPECT_TRUE(a->isEnabled()) << c.entree;
        a->trigger();
        EXPECT_EQ(pages, QStringList{QString::fromUtf8(c.adresse)}) << c.entree;
    }

    // The player's own page: the name cannot add a parameter.
    Uextensions::MonPseudo = QStringLiteral("Zoé&x=1");
    pages.clear();
    entree(QStringLiteral("Voir ses infos"))->trigger();
    ASSERT_EQ(pages.size(), 1);
    // In the expected address é is the single Latin-1 byte %E9, not the two UTF-8 bytes %C3%A9,
    // while & and = become %26 and %3D. Unescaped, "&x=1" would have been read as a second
    // parameter.
    EXPECT_TRUE(pages[0].startsWith("https://site.test/site/infos.php5?pseudo=Zo%E9%26x%3D1&ALT=1")) << pages[0].toStdString();
}

TEST_F(Menus, OnlyWebAddressesReachTheBrowserAndEachIsLogged)
{
    // Four addresses that must not open: a local file, a script, a web address with no host, and
    // an empty string.
    for (const char *a : {"file:///etc/passwd", "javascript:alert(1)", "https:///sanshote", ""})
        Umain::OuvreAdresse(QString::fromLatin1(a));
    EXPECT_TRUE(pages.isEmpty());
    Umain::OuvreAdresse(QStringLiteral("http://exemple.test/a"));
    EXPECT_EQ(pages, QStringList{"http://exemple.test/a"});
    // The log is read while the program is still running, so each line must have reached the file
    // by the time OuvreAdresse returns. The refused script address is expected there as well as
    // the accepted one.
    QFile f(dir.filePath("user") + "/debug.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_TRUE(log.contains("WebBrowser javascript:alert(1)"));
    EXPECT_TRUE(log.contains("WebBrowser http://exemple.test/a"));
}

TEST_F(Menus, DeferredResultsPageDependsOnTheTournamentId)
{
    Ureseau::https = QStringLiteral("https://site.test/");
    Ureseau::extensions = QStringLiteral("php");
    Uextensions::MonPseudo = QStringLiteral("Ana B");
    Udiffere::sqlid = "12";
    // A short id such as "12" leads to the list of tournaments, with only the player's name in the
    // address. The space in the name is written %20.
    EXPECT_EQ(Umain::AdresseResultatsDiffere(), "https://site.test/differes/differe_liste.php?pseudo=Ana%20B");
    // A seven-character id leads to the page of one tournament, and only its first five characters
    // are passed on: "1234567" gives SQLid=12345.
    Udiffere::sqlid = "1234567";
    EXPECT_EQ(Umain::AdresseResultatsDiffere(),
              "https://site.test/differes/differe_fiche.php?pseudo=Ana%20B&&SQLid=12345");
}

TEST_F(Menus, EachHelpEntryAndWindowOpensItsPage)
{
    const struct {
        const char *entree;
        const char *page;
    } cas[] = {{"Sommaire", "sommaire.html"},          {"Les principes", "1027.html"},
               {"L'écart, le jeu de la carte", "1018.html"}, {"Le score", "1019.html"},
               {"La signalisation", "1031.html"},       {"Licence", "1022.html"}};
    for (const auto &c : cas) {
        QAction *a = entree(QString::fromUtf8(c.entree));
        EXPECT_TRUE(a->isEnabled()) << c.entree;
        a->trigger();
        // The page is read right after the trigger, without running the event loop, so the help
        // must load it synchronously.
        EXPECT_EQ(pageAide(), QString::fromLatin1(c.page)) << c.entree;
    }
    EXPECT_EQ(entree("Sommaire")->shortcut(), QKeySequence(Qt::Key_F1));
    ASSERT_TRUE(Umain::NavigateurAide());
    EXPECT_EQ(Umain::NavigateurAide()->window()->windowTitle(), QStringLiteral("Aide de Velmorin"));
    EXPECT_TRUE(Umain::NavigateurAide()->toPlainText().contains(QStringLiteral("Retour au sommaire")));

    // Every context the program's windows carry has its page, with a title.
    for (int c : {1005, 1006, 1007, 1012, 1013, 1015, 1017, 1018, 1019, 1022, 1024, 1027, 1031}) {
        // PageAide returns a path that can be opened directly. A context added to a window without
        // its page would fail here, with its number in the message.
        QFile f(Umain::PageAide(c));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c;
        EXPECT_TRUE(f.readAll().contains("<h1>")) << c;
    }

    // F1 in a window shows that window's page; other layers ask through Uaide.
    Uressources::OptionsShow(1);
    QWidget *options = Uressources::Options.instance;
    ASSERT_TRUE(options);
    // The key is sent to the Options window itself, so its own context decides the page, not the
    // F1 shortcut of the "Sommaire" entry.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(options, &f1);
    EXPECT_EQ(pageAide(), "1024.html");
    options->hide();
    // Uaide is the entry point for code that does not know the main window; the request must end
    // in the same browser as AfficheAide.
    Uaide::Montre(1005);
    EXPECT_EQ(pageAide(), "1005.html");
    QWidget w;
    w.setProperty("HelpContext", 1013);
    // The child carries no HelpContext of its own, so ContexteAide has to climb to the parent to
    // find 1013. It is declared after its parent so that it is destroyed first, which
    // stack-allocated Qt children require.
    QWidget enfant(&w);
    EXPECT_EQ(Umain::ContexteAide(&enfant), 1013);
}

TEST_F(Menus, HelpLinksStayInTheHelpAndWebLinksGoToTheBrowser)
{
    Umain::AfficheAide(Uaide::Sommaire);
    QTextBrowser *b = Umain::NavigateurAide();
    ASSERT_TRUE(b);
    // Emitting the signal stands in for a click on a link, so the handler runs without having to
    // find the link's place on the page.
    emit b->anchorClicked(QUrl("1019.html"));
    EXPECT_EQ(pageAide(), "1019.html");
    // This link climbs out of the help folder to a file that is not a help page. The page shown
    // must stay as it was, so the check still expects 1019.html.
    emit b->anchorClicked(QUrl("../places.ini"));
    EXPECT_EQ(pageAide(), "1019.html");
    emit b->anchorClicked(QUrl("https://exemple.test/regles"));
    EXPECT_EQ(pages, QStringList{"https://exemple.test/regles"});

    // A context without its page shows the contents; without the pages, a message.
    Umain::AfficheAide(4242);
    EXPECT_EQ(pageAide(), "sommaire.html");
    EXPECT_TRUE(boites.isEmpty());
    // The help path is used as a prefix, hence the final slash. It now points to a folder without
    // pages, so even the fall-back to the contents page cannot work and the message box is
    // expected.
    Umain::CHM_HELPFILE = dir.filePath("vide") + '/';
    Umain::AfficheAide(1027);
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0].texte, QStringLiteral("L'aide n'est pas installée.\n\rVérifiez que le jeu a bien été installé."));
}

TEST_F(Menus, AboutBoxFromTheMenuShowsTheVersionAndClosesLikeOk)
{
    Umain::Version = QStringLiteral("1.2.3.4");
    UIADLL::nomFichierDLL = QStringLiteral("velmorin64.dll");
    QString vu;
    bool modale = false;
    // trigger() does not return until the modal box closes, so the checks are queued first and run
    // inside the box's own event loop. Without the close() at the end the test would hang there.
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<Uapropos::Tapropos *>(QApplication::activeModalWidget());
        ASSERT_TRUE(b);
        // A failed ASSERT inside the lambda leaves only the lambda. This flag, checked after the
        // trigger, shows that the box was really found.
        modale = true;
        vu = b->version->text();
        EXPECT_EQ(b->windowTitle(), QStringLiteral("A propos de Velmorin"));
        EXPECT_EQ(Umain::ContexteAide(b), 1017);
        b->close();
    });
    entree(QStringLiteral("A &propos de Velmorin"))->trigger();
    EXPECT_TRUE(modale);
    EXPECT_EQ(vu, QStringLiteral("Velmorin 1.2.3.4 DLL velmorin64.dll"));
    // The box is deleted by a deferred-delete event, which has to be delivered explicitly here as
    // no event loop is running. After that the global pointer must be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Uapropos::apropos);
}

TEST_F(Menus, AboutBoxScrollsTheCreditsAndTheLicenceAndStops)
{
    Uapropos::Tapropos b(m);
    b.show();
    QScrollBar *barre = b.ScrollBox1->verticalScrollBar();

    // The credits scroll one pixel a step until 8 pixels before the end, then go back up.
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(b.Image1, &clic);
    // Defile() tells whether a scroll is in progress. The click on the picture must have started
    // one before the text and height are worth checking.
    ASSERT_TRUE(b.Defile());
    EXPECT_TRUE(b.licence->toPlainText().startsWith(QStringLiteral("\n\n\nOnt participé à ce logiciel :")));
    EXPECT_TRUE(b.licence->toPlainText().endsWith(QStringLiteral("FIN")));
    EXPECT_EQ(b.licence->height(), 670);
    const int fin = barre->maximum() - 8;
    // Guards the rest of the test: with a very short range, the climb back to 0 would prove
    // little.
    ASSERT_GT(fin, 100);
    int pas = 0, plusHaut = 0;
    // Timer1Timer is called by hand and no events are processed, so the scroll advances by these
    // calls alone. The limit of 2000 steps keeps a scroll that never stops from hanging the test.
    while (b.Defile() && pas < 2000) {
        b.Timer1Timer();
        plusHaut = std::max(plusHaut, barre->value());
        ++pas;
    }
    // Since the peak is recorded after each step, equality shows that the scroll reached the
    // turning point and never went past it.
    EXPECT_EQ(plusHaut, fin);
    EXPECT_EQ(barre->value(), 0);

    // Without licence.txt the licence scrolls an empty memo; it moves with the timer.
    const QString avantData = Umain::pgdatapath;
    // The data path is changed only around the click, because the licence is looked up during the
    // click. It is put back straight away so that nothing later reads from the wrong folder.
    Umain::pgdatapath = dir.filePath("vide") + '/';
    b.BitBtn1->click();
    Umain::pgdatapath = avantData;
    EXPECT_TRUE(b.Defile());
    EXPECT_TRUE(b.licence->toPlainText().isEmpty());
    // The licence gets a height of its own, 3700 against 670 for the credits. That height is what
    // leaves room to scroll even when there is no text.
    EXPECT_EQ(b.licence->height(), 3700);
    QElapsedTimer t;
    t.start();
    // This time the real timer drives the scroll, so events must be processed. Three pixels are
    // enough to show it runs, and AttenteMax bounds the wait.
    while (barre->value() < 3 && t.elapsed() < AttenteMax)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(barre->value(), 3);
    // OK stops the scrolling and ends the box.
    b.OKButton->click();
    EXPECT_FALSE(b.Defile());
    EXPECT_EQ(barre->value(), 0);
    EXPECT_EQ(b.result(), QDialog::Accepted);
    EXPECT_TRUE(boites.isEmpty());
}

// The program's licence ships with it: the about box reached from its menu scrolls it, and the
// help's "Licence" page shows the same text.
TEST_F(Menus, TheShippedLicenceShowsInTheAboutBoxAndTheHelp)
{
    // Reads the licence from the program's real data folder, not from a test copy, so the test
    // fails if the file is absent from there.
    QFile f(Umain::pgdatapath + "licence.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString licence = QString::fromUtf8(f.readAll());
    ASSERT_TRUE(licence.contains(QStringLiteral("les développeurs de Velmorin")));
    QString defile;
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<Uapropos::Tapropos *>(QApplication::activeModalWidget());
        ASSERT_TRUE(b);
        b->BitBtn1->click();
        // The text is copied before OK is clicked, while the box still exists; once trigger()
        // returns it may already be gone.
        defile = b->licence->toPlainText();
        b->OKButton->click();
    });
    entree(QStringLiteral("A &propos de Velmorin"))->trigger();
    // Both sides are trimmed because only the wording matters, not the blank lines or final line
    // break around it.
    EXPECT_EQ(defile.trimmed(), licence.trimmed());

    entree(QStringLiteral("Licence"))->trigger();
    EXPECT_EQ(pageAide(), "1022.html");
    const QString page = Umain::NavigateurAide()->toPlainText();
    // The help page is HTML turned back into plain text, so its line breaks and spacing may differ
    // from the file. Each non-empty line is therefore looked for separately rather than comparing
    // the whole text.
    for (const QString &l : licence.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(page.contains(l.trimmed())) << l.toStdString();
}

TEST_F(Menus, AboutBoxReadsTheLicenceAndClosingStopsTheScroll)
{
    const QString partage = dir.filePath("share") + '/';
    QDir().mkpath(partage);
    QFile f(partage + "licence.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Licence d'essai\nligne deux\n");
    f.close();
    const QString avantData = Umain::pgdatapath;
    // As the licence is read during the button click, the path needs to point to the test copy
    // only until that click returns.
    Umain::pgdatapath = partage;
    Uapropos::Tapropos b(m);
    b.show();
    b.BitBtn1->click();
    Umain::pgdatapath = avantData;
    EXPECT_TRUE(b.licence->toPlainText().startsWith(QStringLiteral("Licence d'essai")));
    ASSERT_TRUE(b.Defile());
    // One step moves the bar away from the top, so that finding it at 0 after close() shows a
    // reset.
    b.Timer1Timer();
    b.close();
    EXPECT_FALSE(b.Defile());
    EXPECT_EQ(b.ScrollBox1->verticalScrollBar()->value(), 0);
    // Closing the window gives the same result as OK, so callers of the box need not tell the two
    // apart.
    EXPECT_EQ(b.result(), QDialog::Accepted);
}

TEST_F(Menus, AboutBoxHiddenGameFromItsContextMenu)
{
    Uapropos::Tapropos b(m);
    ASSERT_EQ(b.MenuSysteme->actions().size(), 1);
    QAction *jeu = b.MenuSysteme->actions().constFirst();
    EXPECT_EQ(jeu->text(), QStringLiteral("&Ni oui, ni non"));
    // Both answers go through the same opening question; the second box depends on the answer.
    // "Oui" loses and gives an error box, while "Non" gives a plain information box.
    for (auto [r, texte, genre] : {std::tuple{Uboites::Bouton::Oui, "Vous avez perdu.", Uboites::Genre::Erreur},
                                   std::tuple{Uboites::Bouton::Non, "Tant pis, on continue le tarot...",
                                              Uboites::Genre::Information}}) {
        boites.clear();
        reponse = r;
        jeu->trigger();
        // The question and the verdict: the first has several buttons and takes reponse, and both
        // must carry the same title.
        ASSERT_EQ(boites.size(), 2);
        EXPECT_EQ(boites[0].texte, QStringLiteral("Voulez-vous jouer à \"ni oui, ni non\""));
        EXPECT_EQ(boites[0].titre, QStringLiteral("Jeu caché"));
        EXPECT_EQ(boites[1].texte, QString::fromUtf8(texte));
        EXPECT_EQ(boites[1].titre, QStringLiteral("Jeu caché"));
        EXPECT_EQ(boites[1].genre, genre);
    }
}

// The hand as the deal gives it: the person's own, the dog decrypted.
struct Main {
    TEnsCartes jeu;
    int atouts = 0;
    bool petitAuChien = false;
};

// Gathers what the training tests need to judge a deal, taken from the deal kept for replay rather
// than from the seats. The tests can then compare it with the hand actually being played.
Main mainDeLaPersonne()
{
    Main r;
    const Tdonne d = Uextensions::DonneARejouer();
    r.jeu = d.jeux[Uia::mapos];
    // Suit number 4 is the trumps here; each comparison is true or false and so adds 1 or 0 to the
    // count.
    r.jeu.pourChaque([&](Tcarte c) { r.atouts += SuiteDe(c) == 4; });
    r.petitAuChien = d.chien.has(Petit);
    return r;
}

TEST_F(Menus, TrainingDealsDealWhatTheyPromise)
{
    // A fixed seed makes the search for suitable deals repeat exactly, so a failure can be
    // reproduced.
    Uextensions::FixeGraine(7);
    for (int nombre : {3, 4, 5}) {
        // Going back to the start menu ends the deal of the previous player count before the
        // number of players is changed.
        Uinterface::lancemenu();
        Uia::nombre = std::uint8_t(nombre);
        // The size of a simple handful depends on the number of players and serves as the measure
        // of "few" and "many" trumps in the checks below.
        const int simple = TaillePoignee(TGenrePoignee::Simple, nombre);
        // The position in the training menu is also the kind of deal, so entries must stay in the
        // order of the constants. The hunt for the Petit is the last one and is included in the
        // loop.
        for (int genre = 0; genre <= Umain::EntrainementPetitAChasser; ++genre) {
            SCOPED_TRACE(testing::Message() << nombre << " joueurs, genre " << genre);
            QAction *a = m->Entrainement1->menu()->actions().at(genre);
            ASSERT_TRUE(a->isEnabled());
            a->trigger();
            ASSERT_TRUE(Uextensions::PartieEnCours);
            EXPECT_EQ(Uia::nombre, nombre);
            // The first label of the start menu must be hidden once the deal is under way, which
            // shows that the window has left that menu.
            EXPECT_FALSE(Umain::TAbLabels[1]->isVisible());
            const Main h = mainDeLaPersonne();
            // The deal played is the deal found.
            EXPECT_TRUE(Uia::jou[Uia::mapos].jeu == h.jeu);
            Uia::initcoul();
            switch (genre) {
            case Umain::EntrainementPetitASauver:
                EXPECT_TRUE(h.jeu.has(Petit));
                // Integer division rounds the limit down: with a handful of 10 trumps, 10 * 3 / 4
                // gives at most 7. The Petit is then poorly guarded, and the classic player passes
                // with such a hand.
                EXPECT_LE(h.atouts, simple * 3 / 4);
                EXPECT_EQ(Uia::prend(Uia::mapos, 0), 0);
                break;
            case Umain::EntrainementPetitAChasser:
                EXPECT_FALSE(h.jeu.has(Petit));
                // The Petit is neither in the person's hand nor in the dog, so another player
                // holds it. With more trumps than a simple handful, the person has the means to
                // hunt it.
                EXPECT_FALSE(h.petitAuChien);
                EXPECT_GT(h.atouts, simple);
                break;
            default:
                // For the remaining kinds the menu position is itself a bid: the classic player,
                // asked with no bid before it, must choose exactly that one, 0 being a pass.
                EXPECT_EQ(Uia::prend(Uia::mapos, 0), genre);
            }
        }
    }
    EXPECT_TRUE(boites.isEmpty());
    // Nothing happens during an Internet game.
    const Tdonne avant = Uextensions::DonneEnCours;
    // The flag alone is enough to refuse a training deal. The call must return false and leave the
    // current deal untouched, and the flag is cleared afterwards.
    Ureseau::JeuInternet = true;
    EXPECT_FALSE(Umain::DonneEntrainement(Umain::EntrainementPetitAChasser));
    EXPECT_TRUE(Uextensions::DonneEnCours == avant);
    Ureseau::JeuInternet = false;
}

// A training deal is played like any other: each, played out by the computer seats (the
// person's seat too), keeps the rules, the first lead by the seat after the dealer included.
TEST_F(Menus, TrainingDealsArePlayedByTheRules)
{
    Uoptions::VitessePM = 0;
    // The record is created before the first deal starts, because it must be there while the cards
    // are played; jugeDonne reads it once each deal is over.
    Uextensions::TRecitDonne recit;
    Uextensions::FixeGraine(11);
    // One kind of training deal at each player count: a garde, a Petit to save, a Petit to hunt.
    const std::pair<int, int> cas[] = {
        {3, Garde}, {4, Umain::EntrainementPetitASauver}, {5, Umain::EntrainementPetitAChasser}};
    for (const auto &[nombre, genre] : cas) {
        const std::string nom = std::to_string(nombre) + " joueurs, entraînement " + std::to_string(genre);
        SCOPED_TRACE(nom);
        Uinterface::lancemenu();
        Uia::nombre = std::uint8_t(nombre);
        m->Entrainement1->menu()->actions().at(genre)->trigger();
        ASSERT_TRUE(Uextensions::PartieEnCours);
        // Plays the whole deal before returning, so the record is complete when it is judged on
        // the next line.
        ASSERT_TRUE(Usimulation::JoueDonne());
        const auto fautes = jugeDonne(recit, nom);
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
    }
}

TEST_F(Menus, AdviceByWhatTheDealWaitsFor)
{
    using namespace Uextensions;
    namespace A = Attente;
    Uextensions::FixeGraine(3);
    m->menuClic(5);
    ASSERT_TRUE(m->MConseil->isEnabled());
    EXPECT_EQ(m->MConseil->shortcut(), QKeySequence(Qt::Key_F6));
    // The test writes the waiting state by hand without the deal really being there, so the true
    // state is kept and put back at the end.
    const std::uint8_t garde = AttenteDe;
    const struct {
        std::uint8_t etat;
        const char *conseil;
    } cas[] = {{A::AucuneDonne, "Je vous conseille de etre patient"},
               {A::PauseCarte, "Je vous conseille de etre patient"},
               {A::RienAttendu, "Je vous conseille de etre patient"},
               {A::ChienMontre, "Je vous conseille de cliquer quelque part"},
               {A::ClicCarte, "Je vous conseille de cliquer quelque part"},
               {std::uint8_t(A::RienAttendu + A::PliPrecedent), "Je vous conseille de cliquer quelque part"},
               {A::EcartPersonne, "Désolé, je ne peux vous aider"},
               {A::ChoixPoignee, "Désolé, je ne peux vous aider"}};
    // Each state is set directly and the advice asked for through the menu entry. The sum of
    // RienAttendu and PliPrecedent stands for looking at the previous trick while nothing else is
    // expected, and there a click is advised rather than patience.
    for (const auto &c : cas) {
        boites.clear();
        AttenteDe = c.etat;
        m->MConseil->trigger();
        ASSERT_EQ(boites.size(), 1) << int(c.etat);
        EXPECT_EQ(boites[0].texte, QString::fromUtf8(c.conseil)) << int(c.etat);
        EXPECT_EQ(boites[0].titre, QStringLiteral("Le conseil de Dr IA"));
    }

    // The bid: the classic player's, over the best bid so far.
    AttenteDe = A::ContratPersonne;
    for (std::uint8_t cmax : {0, 4}) {
        Cmax = cmax;
        // The expected bid is computed by a separate call with the same arguments as the advice
        // should use. A result of 0 means pass, and anything else indexes the contract names.
        const std::uint8_t k = Uia::prend(Uia::mapos, cmax);
        boites.clear();
        m->MConseil->trigger();
        ASSERT_EQ(boites.size(), 1);
        EXPECT_EQ(boites[0].texte, k ? "Je vous conseille de prendre une " + Scontrat[k]
                                     : QStringLiteral("Je vous conseille de passer"));
    }
    AttenteDe = A::AppelPersonne;
    Cmax = 2;
    // Conseil() returns only the end of the sentence; the opening "Je vous conseille de" seen in
    // the boxes is not part of it.
    EXPECT_EQ(Umain::Conseil(), "faire votre appel à " + Scouleur[Uia::faitappel(Uia::mapos, 2)]);
    AttenteDe = garde;
}

TEST_F(Menus, TheAdvisedCardStandsOutWhileTheBoxIsUp)
{
    using namespace Uextensions;
    Uextensions::FixeGraine(5);
    m->menuClic(5);
    // Pass until the person must play a card.
    QElapsedTimer t;
    t.start();
    // Plays the person's side until a card is due: passes each bid, deals again if the deal has
    // ended without play, and clicks past the dog or the contract. Events are processed on each
    // turn so that the computer seats can move.
    while (AttenteDe != Attente::CartePersonne && t.elapsed() < AttenteMax) {
        if (AttenteDe == Attente::ContratPersonne)
            m->ChoisiContrat(0);
        else if (AttenteDe == Attente::AucuneDonne)
            m->menuClic(5);
        else if (AttenteDe == Attente::ChienMontre || AttenteDe == Attente::ClicContrat)
            m->FormClick(QPoint(-1, -1));
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_EQ(AttenteDe, Attente::CartePersonne);
    // A copy of which cards are lowered, used at the end to check that asking for advice leaves
    // the hand as it was.
    const auto avant = Uinterface::baissee;
    const int n = NbCartesEnMain();
    QList<int> levees;
    // Replaces the fixture's callback for this test, because the card is raised only while the box
    // is up. Looking at the hand from inside the callback is the only moment when it can be seen;
    // card positions count from 1.
    Uboites::setRepondeur([&](const Uboites::Boite &b) {
        boites << b;
        for (int k = 1; k <= n; ++k)
            if (!Uinterface::baissee[k])
                levees << k;
        return b.parDefaut;
    });
    m->MConseil->trigger();
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0].texte, QStringLiteral("Je vous conseille de jouer cette carte"));
    ASSERT_EQ(levees.size(), 1);
    // The advised card is a card the person may play.
    EXPECT_TRUE(Uia::peutjouer(Uia::mapos, Uia::jou[Uia::mapos].cartes[levees[0]]));
    EXPECT_TRUE(Uinterface::baissee == avant);
    EXPECT_EQ(AttenteDe, Attente::CartePersonne);
}

TEST_F(Menus, HiddenCodesTypedInTheMainWindow)
{
    // Lower case counts; the reset letter restarts the buffer in the middle of a code.
    tape(m, QStringLiteral("xvelvelmorin"));
    // After "xvel" the second v starts the buffer again, so the letters that follow complete
    // VELMORIN once and raise one box.
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0].texte, QStringLiteral("Bonjour"));
    EXPECT_EQ(boites[0].titre, QStringLiteral("Velmorin"));
    // The buffer is held in capitals and is not emptied when a code is recognised.
    EXPECT_EQ(Umain::CodeSecret(), QStringLiteral("VELMORIN"));
    // A key a control passes on to its parents counts once.
    tape(Umain::TAbLabels[1], QStringLiteral("velmorin"));
    // The total goes from 1 to 2. Had the label and its parent both counted each key, the buffer
    // would have held doubled letters and no box would have appeared.
    EXPECT_EQ(boites.size(), 2);
    boites.clear();

    // The starting value is read rather than assumed, since the code flips the setting: typed once
    // it reverses it and shows the light, typed again it restores both.
    const bool enLigne = UIADLL::IAOnlineRequested;
    tape(m, QStringLiteral("VNORE"));
    EXPECT_EQ(UIADLL::IAOnlineRequested, !enLigne);
    EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Olive);
    tape(m, QStringLiteral("vnore"));
    EXPECT_EQ(UIADLL::IAOnlineRequested, enLigne);
    EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Cachee);

    QStringList appels;
    Umain::RecuperationIni = [&] { appels << "VRUDO"; };
    Umain::TestZqia = [&] { appels << "VMEKSO"; };
    Umain::ReactiveDiffere = [&] { appels << "VPALGU"; };
    // The three codes are typed in one run, separated by spaces, and each opening V clears what
    // came before. The unfinished VRUD calls nothing but stays in the buffer, which the last check
    // relies on.
    tape(m, QStringLiteral("vrudo vmekso vpalgu VRUD"));
    EXPECT_EQ(appels, (QStringList{"VRUDO", "VMEKSO", "VPALGU"}));
    // Keys typed in another window do not count.
    QWidget autre;
    tape(&autre, QStringLiteral("velmorin"));
    EXPECT_TRUE(boites.isEmpty());
    EXPECT_EQ(Umain::CodeSecret(), QStringLiteral("VRUD"));
}

TEST_F(Menus, CompetitionSpaceNeedsTheEngine)
{
    // Both ways to an engine are closed: a library that does not exist, and a local address where
    // no service is expected to answer. The short waits keep the refusal quick.
    UIADLL::nomFichierDLL = QStringLiteral("absente.so");
    UIADLL::adresseIAO = QStringLiteral("http://127.0.0.1:1/");
    UIADLL::attenteIAO = UIADLL::attentePing = 200;
    // No library loaded by an earlier test, no online service asked for.
    void *const charge = UIADLL::HandleDLL;
    // The handle of a library already loaded would count as an engine, so it is hidden during the
    // click and put back just after, before the checks.
    UIADLL::HandleDLL = nullptr;
    UIADLL::IAOnlineRequested = UIADLL::IAOnlineReady = false;
    bool connecte = false;
    // Takes the place of the real connection. It must not be reached, because the engine is
    // checked before anything is opened.
    Umain::ConnexionInternet = [&](bool) { connecte = true; };
    m->Tournois1Click();
    UIADLL::HandleDLL = charge;
    EXPECT_FALSE(connecte);
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0].titre, QStringLiteral("Espace compétition"));
    EXPECT_EQ(boites[0].texte, QStringLiteral("Pas de réponse IAonline et DLL introuvable, connexion à l'espace "
                                              "compétition impossible.\n\r\n\rEssayez de lancer Velmorin en mode "
                                              "administrateur."));
}

TEST_F(Menus, RightButtonShowsAPartlyHiddenCardWhole)
{
    Uextensions::FixeGraine(9);
    m->menuClic(5);
    // Card 2 is examined, so at least a third one must lie over it for it to be partly hidden.
    ASSERT_GT(Uextensions::NbCartesEnMain(), 2);
    // A reference to the live canvas, not a copy: each later copy(place) sees what has been drawn
    // since.
    QImage &toile = m->jeu->canvas();
    const int k = 2;
    // Cards count from 1 and are spaced espa apart, so card 2 starts one step from the left: with
    // decaX at 100 and espa at 30, x is 130. A raised card is drawn at the top of the strip, a
    // lowered one at decaY.
    const int x = Uinterface::decaX + (k - 1) * Uinterface::espa;
    const int y = Uinterface::baissee[k] ? Uinterface::decaY : 0;
    const Tcarte c = Uia::jou[Uia::mapos].cartes[k];
    const QRect place(x, y, Umain::lX, Umain::lY);
    const QImage avant = toile.copy(place);
    // Two pixels inside the left edge, in the strip the next card leaves uncovered, so that the
    // press falls on card 2 and not on its neighbour.
    const QPoint sur(x + 2, y + Umain::lY / 2);
    QMouseEvent appui(QEvent::MouseButtonPress, sur, m->jeu->mapToGlobal(sur), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(m->jeu, &appui);
    // Converted to the canvas format so that pixel values can be compared directly.
    QImage face = Umain::cartes2[c].convertToFormat(toile.format());
    QImage vu = toile.copy(place);
    // Where the card has no transparent corner, the whole face shows.
    EXPECT_EQ(vu.pixel(Umain::lX - 5, Umain::lY / 2), face.pixel(Umain::lX - 5, Umain::lY / 2));
    EXPECT_NE(vu, avant);
    QMouseEvent lache(QEvent::MouseButtonRelease, sur, m->jeu->mapToGlobal(sur), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(m->jeu, &lache);
    // Releasing the button must restore every pixel of the area, the overlapping neighbour
    // included.
    EXPECT_EQ(toile.copy(place), avant);
    // It played nothing.
    EXPECT_EQ(Uia::jou[Uia::mapos].cartes[k], c);
}

// At a table that forbids messengers, a press on the table checks them as a step of the deal
// does: the first press starts a background scan, the press after it ends the game.
TEST_F(Menus, APressOnTheTableEndsAGameWhereAMessengerRuns)
{
    QTemporaryDir d;
    const QString faux = d.filePath(QStringLiteral("pidgin"));
    // The process carries a messenger's name but is only a copy of the sleep command, so the scan
    // finds a real running process without any messenger being installed.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), faux));
    QProcess messagerie;
    messagerie.start(faux, {QStringLiteral("120")});
    ASSERT_TRUE(messagerie.waitForStarted(AttenteMax));
    const qint64 pid = messagerie.processId();
    // Limits the scan to this one process, so that other programs running on the test machine
    // cannot change the result.
    Uinternet::ProcessusRegarde = [pid](qint64 p) { return p == pid; };
    int retours = 0;
    Uinternet::RetourMenu = [&] { ++retours; };
    Uextensions::FixeGraine(9);
    m->menuClic(5);
    ASSERT_TRUE(Uextensions::PartieEnCours);
    // The network flags are set after the deal has started, so it begins as an ordinary local game
    // and only the presses are judged by the table's rule.
    Ureseau::JeuReseau = true;
    Ureseau::MaTable.accepteMessageries = false;
    const QPoint sur(5, 5);
    auto appuie = [&] {
        QMouseEvent appui(QEvent::MouseButtonPress, sur, m->jeu->mapToGlobal(sur), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m->jeu, &appui);
    };
    appuie();
    // No event runs meanwhile, so no step of the deal comes before the second press.
    QElapsedTimer t;
    t.start();
    while (Uinternet::ScanMessageriesEnCours() && t.elapsed() < AttenteMax)
        QThread::msleep(20);
    // The scan has finished by now, yet the game goes on: its result is acted upon only at the
    // next check, which the second press brings.
    EXPECT_TRUE(Uextensions::PartieEnCours);
    appuie();
    EXPECT_FALSE(Uextensions::PartieEnCours);
    // The return to the menu happens once, along with a single box announcing the end of the game.
    EXPECT_EQ(retours, 1);
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0].titre, QStringLiteral("Fin partie"));
    messagerie.kill();
    messagerie.waitForFinished(5000);
}

TEST_F(Menus, StartMenuHoverColoursTheEntryAndShowsItsHint)
{
    QEvent entre(QEvent::Enter), sort(QEvent::Leave);
    // The events are sent to the picture, but the colour changes on the label with the same
    // number, so the two arrays must stay in step. WasOn holds that number, and 0 when the pointer
    // is on no entry.
    QApplication::sendEvent(Umain::TAbImages[4], &entre);
    EXPECT_TRUE(Uinterface::TexteMess(0).contains(Umain::Smessages[4]));
    EXPECT_EQ(Umain::TAbLabels[4]->styleSheet(), QStringLiteral("color: yellow;"));
    EXPECT_EQ(Umain::TAbLabels[5]->styleSheet(), QStringLiteral("color: white;"));
    EXPECT_EQ(Umain::WasOn, 4);
    QApplication::sendEvent(Umain::TAbImages[4], &sort);
    EXPECT_TRUE(Uinterface::TexteMess(0).isEmpty());
    EXPECT_EQ(Umain::TAbLabels[4]->styleSheet(), QStringLiteral("color: white;"));
    EXPECT_EQ(Umain::WasOn, 0);
}

// Pictures of the menus and the about box: VELMORIN_CAPTURES_MENUS=<dir> writes them there.
TEST_F(Menus, PicturesOfTheMenusAndTheAboutBox)
{
    // Without the variable the test still renders each widget and checks that the image is not
    // null; it just saves nothing.
    const QString sortie = qEnvironmentVariable("VELMORIN_CAPTURES_MENUS");
    const auto garde = [&](QWidget *w, const QString &nom) {
        const QImage img = w->grab().toImage();
        EXPECT_FALSE(img.isNull()) << nom.toStdString();
        if (!sortie.isEmpty()) {
            EXPECT_TRUE(img.save(sortie + '/' + nom + ".png")) << nom.toStdString();
        }
    };
    if (!sortie.isEmpty())
        QDir().mkpath(sortie);
    m->menuClic(5);
    const QList<std::pair<QMenu *, QString>> menus = {{m->Jeu, "menu-jeu"},         {m->MPartie, "menu-partie"},
                                                      {m->MOptions, "menu-options"}, {m->MDiscussions, "menu-discussions"},
                                                      {m->MWeb, "menu-web"},         {m->MAide, "menu-aide"},
                                                      {m->Entrainement1->menu(), "menu-entrainement"}};
    for (const auto &[menu, nom] : menus) {
        // popup() returns at once, unlike exec(), so the menu can be drawn, captured and hidden
        // from here.
        menu->popup(m->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        garde(menu, nom);
        menu->hide();
    }
    garde(m, "fenetre-partie");
    Umain::AfficheAide(1027);
    garde(Umain::NavigateurAide()->window(), "aide-principes");
    Umain::Version = QStringLiteral("1.0.0.0");
    Uapropos::Tapropos b(m);
    b.show();
    QApplication::processEvents();
    garde(&b, "apropos");
    b.Image1Click();
    // At one pixel a step, 120 steps bring the credits into view before the picture is taken.
    for (int i = 0; i < 120; ++i)
        b.Timer1Timer();
    garde(&b, "apropos-credits");
}

// Maximise centres the table in the desktop; restore puts every control back.
TEST_F(Menus, MaximiseThenRestorePutsEveryControlBack)
{
    Uextensions::FixeGraine(4);
    m->menuClic(5);
    ASSERT_TRUE(Uextensions::PartieEnCours);
    // The computer seats bid until the person's turn, so that the table stays still.
    QElapsedTimer t;
    t.start();
    while (Uextensions::AttenteDe != Uextensions::Attente::ContratPersonne && t.elapsed() < AttenteMax)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(Uextensions::AttenteDe, Uextensions::Attente::ContratPersonne);
    // Lists the positions of the table's direct child widgets in the order of children(). Two
    // lists can be compared only while no control is added, removed or restacked between them.
    const auto positions = [this] {
        QList<QPoint> r;
        for (QObject *o : m->tapis->children())
            if (auto *w = qobject_cast<QWidget *>(o))
                r << w->pos();
        return r;
    };
    const QList<QPoint> avant = positions();
    const auto placesAvant = Uinterface::places;
    const QSize tapis = m->tapis->size();
    const QPoint nom = Umain::ens[2].nom->pos();
    const int gauche = Uinterface::decaX;

    m->WMSYSCOMMAND(0xF030);
    // Half of the spare room, rounded up: with a client width of 995, (1280 - 995 + 1) / 2 is 143.
    // The height works the same way, and every seat must move by exactly this amount.
    const int dx = (1280 - m->ClientWidth() + 1) / 2, dy = (1024 - m->ClientHeight() + 1) / 2;
    EXPECT_EQ(Umain::incX, dx);
    EXPECT_EQ(Umain::incY, dy);
    EXPECT_TRUE(Umain::HasBeenMaximized);
    EXPECT_EQ(m->tapis->size(), QSize(1280, 1024 - m->hauteurBarre));
    EXPECT_EQ(Umain::ens[2].nom->pos(), nom + QPoint(dx, dy));
    EXPECT_EQ(Uinterface::places[1][3].xl, placesAvant[1][3].xl + dx);
    EXPECT_EQ(Uinterface::places[2][1].y, placesAvant[2][1].y + dy);
    // The strip with the person's hand is the exception: instead of moving by dx it stretches over
    // the full width, and decaX shifts so that the cards stay centred in it.
    EXPECT_EQ(m->jeu->x(), 0);
    EXPECT_EQ(m->jeu->width(), 1280);
    // The hand stays centred under the person's place.
    EXPECT_EQ(Uinterface::decaX, gauche + dx);

    m->WMSYSCOMMAND(0xF120);
    EXPECT_EQ(positions(), avant);
    // Both indexes start at 1. The fields are compared one by one, so a coordinate shifted on
    // maximise but forgotten on restore is reported with its seat and its place.
    for (int i = 1; i <= 2 * Uinterface::NbPlacesMax; ++i)
        for (int j = 1; j <= 5; ++j) {
            const Uinterface::Tplace &a = Uinterface::places[i][j], &b = placesAvant[i][j];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.xl == b.xl && a.yl == b.yl) << i << ' ' << j;
        }
    EXPECT_EQ(m->tapis->size(), tapis);
    EXPECT_EQ(Uinterface::decaX, gauche);

    // A second maximise shifts again by a freshly computed amount.
    m->WMSYSCOMMAND(0xF032);
    EXPECT_EQ(Umain::incX, dx);
    m->WMSYSCOMMAND(0xF122);
    EXPECT_EQ(positions(), avant);
}

// Maximised by the window system, which tells the new state before the new size: the table and
// its status bar fill the window, the seats centred in it; restored, everything is back. (The
// smallest window size, on the test platform's 800 x 600 screen.)
TEST_F(Menus, MaximisingLaysTheTableOutForTheWholeWindow)
{
    // The state is reset and the screen size set before a new window is made, since the layout is
    // chosen for that size. From here on m is the new window.
    ResetModele();
    Umain::FixeTailleEcran(QSize(800, 600));
    m = new Umain::Tmain;
    m->show();
    ASSERT_EQ(Uinterface::Resolution, 1);
    m->menuClic(5);
    ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; }));
    const QSize normale = m->size(), tapis = m->tapis->size();
    const QPoint nom = Umain::ens[2].nom->pos();
    QWidget *barre = m->barre[0]->parentWidget();
    m->showMaximized();
    // The window system applies the new size later, so the test waits for it to change before
    // measuring anything.
    ASSERT_TRUE(attendQue([&] { return m->size() != normale; }));
    ASSERT_GT(m->width(), normale.width());
    // The result of this wait is not asserted: if the layout never follows, the detailed checks
    // below say which measure is wrong.
    attendQue([this] { return m->tapis->width() == m->centralWidget()->width(); });
    const QRect centre = m->centralWidget()->geometry();
    EXPECT_EQ(m->tapis->width(), centre.width());
    EXPECT_EQ(barre->width(), centre.width());
    EXPECT_EQ(m->tapis->height() + barre->height(), centre.height());
    // QRect::bottom() is the last row inside the rectangle: with y at 0 and a height of 600 it is
    // 599. The point just under the bar is therefore compared with bottom() + 1.
    EXPECT_EQ(barre->mapTo(m, QPoint(0, barre->height())).y(), centre.bottom() + 1);
    // The seats move by half the room gained, rounded up. The status bar's height is taken off
    // first because the table does not cover it.
    EXPECT_EQ(Umain::ens[2].nom->pos(), nom + QPoint((centre.width() - tapis.width() + 1) / 2,
                                                      (centre.height() - m->hauteurBarre - tapis.height() + 1) / 2));
    m->showNormal();
    ASSERT_TRUE(attendQue([&] { return m->size() == normale; }));
    attendQue([&] { return m->tapis->size() == tapis; });
    EXPECT_EQ(m->tapis->size(), tapis);
    EXPECT_EQ(Umain::ens[2].nom->pos(), nom);
}

TEST_F(Menus, ASlamTickedIsConfirmedFirst)
{
    for (QCheckBox *c : {m->Cchelem, m->Cchelem2}) {
        for (auto r : {Uboites::Bouton::Non, Uboites::Bouton::Oui}) {
            boites.clear();
            reponse = r;
            c->setChecked(false);
            // click() does nothing on a disabled box, and the slam boxes may be disabled at this
            // stage, so it is enabled by hand. Only the click, not the setChecked call before it,
            // may raise the question.
            c->setEnabled(true);
            c->click();
            ASSERT_EQ(boites.size(), 1);
            EXPECT_EQ(boites[0].texte, QStringLiteral("Êtes-vous sûr de vouloir demander un chelem ?"));
            EXPECT_EQ(boites[0].titre, QStringLiteral("Confirmation de chelem"));
            // Answering "Non" must undo the tick that the click has just made; answering "Oui"
            // keeps it.
            EXPECT_EQ(c->isChecked(), r == Uboites::Bouton::Oui);
        }
    }
}

// Each function key belongs to one entry, and pressing it does what the entry does.
TEST_F(Menus, FunctionKeysReachTheirEntries)
{
    const struct {
        int touche;
        const char *entree;
    } cas[] = {{Qt::Key_F1, "Sommaire"},           {Qt::Key_F2, "Nouvelle"},
               {Qt::Key_F3, "3 joueurs"},          {Qt::Key_F4, "4 joueurs"},
               {Qt::Key_F5, "5 joueurs"},          {Qt::Key_F6, "&Conseil"},
               {Qt::Key_F7, "&Aide au jeu"},       {Qt::Key_F8, "&Scores"},
               {Qt::Key_F9, "Espace compétition"}, {Qt::Key_F10, "Jeu sur &Internet"},
               {Qt::Key_F11, "Jeu en &Réseau local"}};
    for (const auto &c : cas) {
        // All entries with the key are collected, not just the first: Qt treats a shortcut shared
        // by two active actions as ambiguous and triggers neither, so a duplicate must fail here.
        QStringList avecLaTouche;
        for (QAction *a : m->findChildren<QAction *>())
            if (a->shortcut() == QKeySequence(c.touche))
                avecLaTouche << a->text();
        EXPECT_EQ(avecLaTouche, QStringList{QString::fromUtf8(c.entree)}) << c.entree;
    }
    // F4 starts a game at four players, where F6 gives advice.
    entree("4 joueurs")->trigger();
    EXPECT_EQ(Uia::nombre, 4);
    ASSERT_TRUE(Uextensions::PartieEnCours);
    entree("&Conseil")->trigger();
    ASSERT_EQ(boites.size(), 1);
    // The title identifies the box as the advice, whatever its wording, which depends on how far
    // the deal has gone.
    EXPECT_EQ(boites[0].titre, QStringLiteral("Le conseil de Dr IA"));
}

} // namespace
