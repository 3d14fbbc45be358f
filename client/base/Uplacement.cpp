#include "base/Uplacement.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Uplacement {

namespace {

constexpr const char *ProprieteRegle = "Uplacement.regle";
constexpr const char *ProprieteDecalage = "Uplacement.decalage";
constexpr const char *ProprieteVoulue = "Uplacement.voulue";  // the client place the program gave
constexpr const char *ProprieteJoueur = "Uplacement.joueur";  // moved or resized by the player
constexpr const char *ProprieteReduction = "Uplacement.reduitLeProgramme";
constexpr const char *ProprieteAttente = "Uplacement.attente"; // the table waits on it

QPointer<QWidget> g_principale;
QRect g_zone;
QObject *g_filtre = nullptr;
// The windows in the order they were last shown or activated, the latest last.
QList<QPointer<QWidget>> g_ordre;
// Windows made to stay on top while they are up, to stay above a window that does: modal ones
// while they wait, a window brought back in front.
QList<QPointer<QWidget>> g_misDessus;
// The window each box went above while it waited: one that came to the screen meanwhile, or
// that the person clicked.
QList<std::pair<QPointer<QWidget>, QPointer<QWidget>>> g_boitesSur;
// Windows shown that the window manager has not put on the screen yet.
QList<QPointer<QWidget>> g_aMontrer;
// Owners given to windows that are not their children.
QList<std::pair<QPointer<QWidget>, QPointer<QWidget>>> g_proprietaires;
// Requests that stay above the windows shown after them.
QList<QPointer<QWidget>> g_demandes;

// The owner given to w, while on screen.
QWidget *proprietaireFixe(const QWidget *w)
{
    for (const auto &[f, o] : g_proprietaires)
        if (f == w)
            return o && o != w && o->isVisible() ? o.data() : nullptr;
    return nullptr;
}

// Windows of the program's own; menus, tooltips and the like place themselves.
bool placable(const QWidget *w)
{
    if (!w || !w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const Qt::WindowType t = w->windowType();
    return t == Qt::Window || t == Qt::Dialog || t == Qt::Sheet || t == Qt::Tool || t == Qt::SplashScreen;
}

bool resteDessus(const QWidget *w)
{
    return w->windowFlags() & Qt::WindowStaysOnTopHint;
}

// The kinds of window that X lets name the window they belong to (transient for it); the window
// manager keeps those above it, in its layer. A plain window it stacks on its own.
bool transitoire(const QWidget *w)
{
    const Qt::WindowType t = w->windowType();
    return t == Qt::Dialog || t == Qt::Sheet || t == Qt::Tool || t == Qt::SplashScreen;
}

void enAvant(QWidget *w)
{
    g_ordre.removeIf([w](const QPointer<QWidget> &x) { return !x || x == w; });
    g_ordre.append(w);
}

// A window the player deals with that stays above the table (not the splash).
bool devantPossible(const QWidget *w, const QWidget *sauf)
{
    return w && w != sauf && w != g_principale && placable(w) && w->windowType() != Qt::SplashScreen
           && resteDessus(w) && w->isVisible() && !w->isMinimized();
}

QWidget *devant(const QWidget *sauf)
{
    if (QWidget *m = QApplication::activeModalWidget(); m && m != sauf && m->isVisible())
        return m;
    for (qsizetype i = g_ordre.size() - 1; i >= 0; --i)
        if (devantPossible(g_ordre[i], sauf))
            return g_ordre[i];
    // Shown before the placement was installed.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (devantPossible(w, sauf))
            return w;
    QWidget *m = g_principale;
    return m && m != sauf && m->isVisible() ? m : nullptr;
}

Regle regle(const QWidget *w)
{
    const QVariant r = w->property(ProprieteRegle);
    if (r.isValid())
        return Regle(r.toInt());
    return w->windowType() == Qt::SplashScreen ? Regle::Ecran : Regle::Proprietaire;
}

// The window it belongs to: its parent's window, else the main window; only while on screen.
QWidget *proprietaire(const QWidget *w)
{
    if (QWidget *o = proprietaireFixe(w))
        return o;
    if (const QWidget *p = w->parentWidget())
        if (QWidget *o = p->window(); o != w && o->isVisible())
            return o;
    QWidget *m = g_principale;
    return m && m != w && m->isVisible() ? m : nullptr;
}

// The frame around the client area: the window's own once it has been on screen, else the
// main window's (one window manager decorates them alike), else none yet.
QMargins marges(const QWidget *w, const QWidget *o, bool *connues)
{
    *connues = true;
    if ((w->windowFlags() & Qt::FramelessWindowHint) || w->windowType() == Qt::SplashScreen)
        return {};
    if (const QWindow *h = w->windowHandle())
        if (const QMargins m = h->frameMargins(); !m.isNull())
            return m;
    *connues = false;
    for (const QWidget *x : {o, static_cast<const QWidget *>(g_principale.data())})
        if (x && x != w && x->isVisible() && x->windowHandle())
            if (const QMargins m = x->windowHandle()->frameMargins(); !m.isNull())
                return m;
    return {};
}

// Top-left corner that keeps a frame of that size inside the area; the top left wins when it
// cannot fit, so that the title bar stays reachable.
QPoint dedans(QPoint coin, QSize cadre, const QRect &a)
{
    const int x = std::max(std::min(coin.x(), a.x() + a.width() - cadre.width()), a.x());
    const int y = std::max(std::min(coin.y(), a.y() + a.height() - cadre.height()), a.y());
    return {x, y};
}

QPoint centre(const QRect &autour, QSize cadre)
{
    return {autour.x() + (autour.width() - cadre.width()) / 2, autour.y() + (autour.height() - cadre.height()) / 2};
}

// A plain window that goes above a window staying on top, or above the owner it was given, is
// shown to the window manager as a dialog of that window, which X lets name its owner: else the
// window manager keeps it under. So is one that goes down and comes back with the program
// (ReduitLeProgramme): the window manager does that for the windows a window owns. Only its native
// window changes kind; the widget stays as it was made.
bool suit(QWidget *w, const QWidget *p)
{
    QWindow *h = w->windowHandle();
    if (transitoire(w))
        return false;
    const bool dessus = p && p != w
                        && (resteDessus(p) || p == proprietaireFixe(w) || w->property(ProprieteReduction).toBool())
                        && p->isVisible();
    const Qt::WindowFlags f = (w->windowFlags() & ~Qt::WindowType_Mask) | (dessus ? Qt::Dialog : w->windowType());
    if (h->flags() == f)
        return false;
    h->setFlags(f);
    return true;
}

void fixeDessus(QWidget *w, bool dessus)
{
    const Qt::WindowFlags f = w->windowFlags().setFlag(Qt::WindowStaysOnTopHint, dessus);
    if (f == w->windowFlags())
        return;
    // Not by setWindowFlags, which would hide the window.
    w->overrideWindowFlags(f);
    if (QWindow *h = w->windowHandle())
        h->setFlags(f);
}

// The window manager keeps w above m: m is the owner it names, or that owner's.
bool auDessusDe(const QWidget *w, const QWidget *m)
{
    const QWindow *cible = m->windowHandle();
    for (const QWindow *h = w->windowHandle(); h; h = h->transientParent())
        if (h == cible)
            return true;
    return false;
}

// A window came to the screen while a modal window waits for the player (a table the network
// opened while a box was up): the modal windows come back in front of it, in the order they
// opened, the waiting one last; under it the program would look frozen.
void remonteModales(const QPointer<QWidget> &venue)
{
    QWidget *attend = QApplication::activeModalWidget();
    if (!attend || !venue || !venue->isVisible())
        return;
    const QList<QPointer<QWidget>> ordre = g_ordre;
    for (const QPointer<QWidget> &x : ordre) {
        if (!x || !x->isModal() || !x->isVisible() || x == venue || auDessusDe(x, venue))
            continue;
        if (resteDessus(venue) && !resteDessus(x)) {
            fixeDessus(x, true);
            g_misDessus.append(x);
        }
        x->raise();
        g_boitesSur.removeIf([&x](const auto &b) { return !b.first || b.first == x; });
        g_boitesSur.append({x, venue});
    }
    // The window manager keeps a box with the window it belongs to when raising it: the newcomer
    // goes down instead, under the boxes now in its layer.
    if (resteDessus(venue))
        venue->lower();
    attend->raise();
    attend->activateWindow();
}

// A modal box waits that keeps the keys from w: w is none of its own windows, and the box blocks
// the whole program or w's line of windows.
bool bloquee(const QWidget *w)
{
    QWidget *attend = QApplication::activeModalWidget();
    if (!attend || !w || w == attend || auDessusDe(w, attend))
        return false;
    if (attend->windowModality() != Qt::WindowModal)
        return true;
    for (QWidget *p = attend->parentWidget(); p; p = p->window()->parentWidget())
        if (p->window() == w)
            return true;
    return false;
}

// The window manager gave the keyboard to a window that a modal box blocks (the person clicked
// it, or took it from the taskbar), and raised it, maybe over the boxes of its layer that are not
// its own: the boxes come back in front of it, the waiting one with the keys. A box under a window
// of its own program would look like a frozen program.
void remonteSiBloquee(QWidget *w)
{
    if (!w || !w->isVisible() || !bloquee(w))
        return;
    for (const QPointer<QWidget> &x : std::as_const(g_ordre))
        if (x && x->isModal() && x->isVisible() && !auDessusDe(x, w)) {
            remonteModales(w);
            return;
        }
}

// A restore of the program: from its windows going down with one of them to the one put in front
// once all are back.
struct TRetour {
    // The windows that went down with the program, to bring back with it.
    QList<QPointer<QWidget>> reduites;
    // The window the program came back by, while the main window follows it: the first one back.
    QPointer<QWidget> rappel;
    // The window the window manager gave the keyboard to first once none of the program's windows
    // was on the screen any more: the one the person took the program back by, whatever the window
    // manager brings back with it. The X server's order tells it for certain: the window manager
    // focuses it while it handles the person's request, before it reads any of the program's own
    // requests that follow. 0 until then.
    std::uint32_t prise = 0;
    // The program came back before it knew the window the person took it back by, and the choice
    // may change with it: the windows back with it, and the one put in front meanwhile.
    QList<QPointer<QWidget>> revenues;
    QPointer<QWidget> devant;
    // The order the windows were last in front in when the first of them went down: as the
    // others go, the window manager gives the keys to those still up, which the person did not
    // choose.
    QList<QPointer<QWidget>> ordre;
};
TRetour g_retour;
void repriseConnue();

class TBloquee : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        // An X event: its code in the first byte (the top bit tells a sent one); for a focus
        // change its detail in the second and the window at the fourth, for a (un)mapping the
        // window at the eighth.
        constexpr unsigned char FocusIn = 9, DestroyNotify = 17, UnmapNotify = 18, MapNotify = 19;
        constexpr unsigned char DetailPointer = 5; // from here on: the pointer's window, or none
        if (type != "xcb_generic_event_t")
            return false;
        const auto *octets = static_cast<const unsigned char *>(message);
        const unsigned char code = octets[0] & 0x7f;
        std::uint32_t fenetre = 0;
        if ((code == MapNotify || code == UnmapNotify || code == DestroyNotify) && !(octets[0] & 0x80)) {
            std::memcpy(&fenetre, octets + 8, sizeof fenetre);
            if (code == MapNotify) {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->internalWinId() == WId(fenetre))
                        m_posees.insert(fenetre);
            } else if (m_posees.remove(fenetre) && m_posees.isEmpty()) {
                m_guette = true;
                g_retour.prise = 0;
            }
            return false;
        }
        if (code != FocusIn)
            return false;
        std::memcpy(&fenetre, octets + 4, sizeof fenetre);
        if (m_guette && octets[1] < DetailPointer) {
            m_guette = false;
            g_retour.prise = fenetre;
            QMetaObject::invokeMethod(qApp, [] { repriseConnue(); }, Qt::QueuedConnection);
        }
        // After the program has read the change itself.
        QMetaObject::invokeMethod(qApp, [fenetre] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->internalWinId() == WId(fenetre))
                    remonteSiBloquee(w);
        }, Qt::QueuedConnection);
        return false;
    }

    // The windows already on the screen when the filter comes.
    void compte()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->internalWinId() && w->isVisible() && !w->isMinimized())
                m_posees.insert(std::uint32_t(w->internalWinId()));
    }

