// Plays at the table as a person would, by clicks on the buttons, the dog and the hand, and saves
// pictures of the main window at the moments worth seeing, at three, four and five players
// (jeu-N-enchere, -chien, -ecart with raised cards, -poignee, -pliprec, -fin with the end-of-deal
// window, -revue its trick review) and the call of a king at five (jeu-appel.png).
//   velmorin_apercujeu OUTDIR
#include "app/ResetModele.h"
#include "app/UfinpartieFenetre.h"
#include "app/Umain.h"
#include "game/Uoptions.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "app/Uinterface.h"
#include "game/UinterfaceEtat.h"
#include "game/Uia.h"
#include "players/UiaJoue.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <cstdio>
#include <functional>

namespace {

Umain::Tmain *m = nullptr;
QString sortie;

void attend(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void photo(const char *nom)
{
    attend(300);
    const QString f = sortie + QLatin1Char('/') + QLatin1String(nom);
    QPixmap p;
    if (QScreen *e = QGuiApplication::primaryScreen())
        p = e->grabWindow(0, m->frameGeometry().x(), m->frameGeometry().y(), m->frameGeometry().width(),
                          m->frameGeometry().height());
    if (p.isNull())
        p = m->grab();
    p.save(f, "PNG");
    std::printf("%s\n", qPrintable(f));
}

void clique(QWidget *w, QPoint p)
{
    const QPointF l(p), g(w->mapToGlobal(p));
    QMouseEvent press(QEvent::MouseButtonPress, l, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, l, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

QPoint placeCarte(int k)
{
    return {Uinterface::decaX + (k - 1) * Uinterface::espa + 2, Uinterface::decaY + Umain::lY / 2};
}

QPoint pointLibre()
{
    for (int y = 10; y < m->tapis->height(); y += 7)
        for (int x = 10; x < m->tapis->width(); x += 7)
            if (!m->tapis->childAt(x, y))
                return {x, y};
    return {};
}

// Plays the person's seat until the predicate holds or the deal ends; the bid tried first is
// taken when it is offered. True when the predicate held.
bool jusqua(int bid, const std::function<bool()> &stop)
{
    using namespace Uextensions;
    QElapsedTimer t;
    t.start();
    while (PartieEnCours && t.elapsed() < 60000) {
        if (stop())
            return true;
        switch (AttenteDe) {
        case 134: {
            QPushButton *b = m->Ccontrat[bid];
            if (!b->isEnabled())
                b = m->Ccontrat[Passe];
            b->click();
            break;
        }
        case 133:
            for (int k = 0; k <= 3; ++k)
                if (m->Aappel[k]->isEnabled()) {
                    m->Aappel[k]->click();
                    break;
                }
            break;
        case 2:
        case 8:
            clique(m->Ichien, QPoint(5, 5));
            break;
        case 6:
        case 10:
            clique(m->tapis, pointLibre());
            break;
        case 4:
            for (int k = 1; k <= NbCartesEnMain() && Uinterface::NbCartesMontees() < NbCartChien(); ++k)
                if (Uinterface::baissee[k] && Uinterface::PeutSelectionnerChien(k))
                    clique(m->jeu, placeCarte(k));
            m->chienfait->click();
            break;
        case 7:
            m->poigneeFaite->click();
            break;
        case 3:
            if (m->poignee->isVisible())
                m->Ppoignee[0]->click();
            if (m->misere->isVisible())
                m->Mmisere[0]->click();
            for (int k = 1; k <= NbCartesEnMain(); ++k)
                if (Uia::peutjouer(Uia::mapos, Uia::jou[Uia::mapos].cartes[k])) {
                    clique(m->jeu, placeCarte(k));
                    break;
                }
            break;
        default:
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            break;
        }
    }
    return stop();
}

// Starts games at a player count from a seed on until the predicate holds during one.
bool cherche(int nombre, std::uint32_t graine, int bid, const std::function<bool()> &stop)
{
    for (int essai = 0; essai < 40; ++essai) {
        Uextensions::FixeGraine(graine + essai);
        m->menuClic(nombre == 5 ? 3 : nombre == 3 ? 4 : 5);
        if (jusqua(bid, stop))
            return true;
        if (Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible())
            Ufinpartie::finpartie->Barrete->click();
        Uinterface::lancemenu();
    }
    return false;
}

// One player count: the bidding, the dog and the discard, a handful being chosen, the previous
// trick, the end-of-deal window and its trick review, each in jeu-N-<moment>.png.
bool parNombre(int n)
{
    using namespace Uextensions;
    const QString p = QStringLiteral("jeu-%1-").arg(n);
    auto nom = [&](const char *moment) { return (p + QLatin1String(moment) + QStringLiteral(".png")).toUtf8(); };
    bool tout = true;
    if (cherche(n, 23, Garde, [] { return AttenteDe == 134; }))
        photo(nom("enchere").constData());
    else
        tout = false;
    Uinterface::lancemenu();
    if (cherche(n, 23, Garde, [] { return AttenteDe == 2 && Cmeneur == Uia::mapos; })) {
        photo(nom("chien").constData());
        clique(m->Ichien, QPoint(5, 5));
        attend(100);
        for (int k = 1; k <= NbCartesEnMain() && Uinterface::NbCartesMontees() < NbCartChien() - 1; ++k)
            if (Uinterface::baissee[k] && Uinterface::PeutSelectionnerChien(k))
                clique(m->jeu, placeCarte(k));
        photo(nom("ecart").constData());
    } else {
        tout = false;
    }
    Uinterface::lancemenu();
    // A handful: the person holds enough trumps at the first trick.
    // Each deal is left at the person's first card, where the handful is offered or not.
    bool poignee = false;
    for (std::uint32_t g = 1; g < 300 && !poignee; ++g) {
        FixeGraine(g);
        m->menuClic(n == 5 ? 3 : n == 3 ? 4 : 5);
        if (jusqua(Passe, [] { return (AttenteDe == 3 && Uia::nbplis == 1) || Uia::nbplis > 1; }))
            poignee = AttenteDe == 3 && Uia::nbplis == 1 && m->poignee->isVisible() && m->Ppoignee[1]->isEnabled();
        if (!poignee) {
            if (Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible())
                Ufinpartie::finpartie->Barrete->click();
            Uinterface::lancemenu();
        }
    }
    if (poignee) {
        m->Ppoignee[1]->click();
        photo(nom("poignee").constData());
    } else {
        tout = false;
    }
    Uinterface::lancemenu();
    if (cherche(n, 5, Passe, [] { return AttenteDe == 3 && Uia::nbplis >= 3 && m->PliPrec->isEnabled(); })) {
        m->PliPrec->click();
        photo(nom("pliprec").constData());
        clique(m->tapis, pointLibre());
        const bool fin = jusqua(Passe, [] { return Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible(); });
        if (fin) {
            attend(500);
            const QString f = sortie + QLatin1Char('/') + QString::fromUtf8(nom("fin"));
            if (QScreen *e = QGuiApplication::primaryScreen())
                e->grabWindow(0).save(f, "PNG");
            std::printf("%s\n", qPrintable(f));
            // The review opens once the computer's replay of the deal is over.
            for (int i = 0; i < 1200 && !Ufinpartie::finpartie->BRplis->isEnabled(); ++i)
                attend(50);
            Ufinpartie::finpartie->BRplis->click();
            attend(300);
            const QString r = sortie + QLatin1Char('/') + QString::fromUtf8(nom("revue"));
            if (QScreen *e = QGuiApplication::primaryScreen())
                e->grabWindow(0).save(r, "PNG");
            std::printf("%s\n", qPrintable(r));
            Ufinpartie::finpartie->Rfin->click();
            Ufinpartie::finpartie->Barrete->click();
        }
        tout = tout && fin;
    } else {
        tout = false;
    }
    Uinterface::lancemenu();
    return tout;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorin"));
    Umain::ChargeTraductionsQt();
    RaccordeModele();
    sortie = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(sortie);

    m = new Umain::Tmain;
    if (Umain::ManqueDesFichiers)
        return 1;
    m->show();
    Umain::CreeFenetresDemarrage();
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 1;
    attend(500);

    using namespace Uextensions;
    bool ok = true;
    for (int n : {3, 4, 5})
        ok = parNombre(n) && ok;
    ok = cherche(5, 1, GardeContre, [] { return AttenteDe == 133; }) && ok;
    photo("jeu-appel.png");
    if (!ok)
        std::fprintf(stderr, "une des situations n'a pas été atteinte\n");
    Uinterface::lancemenu();
    delete m;
    return ok ? 0 : 1;
}
