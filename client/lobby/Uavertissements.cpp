/*
 * Builds two dialogs that put a question to the player and answer through the code given to
 * done(). The first returns its code and stores nothing itself. The second is one class with two
 * texts, chosen by its constructor flag, and it also writes the notice's display option when the
 * player agrees. Both are put together from the same label helper, and their widgets are freed
 * with the dialog through Qt's parent chain.
 */
#include "lobby/Uavertissements.h"

#include "base/Uaide.h"
#include "base/UsansCadre.h"
#include "base/Utitre.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "net/UreseauSession.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Uavertissements {

namespace {

// Makes a wrapping label owned by parent. font() gives a read-only font, so bold is set on a copy
// that is then handed back to the label.
QLabel *ligne(const QString &texte, QWidget *parent, bool gras = false)
{
    auto *l = new QLabel(texte, parent);
    l->setWordWrap(true);
    if (gras) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

TAvertissement::TAvertissement(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Avertissement"));
    setWindowTitle(QStringLiteral("Jouer sur Internet"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(ligne(QStringLiteral("Bienvenue sur Velmorin !"), this, true));
    v->addWidget(ligne(QStringLiteral("Il existe des règles d'éthique sur ce site, comme sur Internet."), this));
    auto *lien = ligne(QStringLiteral("Vous pouvez les retrouver sur notre site web, en <a href=\"#\">cliquant ici</a>"),
                       this);
    // The "#" target only makes the text clickable: the address is put together at the click, from
    // the values Ureseau::https and Ureseau::extensions have then.
    connect(lien, &QLabel::linkActivated, this, [] {
        Ureseau::OuvreBrowser(Ureseau::https + QStringLiteral("site/ethique.") + Ureseau::extensions);
    });
    v->addWidget(lien);
    v->addWidget(ligne(QStringLiteral("Attention, si vous ne respectez pas ces règles, Drevanel pourra vous exclure "
                                      "immédiatement du jeu sur Internet, sans préavis et sans possibilité d'un "
                                      "quelconque remboursement."),
                       this));
    auto *b = new QHBoxLayout;
    b->addStretch();
    Brefuse = new QPushButton(QStringLiteral("Je refuse !"), this);
    Baccepte = new QPushButton(QStringLiteral("J'accepte"), this);
    b->addWidget(Brefuse);
    b->addWidget(Baccepte);
    v->addLayout(b);
    connect(Baccepte, &QPushButton::clicked, this, [this] { done(5); });
    connect(Brefuse, &QPushButton::clicked, this, [this] { done(1); });
}

// fft picks the name, the texts and the border here; m_fft keeps it for the Oui handler. The
// labels are created with the dialog as parent, and the layout moves them to the widget it was
// installed on.
TavertissementTable::TavertissementTable(bool fft, QWidget *parent) : QDialog(parent), m_fft(fft)
{
    // The federation-table notice has no border icons: it is answered by its buttons.
    auto *v = new QVBoxLayout(fft ? UsansCadre::Habille(this) : this);
    if (fft) {
        setObjectName(QStringLiteral("avertissementFFT"));
        setWindowTitle(QStringLiteral("Table FFT"));
        setProperty("HelpContext", ContexteAideFFT);
        v->addWidget(ligne(QStringLiteral("Attention, vous essayez d'entrer sur une table respectant la signalisation "
                                          "préconisée par la FFT."),
                           this));
        auto *aide = new QHBoxLayout;
        aide->addWidget(ligne(QStringLiteral("Si vous ne connaissez pas celle-ci, merci de vous renseignez à ce sujet  :"),
                              this),
                        1);
        Baide = new QPushButton(QStringLiteral("Aide"), this);
        // With no default button set, QDialog lets Enter press the first auto-default one. Baide
        // is created before Oui and Non, so without this line Enter could open the help instead of
        // answering.
        Baide->setAutoDefault(false);
        aide->addWidget(Baide);
        v->addLayout(aide);
        connect(Baide, &QPushButton::clicked, this, [] { Uaide::Montre(ContexteAideFFT); });
    } else {
        setObjectName(QStringLiteral("avertissementMessInterdites"));
        setWindowTitle(QStringLiteral("Messageries Interdites"));
        v->addWidget(ligne(QStringLiteral("Attention, vous essayez d'entrer sur une table où les messageries "
                                          "instantanées sont interdites."),
                           this));
        v->addWidget(ligne(QStringLiteral("Si vous y entrez, vos messageries seront fermées, et toute tentative "
                                          "d'ouverture vous fera quitter la table."),
                           this));
    }
    v->addWidget(ligne(QStringLiteral("Souhaitez-vous continuer ?"), this, true));
    fini = new QCheckBox(QStringLiteral("Ne plus voir ce message"), this);
    v->addWidget(fini);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Boui = new QPushButton(QStringLiteral("Oui"), this);
    Bnon = new QPushButton(QStringLiteral("Non"), this);
    b->addWidget(Boui);
    b->addWidget(Bnon);
    v->addLayout(b);
    Utitre::TitreEntier(this);
    // The conditional picks the option itself, not its value, so one assignment serves both
    // notices. Example: m_fft true and the box ticked writes false to MontreAvertissementFFT and
    // leaves the messenger option alone; an unticked box writes true.
    connect(Boui, &QPushButton::clicked, this, [this] {
        (m_fft ? Uoptions::MontreAvertissementFFT : Uoptions::MontreAvertissementMessageriesInterdites) =
            !fini->isChecked();
        done(6);
    });
    // Non ignores the check box: ticking it changes no option unless Oui is pressed.
    connect(Bnon, &QPushButton::clicked, this, [this] { done(7); });
}

// Closed by its title bar or Escape: a "Non" like the button's.
void TavertissementTable::reject() { done(7); }

} // namespace Uavertissements