private:
    // The program's windows mapped, and whether none has had the keyboard since none was.
    QSet<std::uint32_t> m_posees;
    bool m_guette = false;
};
TBloquee *g_bloquee = nullptr;

// A window came to the screen: the requests on screen come back above it, in the order they were
// shown or activated. Not above a box (the box waits on top of everything) nor above a window of
// their own, which the window manager keeps above them.
void remonteDemandes(const QPointer<QWidget> &venue)
{
    if (!venue || !venue->isVisible() || venue->isModal() || g_demandes.contains(venue))
        return;
    g_demandes.removeIf([](const QPointer<QWidget> &x) { return !x; });
    const QList<QPointer<QWidget>> ordre = g_ordre;
    for (const QPointer<QWidget> &x : ordre)
        if (x && g_demandes.contains(x) && x->isVisible() && !x->isMinimized() && !auDessusDe(venue, x))
            x->raise();
}

// Names the window w goes above; true when the window manager has to learn of it.
bool attache(QWidget *w)
{
    QWindow *h = w->windowHandle();
    if (!h || w == g_principale)
        return false;
    // A secondary window stays above the window it belongs to, without being disabled with it.
    // One of the main window's goes above a window that stays on top in front of the table, not
    // under it (a box under the window it blocks would look like a frozen program); so does a
    // modal one that stays on top itself, opened from that window.
    QWidget *p = proprietaireFixe(w);
    if (!p) {
        p = w->parentWidget() ? w->parentWidget()->window() : g_principale.data();
        if ((!p || p == g_principale) && (!resteDessus(w) || w->isModal()))
            p = devant(w);
    }
    const bool parent = p && p != w && p->windowHandle() && h->transientParent() != p->windowHandle();
    if (parent)
        h->setTransientParent(p->windowHandle());
    // A plain window's owner means nothing to the window manager.
    return suit(w, p) || (parent && h->type() != Qt::Window);
}

