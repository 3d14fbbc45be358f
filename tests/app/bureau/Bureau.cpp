#include "Bureau.h"

#include "Attente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Bureau {
namespace {

xcb_connection_t *g_c = nullptr;
xcb_window_t g_racine = 0;
pid_t g_serveur = 0;
pid_t g_gestionnaire = 0;
QSize g_ecran;

template <typename T>
using Reponse = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atome(const char *nom)
{
    Reponse<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(g_c, xcb_intern_atom(g_c, 0, std::uint16_t(std::strlen(nom)), nom), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit items (windows, cardinals, atoms); empty when the window has none.
std::vector<std::uint32_t> mots(xcb_window_t f, const char *propriete)
{
    if (!g_c || !f)
        return {};
    Reponse<xcb_get_property_reply_t> r(
        xcb_get_property_reply(g_c, xcb_get_property(g_c, 0, f, atome(propriete), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                               nullptr),
        &std::free);
    if (!r || r->format != 32)
        return {};
    const auto *v = static_cast<const std::uint32_t *>(xcb_get_property_value(r.get()));
    return {v, v + xcb_get_property_value_length(r.get()) / 4};
}

// A child that dies with the test program, whatever way it ends.
pid_t lance(const std::vector<std::string> &arguments, int garde = -1)
{
    const pid_t p = fork();
    if (p != 0)
        return p;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != garde)
            close(fd);
    std::vector<char *> argv;
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "%s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
}

std::string nomAtome(xcb_atom_t a)
{
    Reponse<xcb_get_atom_name_reply_t> r(xcb_get_atom_name_reply(g_c, xcb_get_atom_name(g_c, a), nullptr),
                                         &std::free);
    return r ? std::string(xcb_get_atom_name_name(r.get()), std::size_t(xcb_get_atom_name_name_length(r.get())))
             : std::to_string(a);
}

std::string hex(std::uint32_t f)
{
    char t[16];
    std::snprintf(t, sizeof t, "0x%x", f);
    return t;
}

std::string texte(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// A window in a line: its id and title.
std::string nom(Fenetre f)
{
    if (!f)
        return "aucune";
    const QString t = Titre(f);
    return hex(f) + (t.isEmpty() ? std::string() : " \"" + t.toStdString() + '"');
}

// The atoms of a list property, each without the prefix they share.
std::string atomes(Fenetre f, const char *propriete, const std::string &prefixe)
{
    std::string s;
    for (std::uint32_t a : mots(f, propriete)) {
        std::string n = nomAtome(a);
        if (n.rfind(prefixe, 0) == 0)
            n.erase(0, prefixe.size());
        s += (s.empty() ? "" : " ") + n;
    }
    return s;
}

bool visible(Fenetre f, bool *horsGestion = nullptr)
{
    Reponse<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(g_c, xcb_get_window_attributes(g_c, f), nullptr), &std::free);
    if (horsGestion)
        *horsGestion = a && a->override_redirect;
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

// A key or a click made and done; an xdotool that does not come back (a --sync that waits for a
// move the X server never makes) is stopped after the step's bound, and the step then fails on
// what the screen shows.
void xdotool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(AttenteFenetre)) {
        p.kill();
        p.waitForFinished(5000);
        std::fprintf(stderr, "xdotool %s arrêté après %d ms\n", qPrintable(arguments.join(' ')), AttenteFenetre);
    } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "xdotool %s a échoué\n", qPrintable(arguments.join(' ')));
    }
}

