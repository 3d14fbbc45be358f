/*
 * Shows the welcome texts and the notice of a deal under way, and records whether the player wants
 * to see them again. The welcome window has no layout: its widgets are made once and place()
 * positions them by hand on each showing and each resize. Its links carry short keys, which
 * AdresseLien turns into addresses at the click. The check boxes ask to hide a message while the
 * options mean "show it", so each is stored inverted, and only by the OK path.
 */
#include "lobby/Ubienvenue.h"

#include "base/Uplacement.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "net/UreseauSession.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace Ubienvenue {

namespace {

// Given to setHtml, so line breaks in this text count as spaces and the tags do the layout.
const char *const TexteAccueil = R"(<p>Lorsque vous vous connectez en ligne sur Velmorin vous découvrez les deux fenêtres suivantes :</p>
<p><b>FENETRE DE GAUCHE</b><br>
Le chat global, où tous les joueurs connectés peuvent discuter, et à côté la liste des joueurs
présents. Les pseudos des modérateurs sont écrits en bleu : n'hésitez pas à leur poser vos
questions.</p>
<p><b>FENETRE DE DROITE</b><br>
La liste des tables ouvertes et des joueurs qui y sont assis. Les symboles de chaque table sont
expliqués sous « LEGENDE ». La liste se met à jour d'elle-même ; pour la mettre à jour tout de
suite, cliquez sur « RAFRAICHIR ».</p>
<p><b>POUR REJOINDRE UNE TABLE</b><br>
Choisissez une table qui a une place libre (marquée d'un triangle bleu) et cliquez sur le bouton
« REJOINDRE ». Si l'entrée vous est refusée, c'est en général que l'hôte attend quelqu'un : essayez
une autre table. Chaque table a son propre chat.</p>
<p><b>CREER VOTRE TABLE, bouton « CREER »</b><br>
Avant de créer votre propre table, prenez le temps de découvrir le programme et les fonctions de
l'hôte d'une table : c'est lui qui accueille les joueurs et lance les donnes.</p>
<p><b>ETHIQUE</b><br>
Velmorin se veut un lieu convivial, ouvert à tous les âges. Evitez les remarques ou les actes qui
gênent les autres joueurs. Bon jeu !</p>)";

// Given to setPlainText: line breaks and leading spaces appear as typed, and a tag would be shown
// literally.
const char *const TexteCompetition = R"(1. Présentation

L'Espace Compétition accueille les joueurs qui aiment se mesurer aux autres :
 - des championnats, par équipe ou en individuel, qui se jouent sur plusieurs semaines avec des divisions ;
 - Le Mode Défi : une équipe contre une autre, sur les mêmes donnes ;
 - Le Mode Différé en équipe et Le Différé en mode individuel : 16 donnes par semaine, quatre différés hebdomadaires de 16 donnes et un différé de 78 donnes sur deux semaines ;
 - Le Mode Live! : 12 donnes contre l'ordinateur toutes les 30 minutes ;
 - Les tables libres : des tables à 4 joueurs entre joueurs qui respectent les conventions de la FFT.

2. Nouveautés

 - "Silence, on joue!" : les messageries instantanées sont bloquées pendant les parties, sauf sur les tables dont l'hôte les autorise ; on quitte le chat global en rejoignant une table, et le chat de la table est fermé pendant une donne.
 - Des donnes de qualité.
 - Un pseudo, un joueur.
 - Des robots survitaminés : un nouveau joueur de l'ordinateur qui respecte les conventions de la FFT.
 - Nouveau programme d'amélioration : signalez un coup faible de l'ordinateur en deux clics.
)";

// cible goes into the href unescaped, so it must hold no quote; texte is escaped. linkActivated
// hands cible back at the click, and AdresseLien then makes the address of it.
QLabel *lien(const QString &texte, const QString &cible, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(cible, texte.toHtmlEscaped()), parent);
    // Replaces the label's default flags, so that the link can also be reached and opened from the
    // keyboard.
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(l, &QLabel::linkActivated, l, [](const QString &c) { Ureseau::OuvreBrowser(AdresseLien(c)); });
    return l;
}

} // namespace

// Any key other than the two tested becomes a page name: "faq" gives the base, then "site/faq.",
// then Ureseau::extensions. No slash is inserted after the base, so Ureseau::https must end with
// one.
QString AdresseLien(const QString &lien)
{
    if (lien == QLatin1String("accueil"))
        return Ureseau::https;
    if (lien == QLatin1String("compet"))
        return Ureseau::https + QStringLiteral("compet");
    return Ureseau::https + QStringLiteral("site/") + lien + QLatin1Char('.') + Ureseau::extensions;
}