// Puts the window in front with the keys. The window manager keeps a window that does not stay on
// top under those that do: when one of them that is not its own would cover part of it, it stays
// on top too while it is up.
void metDevant(QWidget *w)
{
    const auto couvrirait = [w](const QWidget *x) {
        return x != w && placable(x) && resteDessus(x) && x->isVisible() && !x->isMinimized() && !auDessusDe(w, x)
               && !auDessusDe(x, w) && x->frameGeometry().intersects(w->frameGeometry());
    };
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    if (!resteDessus(w) && std::any_of(fenetres.begin(), fenetres.end(), couvrirait)) {
        fixeDessus(w, true);
        g_misDessus.append(w);
    }
    w->raise();
    w->activateWindow();
}

// The boxes are answered: the window they went above while they waited (a table the network
// opened meanwhile, a window the person clicked) is where the person goes on, and has the keys,
// not the window the window manager gives them back to, the one the last box was opened over.
void apresLesBoites(const QPointer<QWidget> &sur)
{
    if (QApplication::activeModalWidget() || !sur || !sur->isVisible() || sur->isMinimized())
        return;
    if (QWidget *a = QApplication::activeWindow(); a && a != g_principale && a != sur && a->isVisible())
        return;
    metDevant(sur);
}

class TFiltre : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The native window's showing comes after the widget's own show handlers, which may still
        // size it, and before it is mapped: the place is final and seen at once.
        if (e->type() == QEvent::Show && o->isWindowType())
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->windowHandle() == o) {
                    Place(w);
                    enAvant(w);
                    if (placable(w))
                        g_aMontrer.append(w);
                    break;
                }
        // Once the window manager has it on the screen (stacked, maybe activated): menus and tips
        // above a modal window stay there.
        if (e->type() == QEvent::Expose && o->isWindowType() && static_cast<QWindow *>(o)->isExposed())
            for (qsizetype k = g_aMontrer.size() - 1; k >= 0; --k) {
                QWidget *w = g_aMontrer[k];
                if (w && w->windowHandle() != o)
                    continue;
                g_aMontrer.removeAt(k);
                remonteDemandes(w);
                if (QWidget *m = QApplication::activeModalWidget(); w && m && m != w && !auDessusDe(w, m))
                    remonteModales(w);
            }
        // A move or a size the program did not give, of the window the player works in, once on
        // the screen: the player's own.
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && o->isWidgetType())
            if (auto *w = static_cast<QWidget *>(o); w->isWindow() && placable(w) && w->isVisible()
                                                      && w->windowHandle() && w->windowHandle()->isExposed()
                                                      && QApplication::activeWindow() == w
                                                      && w->property(ProprieteVoulue).toRect() != w->geometry())
                w->setProperty(ProprieteJoueur, true);
        if (e->type() == QEvent::WindowActivate && o->isWidgetType())
            if (auto *w = static_cast<QWidget *>(o); w->isWindow())
                enAvant(w);
        // A window disabled only with the window it belongs to stays usable, as an owned window
        // does on the desktop the program was made for: a box greyed while the main window waits
        // for another window's answer would lock the program.
        if (e->type() == QEvent::EnabledChange && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (placable(w) && w->parentWidget() && !w->isEnabled() && !w->testAttribute(Qt::WA_ForceDisabled))
                w->setEnabled(true);
        }
        // Done waiting, or gone: its own style again.
        if (e->type() == QEvent::Hide && o->isWidgetType() && g_misDessus.contains(o)) {
            auto *w = static_cast<QWidget *>(o);
            g_misDessus.removeAll(w);
            fixeDessus(w, false);
        }
        // A box answered that went above another window: asked right after the box's unmapping,
        // which the window manager answers by giving the keys back to the window the box was
        // opened over, and before what the program does next.
        if (e->type() == QEvent::Hide && o->isWidgetType())
            for (qsizetype k = g_boitesSur.size() - 1; k >= 0; --k)
                if (g_boitesSur[k].first == o)
                    apresLesBoites(g_boitesSur.takeAt(k).second);
        return QObject::eventFilter(o, e);
    }
};