// Whether no client holds the pointer. The window manager holds it from a press on its frame until
// it has read the release; a press made meanwhile goes to its grab, not to the frame under the
// pointer, and starts no drag.
bool pointeurLibre()
{
    Reponse<xcb_grab_pointer_reply_t> r(
        xcb_grab_pointer_reply(g_c,
                               xcb_grab_pointer(g_c, 0, g_racine, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    if (!r || r->status != XCB_GRAB_STATUS_SUCCESS)
        return false;
    xcb_ungrab_pointer(g_c, XCB_CURRENT_TIME);
    xcb_flush(g_c);
    return true;
}

} // namespace

bool Demarre(QSize ecran)
{
    int tube[2];
    if (pipe(tube) != 0)
        return false;
    // The server picks a free display itself and writes its number on the pipe once it listens.
    const std::string taille = std::to_string(ecran.width()) + "x" + std::to_string(ecran.height()) + "x24";
    g_serveur = lance({"Xvfb", "-displayfd", std::to_string(tube[1]), "-screen", "0", taille, "-nolisten", "tcp",
                       "-noreset"},
                      tube[1]);
    close(tube[1]);
    std::string numero;
    pollfd attente{tube[0], POLLIN, 0};
    char c = 0;
    while (poll(&attente, 1, 60000) > 0 && read(tube[0], &c, 1) == 1 && c != '\n')
        numero += c;
    close(tube[0]);
    if (numero.empty()) {
        std::fprintf(stderr, "Xvfb n'a pas démarré\n");
        return false;
    }
    const std::string affichage = ":" + numero;
    setenv("DISPLAY", affichage.c_str(), 1);
    // No session bus on this desktop, and none started on demand: with a display and no bus
    // address, the D-Bus library forks the program to launch one (Qt asks for the bus as it makes
    // a menu bar), and a fork of a sanitized program with threads can hang before its exec. The
    // programs started here inherit it, and none reaches the user's own bus or keyring.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmorin-tests-bus", 1);
    g_c = xcb_connect(affichage.c_str(), nullptr);
    if (xcb_connection_has_error(g_c)) {
        std::fprintf(stderr, "pas de connexion à %s\n", affichage.c_str());
        return false;
    }
    g_racine = xcb_setup_roots_iterator(xcb_get_setup(g_c)).data->root;
    g_ecran = ecran;
    // Keys never repeat: on a loaded machine xdotool may hold a key down past the server's repeat
    // delay, and a field would read the letter twice.
    const std::uint32_t sansRepetition = XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(g_c, XCB_KB_AUTO_REPEAT_MODE, &sansRepetition);
    xcb_flush(g_c);

    // openbox with its packaged settings, whatever the user's own are.
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const std::string avant = config ? config : "";
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    g_gestionnaire = lance({"openbox", "--sm-disable"});
    if (config)
        setenv("XDG_CONFIG_HOME", avant.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // Ready once it announces itself on the root window.
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < fin) {
        const std::vector<std::uint32_t> wm = mots(g_racine, "_NET_SUPPORTING_WM_CHECK");
        if (!wm.empty() && !mots(wm[0], "_NET_SUPPORTING_WM_CHECK").empty())
            return true;
        if (waitpid(g_gestionnaire, nullptr, WNOHANG) == g_gestionnaire)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "openbox n'a pas démarré\n");
    return false;
}

void Arrete()
{
    if (g_c)
        xcb_disconnect(g_c);
    g_c = nullptr;
    for (pid_t *p : {&g_gestionnaire, &g_serveur})
        if (*p > 0) {
            kill(*p, SIGTERM);
            // Killed when it does not end.
            const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (waitpid(*p, nullptr, WNOHANG) == 0)
                if (std::chrono::steady_clock::now() < fin) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                } else {
                    kill(*p, SIGKILL);
                    waitpid(*p, nullptr, 0);
                    break;
                }
            *p = 0;
        }
}

QSize Ecran()
{
    return g_ecran;
}

std::vector<Fenetre> Empilement()
{
    return mots(g_racine, "_NET_CLIENT_LIST_STACKING");
}

Fenetre De(const QWidget *w)
{
    return w && w->internalWinId() ? Fenetre(w->internalWinId()) : 0;
}

bool Montree(Fenetre f)
{
    const std::vector<Fenetre> liste = Empilement();
    if (!f || std::find(liste.begin(), liste.end(), f) == liste.end())
        return false;
    Reponse<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(g_c, xcb_get_window_attributes(g_c, f), nullptr), &std::free);
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect Client(Fenetre f)
{
    Reponse<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(g_c, xcb_get_geometry(g_c, f), nullptr), &std::free);
    Reponse<xcb_translate_coordinates_reply_t> t(
        xcb_translate_coordinates_reply(g_c, xcb_translate_coordinates(g_c, f, g_racine, 0, 0), nullptr), &std::free);
    if (!g || !t)
        return {};
    return {t->dst_x, t->dst_y, g->width, g->height};
}

