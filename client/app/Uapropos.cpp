/*
 * Builds the about dialog, whose upper area shows the logo with a text beneath it that scrolls by
 * itself. A click on the logo or on the licence button picks the text and passes it to defile,
 * which resizes the content, goes back to the top and starts Timer1. Each tick moves the bar by
 * one pixel until the end is near or the shared stop flag is set, and finDefilement then rewinds.
 * Leaving by OK or by reject takes one path, which halts the scrolling before closing. Installe
 * registers the function that creates the dialog.
 */
#include "app/Uapropos.h"

#include "app/Umain.h"
#include "app/Uressources.h"
#include "base/Uplacement.h"
#include "base/Uboites.h"
#include "base/UmainModele.h"
#include "players/UIADLL.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace Uapropos {

// Raised when the dialog closes, lowered when it is shown and when a scrolling starts; a tick that
// finds it raised ends the scrolling.
bool stop = false;
// The dialog built last; being a QPointer, it turns null once that dialog is destroyed.
QPointer<Tapropos> apropos;

namespace {

constexpr int LargeurBoite = 460;
constexpr int HauteurBoite = 145;
constexpr int HauteurLogo = 140;
constexpr int PauseDefilement = 50;   // ms between two one-pixel steps

// One entry per displayed line, the empty ones being vertical space. The height given in
// Image1Click is fixed, so it must stay large enough if lines are added.
const char *const Credits[] = {
    "", "", "",
    "Ont participé à ce logiciel :",
    "",
    "L'équipe de Velmorin",
    "pour le jeu, le moteur et les règles",
    "",
    "Remerciements à",
    "",
    "les testeurs,  les dépanneurs,",
    "les mods, les profs, les arbitres,",
    "et les organisateurs des compétitions.",
    "",
    "Réalisé avec Qt 6, CMake, GCC et GoogleTest",
    "", "", "",
    "FIN",
};

// The logo: the name over the four suits on the table's green.
QPixmap logo()
{
    QPixmap p(LargeurBoite - 20, HauteurLogo - 10);
    // A new pixmap holds undefined pixels; the transparent fill lets the dialog show around the
    // rounded corners.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0, 110, 40));
    g.setPen(QPen(QColor(230, 200, 60), 3));
    g.drawRoundedRect(QRectF(p.rect()).adjusted(2, 2, -2, -2), 16, 16);
    QFont f(QStringLiteral("Serif"), 30, QFont::Bold);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 10, p.width(), 60), Qt::AlignCenter, QStringLiteral("Velmorin"));
    f.setPointSize(26);
    g.setFont(f);
    const QString couleurs[4] = {QStringLiteral("♥"), QStringLiteral("♠"), QStringLiteral("♦"), QStringLiteral("♣")};
    for (int i = 0; i < 4; ++i) {
        // The suits alternate in the array, so an even index is a red one.
        g.setPen(i % 2 == 0 ? QColor(220, 40, 40) : QColor(20, 20, 20));
        g.setBrush(Qt::white);
        // Cards 44 wide every 56 pixels: with a pixmap 440 wide they start at 110, 166, 222 and
        // 278.
        const QRect r(p.width() / 2 - 110 + 56 * i, 72, 44, 44);
        // The card is drawn without an outline; restore then brings back the suit's colour for the
        // symbol.
        g.save();
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(r, 6, 6);
        g.restore();
        g.drawText(r, Qt::AlignCenter, couleurs[i]);
    }
    return p;
}

} // namespace

Tapropos::Tapropos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tapropos"));
    setWindowTitle(QStringLiteral("A propos de Velmorin"));
    setProperty("HelpContext", 1017);
    Uplacement::FixeRegle(this, Uplacement::Regle::Ecran);
    resize(443, 265);
    setMinimumSize(350, 260);
    setMaximumSize(470, 387);
    apropos = this;

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(0, 0, LargeurBoite, HauteurBoite);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->verticalScrollBar()->setSingleStep(1);
    // The content keeps the size defile gives it, and the scroll range follows from that size.
    ScrollBox1->setWidgetResizable(false);
    auto *contenu = new QWidget;
    // Narrower by the scroll bar, so that the bar does not cover the text.
    const int largeur = LargeurBoite - ScrollBox1->verticalScrollBar()->sizeHint().width();
    Image1 = new QLabel(contenu);
    Image1->setPixmap(logo());
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setGeometry(0, 0, largeur, HauteurLogo);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    licence = new QTextEdit(contenu);
    licence->setReadOnly(true);
    licence->setFrameShape(QFrame::NoFrame);
    licence->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    licence->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    licence->setBackgroundRole(QPalette::Window);
    licence->viewport()->setBackgroundRole(QPalette::Window);
    // No height until a text is chosen: the content is then 140 high in a box of 145, with nothing
    // to scroll.
    licence->setGeometry(0, HauteurLogo, largeur, 0);
    contenu->resize(largeur, HauteurLogo);
    // The scroll area takes ownership of contenu, created without a parent.
    ScrollBox1->setWidget(contenu);

    auto *cadre = new QFrame(this);
    cadre->setFrameShape(QFrame::Box);
    cadre->setFrameShadow(QFrame::Sunken);
    cadre->setGeometry(8, HauteurBoite + 8, 427, 56);
    version = new QLabel(cadre);
    version->setAlignment(Qt::AlignCenter);
    version->setGeometry(4, 4, 419, 48);
    version->setStyleSheet(QStringLiteral("color: blue;"));
    version->setFont(QFont(QStringLiteral("Arial"), 13));

    BitBtn1 = new QPushButton(QStringLiteral("Licence"), this);
    BitBtn1->setGeometry(100, 225, 100, 28);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(243, 225, 100, 28);
    OKButton->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &Tapropos::BitBtn1Click);
    connect(OKButton, &QPushButton::clicked, this, &Tapropos::OKButtonClick);

    Timer1 = new QTimer(this);
    Timer1->setInterval(PauseDefilement);
    connect(Timer1, &QTimer::timeout, this, &Tapropos::Timer1Timer);

    // What the window menu offers elsewhere: the hidden game.
    MenuSysteme = new QMenu(this);
    QAction *jeu = MenuSysteme->addAction(QStringLiteral("&Ni oui, ni non"));
    jeu->setData(121);
    connect(jeu, &QAction::triggered, this, &Tapropos::niouininon);
}