// The program's window of that X window, among those and the main window.
QWidget *parmi(const QList<QPointer<QWidget>> &fenetres, std::uint32_t x)
{
    if (!x)
        return nullptr;
    for (const QPointer<QWidget> &w : fenetres)
        if (w && w->internalWinId() == WId(x))
            return w;
    QWidget *m = g_principale;
    return m && m->internalWinId() == WId(x) ? m : nullptr;
}

// A window that waits for the person's answer: a request, a box, a window the table waits for.
bool attendReponse(QWidget *w)
{
    return w && w->isVisible() && (g_demandes.contains(w) || w->isModal() || w->property(ProprieteAttente).toBool());
}

// The window in front once the program is back, among the windows back with it (in the order
// they were last in front, those that wait for an answer last): the one the person took the
// program back by, when it can take the keys; when it cannot (the main window, a window a modal box
// blocks), the box that waits, else what waits for an answer, else the window last in front. Until
// the program knows the window taken, `provisoire` (the first one back) stands for it, and the
// choice is not final.
struct TDevant {
    QWidget *fenetre = nullptr;
    bool definitif = false;
};
TDevant choisitDevant(const QList<QPointer<QWidget>> &revenues, QWidget *prise, QWidget *provisoire)
{
    const bool definitif = prise != nullptr;
    QWidget *voulue = definitif ? prise : provisoire;
    if (voulue && voulue->isVisible() && voulue->isEnabled() && voulue != g_principale && !bloquee(voulue))
        return {voulue, definitif};
    if (QWidget *boite = QApplication::activeModalWidget(); boite && boite->isVisible())
        return {boite, definitif};
    for (qsizetype i = revenues.size() - 1; i >= 0; --i)
        if (QWidget *x = revenues[i]; x && x->isVisible() && x != g_principale)
            return {x, definitif};
    return {voulue, definitif};
}

