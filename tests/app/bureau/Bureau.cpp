#include "Bureau.h"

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

void xdotool(const QStringList &arguments)
{
    if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
        std::fprintf(stderr, "xdotool %s a échoué\n", qPrintable(arguments.join(' ')));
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
    g_c = xcb_connect(affichage.c_str(), nullptr);
    if (xcb_connection_has_error(g_c)) {
        std::fprintf(stderr, "pas de connexion à %s\n", affichage.c_str());
        return false;
    }
    g_racine = xcb_setup_roots_iterator(xcb_get_setup(g_c)).data->root;
    g_ecran = ecran;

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
            waitpid(*p, nullptr, 0);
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

QRect Cadre(Fenetre f)
{
    const QRect c = Client(f);
    const std::vector<std::uint32_t> e = mots(f, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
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

void DoubleCliqueTitre(Fenetre f)
{
    const QRect cadre = Cadre(f);
    const QRect client = Client(f);
    // Left of the middle of the title bar, away from its buttons.
    Clique({cadre.x() + cadre.width() / 3, cadre.y() + (client.y() - cadre.y()) / 2}, 2);
}

} // namespace Bureau