std::vector<std::uint32_t> Bords(Fenetre f)
{
    return mots(f, "_NET_FRAME_EXTENTS");
}

QRect Cadre(Fenetre f)
{
    const QRect c = Client(f);
    const std::vector<std::uint32_t> e = Bords(f); // left, right, top, bottom
    if (c.isNull() || e.size() != 4)
        return c;
    return c.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}

QString Titre(Fenetre f)
{
    Reponse<xcb_get_property_reply_t> r(
        xcb_get_property_reply(g_c, xcb_get_property(g_c, 0, f, atome("_NET_WM_NAME"), atome("UTF8_STRING"), 0, 1024),
                               nullptr),
        &std::free);
    if (!r)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(r.get())),
                             xcb_get_property_value_length(r.get()));
}

Fenetre Active()
{
    const std::vector<std::uint32_t> a = mots(g_racine, "_NET_ACTIVE_WINDOW");
    return a.empty() ? 0 : a[0];
}

Fenetre Focus()
{
    if (!g_c)
        return 0;
    Reponse<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(g_c, xcb_get_input_focus(g_c), nullptr),
                                           &std::free);
    return r && r->focus != XCB_INPUT_FOCUS_POINTER_ROOT ? r->focus : 0;
}

bool Activer(const QWidget *w, int ms)
{
    const Fenetre f = De(w);
    if (!g_c || !f)
        return false;
    const auto fait = [&] { return Active() == f && Focus() == f && QApplication::activeWindow() == w; };
    if (fait())
        return true;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = f;
    e.type = atome("_NET_ACTIVE_WINDOW");
    // A pager's request, with no time: the window manager obeys it, whatever the program's own
    // requests said before.
    e.data.data32[0] = 2;
    e.data.data32[1] = XCB_CURRENT_TIME;
    e.data.data32[2] = Active();
    xcb_send_event(g_c, 0, g_racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&e));
    xcb_flush(g_c);
    return attendQue(fait, ms);
}

void FermeParLeGestionnaire(Fenetre f)
{
    if (!g_c || !f)
        return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = f;
    e.type = atome("_NET_CLOSE_WINDOW");
    e.data.data32[0] = XCB_CURRENT_TIME;
    e.data.data32[1] = 2; // a pager's request
    xcb_send_event(g_c, 0, g_racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&e));
    xcb_flush(g_c);
}