// The window the person took the program back by is known after the program came back: the
// window in front is chosen again with it, and goes there after the program's own requests (the
// window manager activates the main window it maps).
void repriseConnue()
{
    if (g_retour.revenues.isEmpty())
        return;
    const QList<QPointer<QWidget>> revenues = std::exchange(g_retour.revenues, {});
    QWidget *prise = parmi(revenues, std::exchange(g_retour.prise, 0));
    if (!prise)
        return;
    QWidget *devant = choisitDevant(revenues, prise, nullptr).fenetre;
    if (devant && devant != g_retour.devant && devant->isVisible())
        metDevant(devant);
}

// The program's windows that go down and come back with it: all that the player deals with but
// the splash.
bool duProgramme(const QWidget *w)
{
    return placable(w) && w->windowType() != Qt::SplashScreen;
}

// The window manager hides w along with m: w names m as the window it belongs to, or names one
// that does, each a kind of window that X lets name its owner (a plain one's owner means nothing
// to the window manager).
bool cacheeAvec(const QWidget *w, const QWidget *m)
{
    const QWindow *cible = m->windowHandle();
    for (const QWindow *h = w->windowHandle(); h && h->type() != Qt::Window; h = h->transientParent())
        if (h->transientParent() == cible)
            return true;
    return false;
}

