#include "app/UVoirLesJeux.h"

#include "app/Umain.h"
#include "game/Uextensions.h"
#include "game/Uia.h"
#include "base/Uplacement.h"
#include "game/UinterfaceEtat.h"
#include "lobby/Udiffere.h"
#include "net/Ureseau.h"

#include <QPainter>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>

namespace UVoirLesJeux {

QPointer<TVoirLesJeux> VoirLesJeux;

TVoirLesJeux::TVoirLesJeux(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VoirLesJeux"));
    setWindowTitle(QStringLiteral("Mains des joueurs"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(682, 460);
    m_police = QFont(QStringLiteral("Arial"), 10);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

TVoirLesJeux::~TVoirLesJeux() = default;

void TVoirLesJeux::FormShow()
{
    drawing = false;
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The rows of the hands need 3.5 card heights, within the screen.
    const QSize ecran = Uplacement::Zone(this).size() - QSize(8, 40);
    setMinimumSize(QSize(8 * Umain::lX, Umain::lY * 7 / 2).boundedTo(ecran));
}

void TVoirLesJeux::showEvent(QShowEvent *e)
{
    if (!e->spontaneous())
        FormShow();
    QWidget::showEvent(e);
    afficheJeux();
}

void TVoirLesJeux::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    afficheJeux();
}

void TVoirLesJeux::dispose()
{
    using namespace Uextensions;
    m_cartes.clear();
    m_noms.clear();
    m_montre = false;
    if (((Ureseau::JeuInternet && !Ureseau::IsSpectateur) || Udiffere::isdiffere)
        && Ureseau::EtatReseau != Ureseau::TEtatReseau::FinDeDonne)
        return;
    const int n = Uia::nombre;
    if (n < 3 || n > 5)
        return;
    m_montre = true;
    const int lX = Umain::lX, lY = Umain::lY;
    const int hauteur = height();
    // The dog as dealt down the upper half of the right-hand column, the discard down the lower
    // half. Each card must show its rank and the suit under it, as the hands' cards do: where the
    // step would hide them, a pile goes in two lines, the second a corner further right, and the
    // hands make room for the first.
    const int taille = std::max({int(NbCartChien()), Uia::chiendeb.count(), Uia::chien.count()});
    const QSize index = Umain::IndexCarte();
    const int place = hauteur / 2 - lY - 10;
    const bool deuxLignes = taille > 1 && place / (taille - 1) < index.height();
    const int parLigne = deuxLignes ? (taille + 1) / 2 : taille;
    const int pasChien = parLigne > 1 ? place / (parLigne - 1) : 0;
    const int decalage = deuxLignes ? index.width() + 4 : 0;
    const int largeur = width() - lX - 40 - decalage;
    // Once the deal is over the hands are those it was dealt with: the played cards have left
    // the seats' hands by then.
    const bool finie = !PartieEnCours;
    const int enMain = finie ? NbCartJeu() : NbCartesEnMain();
    pasX = enMain < 2 ? lX / 3 : (largeur - lX) / (enMain - 1);
    pasY = hauteur / n;
    for (int j = 1; j <= n; ++j) {
        Arr<Tcarte, 1, 30> main;
        if (finie) {
            main = OrdreAffichage(DonneEnCours.jeux[j]);
        } else {
            InitCartes(j);
            main = Uia::jou[j].cartes;
        }
        for (int i = 1; i <= enMain && i <= 30; ++i)
            if (main[i] != PasDeCarte)
                m_cartes.append({main[i], QPoint(20 + (i - 1) * pasX, (j - 1) * pasY)});
        m_noms.append({Uia::jou[j].pseudo, (j - 1) * pasY + pasY / 2});
    }
    const int x = width() - lX - 10 - decalage;
    const auto pile = [&](const TEnsCartes &cartes, int haut) {
        int k = 0;
        cartes.pourChaque([&](Tcarte c) {
            m_cartes.append({c, QPoint(x + (k / parLigne) * decalage, haut + pasChien * (k % parLigne))});
            ++k;
        });
    };
    pile(Uia::chiendeb, 5);
    pile(Uia::chien, hauteur / 2 + 5);
}

void TVoirLesJeux::afficheJeux()
{
    if (drawing)
        return;
    drawing = true;
    dispose();
    update();
    drawing = false;
}

void TVoirLesJeux::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), palette().color(QPalette::Base));
    for (const TPlaceCarte &p : m_cartes)
        if (EstCarte(p.carte) && !Umain::cartes2[p.carte].isNull())
            g.drawImage(p.position, Umain::cartes2[p.carte]);
    g.setFont(m_police);
    g.setPen(palette().color(QPalette::Text));
    for (const TPlaceNom &nom : m_noms) {
        g.save();
        g.translate(10, nom.centreY);
        g.rotate(-90);
        g.drawText(QRect(-pasY / 2, -10, pasY, 20), Qt::AlignCenter, nom.nom);
        g.restore();
    }
}

namespace {

// The viewer has no owner: the main window is disabled while the end-of-deal window is up, and
// it would disable its own windows with it. It goes with the main window.
void cree()
{
    if (VoirLesJeux)
        return;
    VoirLesJeux = new TVoirLesJeux(nullptr);
    if (Umain::Tmain *m = Umain::main)
        QObject::connect(m, &QObject::destroyed, [] { delete VoirLesJeux.data(); });
}

} // namespace

void Montre()
{
    cree();
    VoirLesJeux->show();
    VoirLesJeux->raise();
    VoirLesJeux->afficheJeux();
}

void Ferme()
{
    if (VoirLesJeux)
        VoirLesJeux->close();
}

void Installe()
{
    for (Umain::EtapeCreation &e : Umain::CreationsGardees)
        if (qstrcmp(e.nom, "TVoirLesJeux") == 0)
            e.cree = cree;
    Uinterface::Vue.MajVoirLesJeux = [] {
        if (VoirLesJeux && VoirLesJeux->isVisible())
            VoirLesJeux->afficheJeux();
    };
}

} // namespace UVoirLesJeux