bool Tapropos::Defile() const { return Timer1->isActive(); }

void Tapropos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
    FormActivate();
}

void Tapropos::FormShow()
{
    version->setText(QStringLiteral("Velmorin ") + Umain::Version + QStringLiteral(" DLL ") + UIADLL::nomFichierDLL);
}

void Tapropos::FormActivate() { stop = false; }

// Escape and the window's close button come here too, so they also stop the scrolling and give
// Accepted.
void Tapropos::reject() { OKButtonClick(); }

void Tapropos::contextMenuEvent(QContextMenuEvent *e) { MenuSysteme->popup(e->globalPos()); }

// A QLabel has no click signal, so the left button's release on the logo stands for one. The event
// is still passed on.
bool Tapropos::eventFilter(QObject *o, QEvent *e)
{
    if (o == Image1 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
        Image1Click();
    return QDialog::eventFilter(o, e);
}

// Shows texte under the logo in a field hauteur pixels high and starts scrolling it. The height is
// not measured from the text: the caller must give enough.
void Tapropos::defile(const QString &texte, int hauteur, Qt::Alignment alignement)
{
    licence->clear();
    licence->setGeometry(licence->x(), HauteurLogo, licence->width(), hauteur);
    QTextOption o = licence->document()->defaultTextOption();
    o.setAlignment(alignement);
    licence->document()->setDefaultTextOption(o);
    licence->setPlainText(texte);
    // The content must grow with the field, since the bar's maximum is its height less the box's:
    // 140 + 670 - 145 = 665 for the credits.
    ScrollBox1->widget()->resize(ScrollBox1->widget()->width(), HauteurLogo + hauteur);
    ScrollBox1->verticalScrollBar()->setValue(0);
    // A click during a scrolling starts the new text from the top; the pause timer carries both.
    stop = false;
    Timer1->start();
}

void Tapropos::Timer1Timer()
{
    QScrollBar *b = ScrollBox1->verticalScrollBar();
    // Ends 8 pixels short of the maximum: with 665, the last position is 657, reached after about
    // 33 seconds at 50 ms a step.
    if (stop || b->value() + 1 > b->maximum() - 8) {
        finDefilement();
        return;
    }
    b->setValue(b->value() + 1);
}

void Tapropos::finDefilement()
{
    Timer1->stop();
    ScrollBox1->verticalScrollBar()->setValue(0);
}

void Tapropos::BitBtn1Click()
{
    QString texte;
    QFile f(Umain::pgdatapath + QStringLiteral("licence.txt"));
    // A file that can't be opened or exceeds 1 MiB leaves the text empty, and the blank field
    // scrolls all the same.
    if (f.open(QIODevice::ReadOnly) && f.size() <= 1024 * 1024)
        texte = QString::fromUtf8(f.readAll());
    defile(texte, 3700, Qt::AlignLeft);
}

void Tapropos::Image1Click()
{
    QStringList lignes;
    for (const char *l : Credits)
        lignes << QString::fromUtf8(l);
    defile(lignes.join(QLatin1Char('\n')), 670, Qt::AlignHCenter);
}

void Tapropos::OKButtonClick()
{
    stop = true;
    finDefilement();
    done(QDialog::Accepted);
}

void Tapropos::niouininon()
{
    const QString titre = QStringLiteral("Jeu caché");
    // Answering yes already loses the game; no only brings the other message.
    if (Uboites::OuiNon(QStringLiteral("Voulez-vous jouer à \"ni oui, ni non\""), titre, this))
        Uboites::Message(QStringLiteral("Vous avez perdu."), titre, Uboites::Genre::Erreur, this);
    else
        Uboites::Message(QStringLiteral("Tant pis, on continue le tarot..."), titre, Uboites::Genre::Information, this);
}

void Installe()
{
    // Nothing is built here: each call of the stored function creates a new dialog, which its
    // owner, if any, deletes as its parent.
    Uressources::Apropos.cree = [](QWidget *owner) -> QWidget * { return new Tapropos(owner); };
}

} // namespace Uapropos