// A window's minimising, however asked (its button, the window manager's menu, a taskbar), becomes
// the program's: the main window goes down too, and with it every window of the program, which
// the window manager hides along when they are the main window's and the program asks to go down
// otherwise. Alone on the screen, a window the table waits for would be lost to the player, and
// the table under it would wait for good. Whichever comes back first brings the program back
// whole.
class TReduction : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::WindowStateChange || !o->isWidgetType())
            return QObject::eventFilter(o, e);
        auto *w = static_cast<QWidget *>(o);
        QWidget *m = g_principale;
        if (!m || !m->isVisible() || (w != m && !duProgramme(w)))
            return QObject::eventFilter(o, e);
        if (w == m) {
            if (m->isMinimized()) {
                if (g_retour.reduites.isEmpty())
                    g_retour.ordre = g_ordre;
                g_retour.prise = 0;
                g_retour.revenues.clear();
                for (QWidget *x : QApplication::topLevelWidgets())
                    if (x != m && duProgramme(x) && x->isVisible() && !x->isMinimized()) {
                        if (!g_retour.reduites.contains(x))
                            g_retour.reduites.append(x);
                        if (!cacheeAvec(x, m))
                            x->setWindowState(x->windowState() | Qt::WindowMinimized);
                    }
            } else {
                // Back in the order they were last in front, the requests and the boxes that wait
                // last: the window manager puts each above those before it. Those hidden meanwhile
                // lose the state too: shown again, they would come minimised.
                QList<QPointer<QWidget>> reduites = std::exchange(g_retour.reduites, {});
                const QPointer<QWidget> rappel = std::exchange(g_retour.rappel, nullptr);
                const QList<QPointer<QWidget>> ordre = std::exchange(g_retour.ordre, {});
                const auto rang = [&ordre](const QPointer<QWidget> &x) {
                    return ordre.indexOf(x) + (attendReponse(x) ? ordre.size() + 1 : 0);
                };
                std::stable_sort(reduites.begin(), reduites.end(),
                                 [&rang](const QPointer<QWidget> &a, const QPointer<QWidget> &b) {
                                     return rang(a) < rang(b);
                                 });
                for (const QPointer<QWidget> &x : reduites)
                    if (x && x->isMinimized())
                        x->setWindowState(x->windowState() & ~Qt::WindowMinimized);
                // The window manager activates each window it maps, the main window among them:
                // the one the person expects is put in front and given the keys last. The window
                // manager brings back the windows a window owns along with it, the owner first:
                // until the program knows the one taken, the first one back.
                const TDevant devant =
                    choisitDevant(reduites, parmi(reduites, std::exchange(g_retour.prise, 0)),
                                  rappel && rappel->isVisible() ? rappel.data() : nullptr);
                if (devant.fenetre)
                    metDevant(devant.fenetre);
                g_retour.revenues.clear();
                g_retour.devant = devant.fenetre;
                if (devant.fenetre && !devant.definitif)
                    g_retour.revenues = reduites;
            }
        } else if (w->isMinimized()) {
            if (g_retour.reduites.isEmpty())
                g_retour.ordre = g_ordre;
            if (!g_retour.reduites.contains(w))
                g_retour.reduites.append(w);
            if (!m->isMinimized())
                m->setWindowState(m->windowState() | Qt::WindowMinimized);
        } else if (g_retour.reduites.contains(w) && m->isMinimized()) {
            // Kept in the list: the main window brings it back among the others, in its rank.
            g_retour.rappel = w;
            m->setWindowState(m->windowState() & ~Qt::WindowMinimized);
        } else {
            g_retour.reduites.removeAll(w);
        }
        return QObject::eventFilter(o, e);
    }
};