void MessageDeFermeture(Fenetre f)
{
    if (!g_c || !f)
        return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = f;
    e.type = atome("WM_PROTOCOLS");
    e.data.data32[0] = atome("WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(g_c, 0, f, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
    xcb_flush(g_c);
}

bool Dessus(Fenetre a, Fenetre b)
{
    const std::vector<Fenetre> liste = Empilement();
    const auto ia = std::find(liste.begin(), liste.end(), a);
    const auto ib = std::find(liste.begin(), liste.end(), b);
    return ia != liste.end() && ib != liste.end() && ia > ib;
}

bool Agrandie(Fenetre f)
{
    const std::vector<std::uint32_t> etats = mots(f, "_NET_WM_STATE");
    const auto a = [&](const char *n) { return std::find(etats.begin(), etats.end(), atome(n)) != etats.end(); };
    return a("_NET_WM_STATE_MAXIMIZED_VERT") && a("_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool Reduite(Fenetre f)
{
    constexpr std::uint32_t Iconique = 3;
    const std::vector<std::uint32_t> wm = mots(f, "WM_STATE");
    const std::vector<std::uint32_t> etats = mots(f, "_NET_WM_STATE");
    return (!wm.empty() && wm[0] == Iconique)
           || std::find(etats.begin(), etats.end(), atome("_NET_WM_STATE_HIDDEN")) != etats.end();
}

void Reduire(Fenetre f)
{
    if (!g_c || !f)
        return;
    constexpr std::uint32_t Iconique = 3;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = f;
    e.type = atome("WM_CHANGE_STATE");
    e.data.data32[0] = Iconique;
    xcb_send_event(g_c, 0, g_racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&e));
    xcb_flush(g_c);
}

bool Reductible(Fenetre f)
{
    // Flags: 1 the functions are given, 2 the decorations. A first bit set in either means all but
    // those listed. Function 8 minimise; decorations 16 the system menu, 32 the minimise button.
    const std::vector<std::uint32_t> h = mots(f, "_MOTIF_WM_HINTS");
    if (h.size() < 3)
        return true;
    const auto permis = [](std::uint32_t v, std::uint32_t bit) { return (v & 1) ? !(v & bit) : (v & bit) != 0; };
    return (!(h[0] & 1) || permis(h[1], 8)) && (!(h[0] & 2) || (permis(h[2], 16) && permis(h[2], 32)));
}

std::vector<QRect> Couvert(Fenetre f)
{
    const std::vector<Fenetre> liste = Empilement();
    auto i = std::find(liste.begin(), liste.end(), f);
    if (i == liste.end())
        return {};
    const QRect client = Client(f);
    std::vector<QRect> dessus;
    for (++i; i != liste.end(); ++i)
        if (Montree(*i))
            if (const QRect r = Cadre(*i) & client; !r.isEmpty())
                dessus.push_back(r);
    return dessus;
}

bool Atteint(Fenetre f, QPoint ecran)
{
    if (!g_c || !f)
        return false;
    // Down from the root, each window's child under the point, the highest shown one.
    xcb_window_t w = g_racine;
    for (int profondeur = 0; profondeur < 32; ++profondeur) {
        Reponse<xcb_translate_coordinates_reply_t> t(
            xcb_translate_coordinates_reply(
                g_c, xcb_translate_coordinates(g_c, g_racine, w, std::int16_t(ecran.x()), std::int16_t(ecran.y())),
                nullptr),
            &std::free);
        if (!t || t->child == XCB_NONE)
            return false;
        if (t->child == f)
            return true;
        w = t->child;
    }
    return false;
}

std::string Etat()
{
    if (!g_c)
        return "pas de serveur X\n";
    std::string s = "Le serveur X montre, de la plus basse à la plus haute :\n";
    for (Fenetre f : Empilement()) {
        s += "  " + nom(f) + " cadre " + texte(Cadre(f)) + (visible(f) ? " montrée" : " non montrée");
        if (const std::string e = atomes(f, "_NET_WM_STATE", "_NET_WM_STATE_"); !e.empty())
            s += " [" + e + "]";
        if (const std::string t = atomes(f, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_"); !t.empty())
            s += " " + t;
        if (const std::vector<std::uint32_t> p = mots(f, "WM_TRANSIENT_FOR"); !p.empty() && p[0])
            s += " pour " + hex(p[0]);
        s += '\n';
    }
    // Menus, lists and tooltips stand outside the window manager.
    Reponse<xcb_query_tree_reply_t> arbre(xcb_query_tree_reply(g_c, xcb_query_tree(g_c, g_racine), nullptr),
                                          &std::free);
    if (arbre) {
        const xcb_window_t *enfants = xcb_query_tree_children(arbre.get());
        for (int i = 0; i < xcb_query_tree_children_length(arbre.get()); ++i) {
            bool horsGestion = false;
            if (visible(enfants[i], &horsGestion) && horsGestion)
                s += "  hors gestion : " + nom(enfants[i]) + " " + texte(Client(enfants[i])) + '\n';
        }
    }
    s += "Active : " + nom(Active()) + " ; clavier : " + nom(Focus());
    Reponse<xcb_query_pointer_reply_t> p(xcb_query_pointer_reply(g_c, xcb_query_pointer(g_c, g_racine), nullptr),
                                         &std::free);
    if (p)
        s += " ; pointeur : " + std::to_string(p->root_x) + "," + std::to_string(p->root_y);
    s += '\n';
    // And what the program believes, where it differs.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const QWidget *a = app->activeWindow();
        const QWidget *modale = app->activeModalWidget();
        s += "Pour le programme : active " + (a ? '"' + a->windowTitle().toStdString() + "\" " + hex(De(a)) : "aucune");
        if (modale)
            s += ", modale \"" + modale->windowTitle().toStdString() + '"';
        s += '\n';
    }
    return s;
}

Fenetre AutreProgramme(QRect ou)
{
    const xcb_window_t f = xcb_generate_id(g_c);
    const std::uint32_t fond = xcb_setup_roots_iterator(xcb_get_setup(g_c)).data->white_pixel;
    xcb_create_window(g_c, XCB_COPY_FROM_PARENT, f, g_racine, std::int16_t(ou.x()), std::int16_t(ou.y()),
                      std::uint16_t(ou.width()), std::uint16_t(ou.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &fond);
    const char titre[] = "Autre programme";
    xcb_change_property(g_c, XCB_PROP_MODE_REPLACE, f, atome("_NET_WM_NAME"), atome("UTF8_STRING"), 8,
                        sizeof titre - 1, titre);
    xcb_map_window(g_c, f);
    xcb_flush(g_c);
    // The window manager's side, which no Qt event tells: the window taken in, then activated.
    const auto attend = [](const auto &condition) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    attend([f] { return Montree(f); });
    xdotool({"windowactivate", QString::number(f)});
    attend([f] { return Active() == f; });
    return f;
}

void Fermer(Fenetre f)
{
    xcb_destroy_window(g_c, f);
    xcb_flush(g_c);
}

void Clique(QPoint ecran, int fois)
{
    xdotool({"mousemove", "--sync", QString::number(ecran.x()), QString::number(ecran.y()), "click", "--repeat",
             QString::number(fois), "--delay", "80", "1"});
}

void CliqueSur(const QWidget *w, QPoint dedans)
{
    if (dedans == QPoint(-1, -1))
        dedans = w->rect().center();
    Clique(w->mapToGlobal(dedans));
}

void Touches(const QString &touches)
{
    xdotool(QStringList{"key", "--clearmodifiers"} + touches.split(' ', Qt::SkipEmptyParts));
}

void Tape(const QString &texte)
{
    xdotool({"type", "--clearmodifiers", "--delay", "20", texte});
}

namespace {

// xdotool run while the program's events go on: in a drag the window manager waits for the program
// to draw each new size before the next one. False when it failed or was not done in the step's
// bound.
bool xdotoolPendant(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    return attendQue([&] { return p.state() == QProcess::NotRunning; }, AttenteFenetre) && p.exitCode() == 0;
}

// The pointer moved to p. xdotool's --sync waits long for a move to where the pointer already is.
QStringList vers(QPoint p)
{
    Reponse<xcb_query_pointer_reply_t> r(xcb_query_pointer_reply(g_c, xcb_query_pointer(g_c, g_racine), nullptr),
                                         &std::free);
    QStringList l{QStringLiteral("mousemove")};
    if (!r || QPoint(r->root_x, r->root_y) != p)
        l << QStringLiteral("--sync");
    return l << QString::number(p.x()) << QString::number(p.y());
}

// Where the player takes a window by its title bar: left of the middle, away from its buttons.
QPoint priseTitre(Fenetre f)
{
    const QRect cadre = Cadre(f);
    return {cadre.x() + cadre.width() / 3, cadre.y() + (Client(f).y() - cadre.y()) / 2};
}

} // namespace

void DoubleCliqueTitre(Fenetre f)
{
    Clique(priseTitre(f), 2);
}

::testing::AssertionResult TireCoin(Fenetre f, QPoint a)
{
    const auto taille = [](QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); };
    // The grip, just inside the frame's corner; the corner follows the pointer at that offset.
    const QRect cadre = Cadre(f);
    const QPoint prise = cadre.bottomRight() - QPoint(2, 1);
    // The least client size the program allows (WM_NORMAL_HINTS: flags, then the least size at
    // 5 and 6 when the flags hold PMinSize).
    const std::vector<std::uint32_t> conseils = mots(f, "WM_NORMAL_HINTS");
    QSize moindre;
    if (conseils.size() > 6 && (conseils[0] & 16))
        moindre = QSize(int(conseils[5]), int(conseils[6]));
    const QSize bords = cadre.size() - Client(f).size();
    // The frame's size with the pointer at p.
    const auto voulue = [&](QPoint p) {
        return QSize(p.x() + 2 - cadre.x() + 1, p.y() + 1 - cadre.y() + 1).expandedTo(moindre + bords);
    };
    // The window manager done with the drag before, if any: it has read its release.
    if (!attendQue(pointeurLibre, AttenteFenetre))
        return ::testing::AssertionFailure() << "le pointeur est resté tenu avant de tirer le coin";
    if (!xdotoolPendant(vers(prise) + QStringList{"mousedown", "1"}))
        return ::testing::AssertionFailure() << "xdotool n'a pas pressé le bouton sur la prise du coin";
    // Each step waits for the window manager's answer: the corner at the pointer. A move it takes
    // as the start of the drag, or merges with the one before when it is busy, gets none: the
    // pointer then goes a pixel aside and back, a move of its own, until the answer comes.
    std::string pas;
    bool suivi = true;
    for (const QPoint p : {(prise + a) / 2, a}) {
        QElapsedTimer t;
        t.start();
        int essais = 0;
        bool repondu = false;
        while (!repondu && t.elapsed() < AttenteFenetre) {
            if (essais++ > 0 && !xdotoolPendant(vers(p - QPoint(1, 1))))
                break;
            if (!xdotoolPendant(vers(p)))
                break;
            repondu = attendQue([&] { return Cadre(f).size() == voulue(p); }, 2000);
        }
        pas += (pas.empty() ? "" : " ; ") + std::to_string(p.x()) + "," + std::to_string(p.y()) + " : cadre "
               + taille(Cadre(f).size()) + (repondu ? "" : " au lieu de " + taille(voulue(p))) + " après "
               + std::to_string(essais) + (essais > 1 ? " mouvements" : " mouvement");
        if (!repondu) {
            suivi = false;
            break;
        }
    }
    // Released, and read by the window manager: the drag is over when this returns.
    const bool lache = xdotoolPendant({"mouseup", "1"}) && attendQue(pointeurLibre, AttenteFenetre);
    if (suivi && lache)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "le coin tiré de " << prise.x() << "," << prise.y() << " vers " << a.x()
                                         << "," << a.y() << (suivi ? "" : " n'a pas suivi")
                                         << (lache ? "" : ", bouton non lâché ou pointeur encore tenu")
                                         << " (pointeur " << pas << ")";
}

bool TireTitre(Fenetre f, QPoint coin)
{
    // The frame follows the pointer at the grip's offset.
    const QPoint prise = priseTitre(f);
    const QPoint a = prise + (coin - Cadre(f).topLeft());
    // As for the corner: a press while the window manager still holds the pointer starts nothing.
    if (!attendQue(pointeurLibre, AttenteFenetre) || !xdotoolPendant(vers(prise))
        || !xdotoolPendant({"mousedown", "1"}))
        return false;
    // openbox starts the move past a few pixels, then follows each motion.
    const bool suivi = xdotoolPendant(vers(prise + QPoint(12, 12))) && xdotoolPendant(vers((prise + a) / 2))
                       && xdotoolPendant(vers(a))
                       && attendQue([&] { return Cadre(f).topLeft() == coin; }, AttenteFenetre);
    return xdotoolPendant({"mouseup", "1"}) && attendQue(pointeurLibre, AttenteFenetre) && suivi;
}

} // namespace Bureau
