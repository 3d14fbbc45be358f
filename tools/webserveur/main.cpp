// Stand-in for the game's web server, for tests. See README.md beside this file.
//   webserveur --certificat server.pem --cle server.key [--table replies.txt] [--clair]
// Listens on free loopback ports, HTTPS (and plain HTTP with --clair), prints "PORT <n>"
// (then "CLAIR <n>") on stdout, answers by the reply rules and prints one line per request:
//   REQUETE <https|http> <method> <target> <body in hex> <headers in hex> <ms>
// and one once its answer is ready to leave:
//   REPONSE <target>
// Rules come from the table file and from stdin, one a line; stdin also takes "VIDE" (forget
// the rules given on stdin). Every stdin line is acknowledged with "OK" (or "ERREUR <why>").
// The server stops when stdin closes, so it never outlives the test that started it.

#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <list>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Regle {
    std::string methode = "*";   // or GET, POST, ...
    std::string chemin;          // exact path, or a prefix ending with "*"
    std::string requete;         // a text the raw query must hold (empty: any)
    int statut = 200;
    std::string type = "text/plain";
    std::string lieu;            // Location header, for redirects
    std::string corps;
    int fois = -1;               // answers left; -1: every time
    int morceaux = 1;            // pieces the body is sent in, `pause` ms apart
    int pause = 0;               // ms between pieces
    int attente = 0;             // ms before the answer starts
    int coupe = 0;               // bytes announced beyond the body, which never come: the
                                 // connection closes once the body is sent
    int apres = 0;               // the answer waits until this many cut answers were sent
    int muet = 0;                // ms of silence between the headers and the body
};

// The server's clock: milliseconds since it started, never set back.
long long depuisLeDebut()
{
    static const auto debut = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
}

std::mutex verrou;               // rules, the lobby's registry and stdout
int coupees = 0;                 // cut answers sent since the start or the last "VIDE"
std::condition_variable coupeeEnvoyee;
std::list<Regle> regles;         // from stdin, tried first
std::list<Regle> table;          // from the table file

// The lobby's scripts, answered when no rule does once "SALON" turned them on: "jeu." keeps
// the registered tables (koa 1, 2, 4 store the body under the head, 3 drops it); "serveurs."
// lists them after the directive lines; "connexion." accepts any login with that list.
bool salon = false;
std::string directives;                      // lines put before the tables
std::vector<std::pair<std::string, std::string>> inscrites;   // head, body; in registration order

std::string hex(const std::string &octets)
{
    static const char chiffres[] = "0123456789abcdef";
    std::string r;
    r.reserve(octets.size() * 2);
    for (unsigned char c : octets) {
        r += chiffres[c >> 4];
        r += chiffres[c & 15];
    }
    return r;
}