TMessageBienvenue::TMessageBienvenue(bool competition, QWidget *parent) : QDialog(parent), EC(competition)
{
    setObjectName(EC ? QStringLiteral("MessageBienvenueEC") : QStringLiteral("MessageBienvenue"));
    setWindowTitle(EC ? QStringLiteral("Bienvenue sur l'Espace Compétition de Velmorin !")
                      : QStringLiteral("Bienvenue sur Velmorin !"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Qt holds back the resize event of a window not yet shown, so place(), which uses Texte, Bok
    // and Cpropose without a null test, does not run before they exist below.
    resize(800, 540);
    Texte = new QTextBrowser(this);
    Texte->setObjectName(QStringLiteral("Texte"));
    // A click on a link in the text must not make the browser load another page in place of the
    // message.
    Texte->setOpenLinks(false);
    Texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (EC)
        Texte->setPlainText(QString::fromUtf8(TexteCompetition));
    else
        Texte->setHtml(QString::fromUtf8(TexteAccueil));
    if (EC) {
        autres = new QLabel(QStringLiteral("Accueil de l'Espace Compétition : "), this);
        LhomePage = lien(Ureseau::https + QStringLiteral("compet"), QStringLiteral("compet"), this);
    } else {
        autres = new QLabel(QStringLiteral("Autres sites à visiter : "), this);
        LhomePage = lien(Ureseau::https, QStringLiteral("accueil"), this);
        Lfaq = lien(QStringLiteral("la FAQ"), QStringLiteral("faq"), this);
        Lnetiquette = lien(QStringLiteral("Une Netiquette"), QStringLiteral("netiquette"), this);
    }
    Cpropose = new QCheckBox(QStringLiteral("Ne plus afficher ce message"), this);
    Bok = new QPushButton(QStringLiteral("Ok !"), this);
    Bok->setDefault(true);
    connect(Bok, &QPushButton::clicked, this, &TMessageBienvenue::BokClick);
}

// The text fills the window down to 42 pixels from the bottom; at 800 x 540 it is 792 x 494 and
// ends at y = 498. The widgets below it are lined up on the button.
void TMessageBienvenue::place()
{
    const int w = width(), h = height();
    Texte->setGeometry(4, 4, w - 8, h - 46);
    // Sizes come first, since the positions below are computed from them. Lfaq and Lnetiquette are
    // null in the competition window.
    for (QWidget *c : std::initializer_list<QWidget *>{autres, LhomePage, Lfaq, Lnetiquette, Cpropose, Bok})
        if (c)
            c->adjustSize();
    // With a window 540 high and a button 24 high: 498 + 11 = 509, so the button ends at 533.
    const int haut = h - 42 + (46 - Bok->height()) / 2;
    Bok->move(w - 10 - Bok->width(), haut);
    Cpropose->move(Bok->x() - 10 - Cpropose->width(), haut + (Bok->height() - Cpropose->height()) / 2);
    // The links run from the left with 12 pixels between them: after a first label 100 wide, the
    // next starts at 8 + 100 + 12 = 120.
    int x = 8;
    for (QLabel *l : {autres, LhomePage, Lfaq, Lnetiquette})
        if (l) {
            l->move(x, haut + (Bok->height() - l->height()) / 2);
            x += l->width() + 12;
        }
}

void TMessageBienvenue::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A restore from the taskbar (the window came back with the program) is no new showing.
    if (e->spontaneous())
        return;
    // A window shown again at the same size gets no resize event, so the placing cannot be left to
    // resizeEvent alone.
    place();
}

void TMessageBienvenue::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    place();
}

// Ends with the same code as reject(), so a caller cannot tell them apart by the result; the
// difference is that the option is written here.
void TMessageBienvenue::BokClick()
{
    (EC ? Uoptions::MontreBienvenueEC : Uoptions::MontreBienvenue) = !Cpropose->isChecked();
    done(1);
}

// Closing the window gives 1 too and leaves the option as it was; Escape is the Ok! button.
void TMessageBienvenue::reject() { done(1); }

// QDialog would send Escape to reject(), which drops the check box. Escape with a modifier still
// takes QDialog's path.
void TMessageBienvenue::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        BokClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

TpartieEnCoursPatienter::TpartieEnCoursPatienter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("partieEnCoursPatienter"));
    setWindowTitle(QStringLiteral("Partie en cours"));
    // CustomizeWindowHint turns off the default title-bar set, so the bar has just the parts
    // listed here: title, system menu and close button.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // It waits for the person's OK: the program brought back from the taskbar shows it in front.
    Uplacement::FixeAttente(this, true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Vous venez de rejoindre une table. Une partie est déjà en cours."), this));
    v->addWidget(new QLabel(
        QStringLiteral(" Merci de patienter jusque la fin de la donne. Vous pourrez ensuite jouer."), this));
    auto *b = new QHBoxLayout;
    Cpropose = new QCheckBox(QStringLiteral("Ne plus afficher ce message"), this);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    b->addWidget(Cpropose);
    b->addStretch();
    b->addWidget(Button1);
    v->addLayout(b);
    connect(Button1, &QPushButton::clicked, this, &TpartieEnCoursPatienter::Button1Click);
}

// Hides without done(), so the window stays usable for the next showing and its check box keeps
// its state. Closing by the title bar or Escape hides it too but does not come through here, so
// the option stays as it was.
void TpartieEnCoursPatienter::Button1Click()
{
    hide();
    Uoptions::MessagePartieEnCours = !Cpropose->isChecked();
}

} // namespace Ubienvenue