void installeReduction()
{
    static QPointer<TReduction> r;
    if (!r && qApp) {
        r = new TReduction(qApp);
        qApp->installEventFilter(r);
    }
}

} // namespace

void ReduitLeProgramme(QWidget *w)
{
    if (!w)
        return;
    w->setWindowFlags(w->windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    w->setProperty(ProprieteReduction, true);
    installeReduction();
}

void FixeRegle(QWidget *w, Regle r, QPoint decalage)
{
    if (!w)
        return;
    w->setProperty(ProprieteRegle, int(r));
    w->setProperty(ProprieteDecalage, decalage);
}

void FixeProprietaire(QWidget *w, QWidget *o)
{
    g_proprietaires.removeIf([w](const auto &p) { return !p.first || p.first == w; });
    if (w && o)
        g_proprietaires.append(std::make_pair(QPointer<QWidget>(w), QPointer<QWidget>(o)));
}

void FixeDemande(QWidget *w)
{
    if (w && !g_demandes.contains(w))
        g_demandes.append(w);
}

void FixeAttente(QWidget *w, bool attend)
{
    if (w)
        w->setProperty(ProprieteAttente, attend);
}

void FixePrincipale(QWidget *w)
{
    g_principale = w;
}

QWidget *Principale()
{
    return g_principale;
}

void FixeZone(const QRect &zone)
{
    g_zone = zone;
}

QRect Zone(const QWidget *w)
{
    if (g_zone.isValid())
        return g_zone;
    const QWidget *o = w ? proprietaire(w) : nullptr;
    QScreen *s = o ? o->screen() : w ? w->screen() : nullptr;
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void Place(QWidget *w)
{
    if (!placable(w))
        return;
    QWidget *o = proprietaire(w);
    const QRect zone = Zone(w);
    bool connues = false;
    const QMargins m = marges(w, o, &connues);
    // A window that may be smaller than it is does not outgrow the screen.
    if (zone.isValid()) {
        const QSize s = w->size().boundedTo(zone.size().shrunkBy(m)).expandedTo(w->minimumSize());
        if (s != w->size())
            w->resize(s);
    }
    const QSize cadre = w->size().grownBy(m);
    const Regle r = regle(w);

    QPoint coin;
    if (r == Regle::Libre) {
        // Before any frame is known, the place given by move() is the frame's, as Qt means it.
        coin = connues || !m.isNull() ? w->geometry().topLeft() - QPoint(m.left(), m.top()) : w->pos();
    } else {
        const QRect autour = r == Regle::Proprietaire && o ? o->frameGeometry() : zone;
        coin = centre(autour, cadre) + w->property(ProprieteDecalage).toPoint();
    }
    if (zone.isValid())
        coin = dedans(coin, cadre, zone);

    const QRect client(coin + QPoint(m.left(), m.top()), w->size());
    w->setProperty(ProprieteVoulue, client);
    if (w->geometry() != client)
        w->setGeometry(client);
    QWindow *h = w->windowHandle();
    // Not framed yet and nothing to measure by: the window manager puts the frame itself there
    // (placed by its client area, the title bar would go above the corner).
    if (h && !connues && m.isNull())
        h->setFramePosition(coin);

    attache(w);
}

void Deplace(QWidget *w, const QRect &client)
{
    if (!w)
        return;
    w->setProperty(ProprieteVoulue, client);
    if (w->geometry() != client)
        w->setGeometry(client);
}

bool PlaceeParLeJoueur(const QWidget *w)
{
    return w && w->property(ProprieteJoueur).toBool();
}

void MontreDevant(QWidget *w)
{
    if (!w)
        return;
    // The window manager learns the owner of a window as it is shown: one that must now go above
    // another window is shown again.
    if (w->isVisible() && attache(w))
        w->hide();
    if (!w->isVisible())
        w->show();
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}

QWidget *Devant()
{
    // Without a QApplication (a headless tool) there are no windows to ask about.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    return devant(nullptr);
}

void Installe()
{
    if (g_filtre || !qApp)
        return;
    g_filtre = new TFiltre(qApp);
    qApp->installEventFilter(g_filtre);
    installeReduction();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        g_bloquee = new TBloquee;
        g_bloquee->compte();
        qApp->installNativeEventFilter(g_bloquee);
    }
}

} // namespace Uplacement