// \n, \r, \t, \\ and \xHH in a body given on one line.
std::optional<std::string> desechappe(const std::string &s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            r += s[i];
            continue;
        }
        if (++i >= s.size())
            return std::nullopt;
        switch (s[i]) {
        case 'n': r += '\n'; break;
        case 'r': r += '\r'; break;
        case 't': r += '\t'; break;
        case '\\': r += '\\'; break;
        case 'x': {
            if (i + 2 >= s.size())
                return std::nullopt;
            const std::string h = s.substr(i + 1, 2);
            if (!std::isxdigit(static_cast<unsigned char>(h[0])) ||
                !std::isxdigit(static_cast<unsigned char>(h[1])))
                return std::nullopt;
            r += static_cast<char>(std::stoi(h, nullptr, 16));
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return r;
}

// METHOD PATH STATUS [key=value ...] [corps=rest of the line]
std::optional<Regle> litRegle(const std::string &ligne, std::string &pourquoi)
{
    Regle r;
    std::string reste = ligne;
    std::string corps;
    bool avecCorps = false;
    if (const size_t c = reste.find(" corps="); c != std::string::npos) {
        corps = reste.substr(c + 7);
        reste.resize(c);
        avecCorps = true;
    }
    std::istringstream in(reste);
    std::string statut;
    if (!(in >> r.methode >> r.chemin >> statut)) {
        pourquoi = "il faut METHODE CHEMIN STATUT";
        return std::nullopt;
    }
    try {
        r.statut = std::stoi(statut);
        std::string option;
        while (in >> option) {
            const size_t eg = option.find('=');
            if (eg == std::string::npos) {
                pourquoi = "option sans valeur : " + option;
                return std::nullopt;
            }
            const std::string cle = option.substr(0, eg), valeur = option.substr(eg + 1);
            if (cle == "type")
                r.type = valeur;
            else if (cle == "requete")
                r.requete = valeur;
            else if (cle == "lieu")
                r.lieu = valeur;
            else if (cle == "fois")
                r.fois = std::stoi(valeur);
            else if (cle == "morceaux")
                r.morceaux = std::max(1, std::stoi(valeur));
            else if (cle == "pause")
                r.pause = std::stoi(valeur);
            else if (cle == "attente")
                r.attente = std::stoi(valeur);
            else if (cle == "coupe")
                r.coupe = std::max(1, std::stoi(valeur));
            else if (cle == "apres")
                r.apres = std::stoi(valeur);
            else if (cle == "muet")
                r.muet = std::stoi(valeur);
            else if (cle == "fichier") {
                std::ifstream f(valeur, std::ios::binary);
                if (!f) {
                    pourquoi = "fichier illisible : " + valeur;
                    return std::nullopt;
                }
                r.corps.assign(std::istreambuf_iterator<char>(f), {});
            } else {
                pourquoi = "option inconnue : " + cle;
                return std::nullopt;
            }
        }
    } catch (const std::exception &) {
        pourquoi = "nombre attendu";
        return std::nullopt;
    }
    if (avecCorps) {
        const auto c = desechappe(corps);
        if (!c) {
            pourquoi = "échappement invalide dans le corps";
            return std::nullopt;
        }
        r.corps = *c;
    }
    return r;
}

bool convient(const Regle &r, const std::string &methode, const std::string &chemin, const std::string &requete)
{
    if (r.methode != "*" && r.methode != methode)
        return false;
    if (!r.chemin.empty() && r.chemin.back() == '*') {
        if (chemin.compare(0, r.chemin.size() - 1, r.chemin, 0, r.chemin.size() - 1) != 0)
            return false;
    } else if (r.chemin != chemin) {
        return false;
    }
    return r.requete.empty() || requete.find(r.requete) != std::string::npos;
}

// The rule that answers, used up by one when it has a count.
std::optional<Regle> choisit(const std::string &methode, const std::string &chemin, const std::string &requete)
{
    for (std::list<Regle> *l : {&regles, &table})
        for (auto it = l->begin(); it != l->end(); ++it)
            if (convient(*it, methode, chemin, requete)) {
                Regle r = *it;
                if (it->fois > 0 && --it->fois == 0)
                    l->erase(it);
                return r;
            }
    return std::nullopt;
}

std::string decode(const std::string &v)
{
    std::string r;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '%' && i + 2 < v.size() && std::isxdigit(static_cast<unsigned char>(v[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(v[i + 2]))) {
            r += static_cast<char>(std::stoi(v.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            r += v[i] == '+' ? ' ' : v[i];
        }
    }
    return r;
}

// The value of a key of a query whose keys are joined by "&&" (or "&"), percent-decoded.
std::string valeur(const std::string &requete, const std::string &cle)
{
    size_t debut = 0;
    while (debut <= requete.size()) {
        size_t fin = requete.find('&', debut);
        if (fin == std::string::npos)
            fin = requete.size();
        const std::string paire = requete.substr(debut, fin - debut);
        if (paire.compare(0, cle.size() + 1, cle + "=") == 0)
            return decode(paire.substr(cle.size() + 1));
        debut = fin + 1;
    }
    return {};
}

std::string liste()
{
    std::string r = directives;
    for (const auto &[tete, corps] : inscrites)
        r += corps + '\n';
    return r;
}

bool script(const std::string &chemin, const char *nom)
{
    return chemin.compare(0, std::strlen(nom), nom) == 0;
}

// The lobby's scripts; false when the path is none of them.
bool salonRepond(const std::string &chemin, const std::string &requete, std::string &corps)
{
    if (script(chemin, "/jeu.")) {
        const std::string tete = valeur(requete, "head");
        const std::string koa = valeur(requete, "koa");
        auto it = std::find_if(inscrites.begin(), inscrites.end(), [&](const auto &e) { return e.first == tete; });
        if (koa == "3") {
            if (it != inscrites.end())
                inscrites.erase(it);
        } else if (koa == "1" || koa == "2" || koa == "4") {
            if (it != inscrites.end())
                it->second = valeur(requete, "body");
            else
                inscrites.emplace_back(tete, valeur(requete, "body"));
        }
        corps = "ok";
        return true;
    }
    if (script(chemin, "/serveurs.")) {
        corps = liste();
        return true;
    }
    if (script(chemin, "/connexion.")) {
        corps = "#ok\n" + liste();
        return true;
    }
    return false;
}

void ecrit(const std::string &ligne)
{
    std::fwrite(ligne.data(), 1, ligne.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The request's headers as the client sent them, one "Name: value" a line (those the library adds
// for the connection left out).
std::string entetes(const httplib::Request &req)
{
    std::string r;
    for (const auto &[nom, valeur] : req.headers)
        if (nom.compare(0, 7, "REMOTE_") != 0 && nom.compare(0, 6, "LOCAL_") != 0)
            r += nom + ": " + valeur + '\n';
    return r;
}

void sert(const char *schema, const httplib::Request &req, httplib::Response &res, const std::string &corps)
{
    const std::string &cible = req.target;
    const size_t q = cible.find('?');
    const std::string chemin = cible.substr(0, q);
    const std::string requete = q == std::string::npos ? std::string() : cible.substr(q + 1);
    std::optional<Regle> r;
    // Told once the answer is ready to leave: a request recorded after it came after the answer.
    struct Repondu {
        std::string cible;
        ~Repondu()
        {
            std::lock_guard<std::mutex> g(verrou);
            ecrit("REPONSE " + cible);
        }
    } repondu{cible};
    {
        std::lock_guard<std::mutex> g(verrou);
        // Recorded before the answer leaves, so that a client that has its answer finds it here.
        ecrit(std::string("REQUETE ") + schema + ' ' + req.method + ' ' + cible + ' ' + hex(corps) + ' '
              + hex(entetes(req)) + ' ' + std::to_string(depuisLeDebut()));
        r = choisit(req.method, chemin, requete);
        std::string reponse;
        if (!r && salon && req.method == "GET" && salonRepond(chemin, requete, reponse)) {
            res.status = 200;
            res.set_content(reponse, "text/plain");
            return;
        }
    }
    if (!r) {
        res.status = 404;
        res.set_content("pas de réponse prévue", "text/plain");
        return;
    }
    if (r->attente > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(r->attente));
    if (r->apres > 0) {
        // Bounded: a client that never comes back for the cut answers gets this one all the same.
        std::unique_lock<std::mutex> g(verrou);
        coupeeEnvoyee.wait_for(g, std::chrono::seconds(30), [&] { return coupees >= r->apres; });
    }
    res.status = r->statut;
    if (!r->lieu.empty())
        res.set_header("Location", r->lieu);
    if (r->coupe > 0) {
        // A longer length than the body: the provider sends the body, then gives up, and the
        // library closes the connection mid-answer.
        const std::string tout = r->corps;
        res.set_content_provider(tout.size() + size_t(r->coupe), r->type,
                                 [tout](size_t offset, size_t, httplib::DataSink &sink) {
                                     if (offset < tout.size())
                                         sink.write(tout.data() + offset, tout.size() - offset);
                                     {
                                         std::lock_guard<std::mutex> g(verrou);
                                         ++coupees;
                                     }
                                     coupeeEnvoyee.notify_all();
                                     return false;
                                 });
        return;
    }
    if (r->morceaux <= 1 && r->muet <= 0) {
        res.set_content(r->corps, r->type.c_str());
        return;
    }
    const int n = r->morceaux;
    const int pause = r->pause;
    const int muet = r->muet;
    const std::string tout = r->corps;
    // Sent with its length rather than chunked: the library would compress a chunked text reply
    // and hold its pieces back until the end. The headers leave before the provider runs.
    res.set_content_provider(tout.size(), r->type, [tout, n, pause, muet](size_t offset, size_t, httplib::DataSink &sink) {
        if (offset == 0 && muet > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(muet));
        const size_t taille = (tout.size() + n - 1) / n;
        for (size_t debut = offset; debut < tout.size(); debut += taille) {
            if (debut > 0 && pause > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            if (!sink.write(tout.data() + debut, std::min(taille, tout.size() - debut)))
                return false;
        }
        return true;
    });
}

// Registers the handlers of every method; a multipart form is recorded as its parts.
void installe(httplib::Server &s, const char *schema)
{
    // A thread a connection: answers held back (attente, apres) and connections a client keeps
    // open must never leave the next request waiting for a free thread.
    s.new_task_queue = [] { return new httplib::ThreadPool(64); };
    auto simple = [schema](const httplib::Request &req, httplib::Response &res) { sert(schema, req, res, req.body); };
    auto avecCorps = [schema](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &lire) {
        std::string corps;
        if (req.is_multipart_form_data()) {
            std::vector<httplib::MultipartFormData> parts;
            lire(
                [&](const httplib::MultipartFormData &p) {
                    parts.push_back(p);
                    return true;
                },
                [&](const char *d, size_t n) {
                    parts.back().content.append(d, n);
                    return true;
                });
            for (const auto &p : parts)
                corps += "--" + p.name + ";" + p.filename + ";" + p.content_type + "\n" + p.content + "\n";
        } else {
            lire([&](const char *d, size_t n) {
                corps.append(d, n);
                return true;
            });
        }
        sert(schema, req, res, corps);
    };
    s.Get(".*", simple);
    s.Delete(".*", simple);
    s.Options(".*", simple);
    s.Post(".*", avecCorps);
    s.Put(".*", avecCorps);
    s.Patch(".*", avecCorps);
}

} // namespace

int main(int argc, char **argv)
{
    std::string certificat, cle, fichierTable;
    bool clair = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--certificat" && i + 1 < argc)
            certificat = argv[++i];
        else if (a == "--cle" && i + 1 < argc)
            cle = argv[++i];
        else if (a == "--table" && i + 1 < argc)
            fichierTable = argv[++i];
        else if (a == "--clair")
            clair = true;
        else {
            std::fprintf(stderr, "webserveur: argument inconnu %s\n", a.c_str());
            return 2;
        }
    }
    if (certificat.empty() || cle.empty()) {
        std::fprintf(stderr, "webserveur: --certificat et --cle sont nécessaires\n");
        return 2;
    }
    if (!fichierTable.empty()) {
        std::ifstream f(fichierTable);
        if (!f) {
            std::fprintf(stderr, "webserveur: table illisible %s\n", fichierTable.c_str());
            return 2;
        }
        std::string ligne, pourquoi;
        for (int n = 1; std::getline(f, ligne); ++n) {
            if (ligne.empty() || ligne[0] == '#')
                continue;
            const auto r = litRegle(ligne, pourquoi);
            if (!r) {
                std::fprintf(stderr, "webserveur: %s:%d : %s\n", fichierTable.c_str(), n, pourquoi.c_str());
                return 2;
            }
            table.push_back(*r);
        }
    }

    httplib::SSLServer tls(certificat.c_str(), cle.c_str());
    if (!tls.is_valid()) {
        std::fprintf(stderr, "webserveur: certificat ou clé inutilisable\n");
        return 1;
    }
    installe(tls, "https");
    const int port = tls.bind_to_any_port("127.0.0.1");
    httplib::Server enClair;
    int portClair = 0;
    if (clair) {
        installe(enClair, "http");
        portClair = enClair.bind_to_any_port("127.0.0.1");
    }
    if (port <= 0 || (clair && portClair <= 0)) {
        std::fprintf(stderr, "webserveur: pas de port libre\n");
        return 1;
    }
    std::thread t1([&] { tls.listen_after_bind(); });
    std::thread t2;
    if (clair)
        t2 = std::thread([&] { enClair.listen_after_bind(); });
    {
        std::lock_guard<std::mutex> g(verrou);
        ecrit("PORT " + std::to_string(port));
        if (clair)
            ecrit("CLAIR " + std::to_string(portClair));
    }

    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        std::lock_guard<std::mutex> g(verrou);
        if (ligne == "VIDE") {
            regles.clear();
            coupees = 0;
            ecrit("OK");
            continue;
        }
        if (ligne == "SALON" || ligne.compare(0, 6, "SALON ") == 0) {
            const auto d = desechappe(ligne.size() > 6 ? ligne.substr(6) : std::string());
            if (!d) {
                ecrit("ERREUR échappement invalide");
                continue;
            }
            salon = true;
            directives = *d;
            ecrit("OK");
            continue;
        }
        std::string pourquoi;
        if (const auto r = litRegle(ligne, pourquoi)) {
            regles.push_back(*r);
            ecrit("OK");
        } else {
            ecrit("ERREUR " + pourquoi);
        }
    }
    // Nothing to keep: the process ends at once rather than wait for the clients' kept-alive
    // connections to time out (the test that started it waits for its end).
    std::fflush(stdout);
    std::_Exit(0);
}
