// The table protocol's builders and parsers: the one home of each message's bytes.

#include "net/UreseauProtocole.h"

#include "game/Uextensions.h"
#include "net/UreseauInfosTable.h"

namespace Ureseau {

// ---- Reading -------------------------------------------------------------------------------------

QByteArray TLecteur::nextChamp()
{
    // m_pos and the local fin are 1-based while the data is 0-based, hence the "- 1" at each
    // access. Past the end the field stays empty, so a parser may read optional trailing fields
    // without testing the length first.
    QByteArray champ;
    const int n = int(m_corps.size());
    if (m_pos >= 1 && m_pos <= n) {
        // One copy of the whole field: a long field costs no more than its length.
        const char *d = m_corps.constData();
        // With a body "ab", Sep, "c" and m_pos at 1, fin stops at 3, the field is "ab" and the
        // position moves on to 4; the next call reads "c" and leaves the position at 5, where
        // every later read is empty.
        int fin = m_pos;
        while (fin <= n && d[fin - 1] != Sep && d[fin - 1] != Fin && d[fin - 1] != FinChamp)
            ++fin;
        champ = m_corps.mid(m_pos - 1, fin - m_pos);
        m_pos = fin;
    }
    // The delimiter is stepped over only when a byte follows it. On a closing Fin the position
    // stays on that Fin, which is why callers that take the rest of the body from position() - 1
    // have to chop it.
    if (m_pos < n)
        ++m_pos;
    return champ;
}

// Takes the first byte of the next field and ignores the rest of it. An empty or missing field
// gives nullopt, which is how the parsers below recognise a required byte that is absent.
std::optional<std::uint8_t> TLecteur::octet()
{
    const QByteArray c = nextChamp();
    if (c.isEmpty())
        return std::nullopt;
    return std::uint8_t(c[0]);
}

// Consumes one field whatever it holds, so the fields after it keep their place even when the
// number is not usable.
int TLecteur::decimal(int defaut)
{
    return Uextensions::valeur(QString::fromLatin1(nextChamp()), defaut);
}

namespace {

// The body of a line of the given type, or nullopt.
std::optional<TLecteur> corps(const QByteArray &ligne, std::uint8_t type)
{
    // The type byte is dropped, so position 1 of the reader is the byte right after it. The
    // closing Fin stays in the body.
    if (ligne.isEmpty() || std::uint8_t(ligne[0]) != type)
        return std::nullopt;
    return TLecteur(ligne.mid(1));
}

// Keeps the low eight bits only: 256 goes out as 0. The byte is written raw, so a field built this
// way must not hold a delimiter's value, or the reader would split there.
QByteArray octet(int v)
{
    return QByteArray(1, char(std::uint8_t(v)));
}

QByteArray decimal(int v)
{
    return QByteArray::number(v);
}

// The sequence and deal bytes; nullopt when the field is short.
std::optional<TEtape> etape(TLecteur &l)
{
    // Sequence and deal share one field, with no separator between them.
    const QByteArray c = l.nextChamp();
    if (c.size() < 2)
        return std::nullopt;
    return TEtape{std::uint8_t(c[0]), std::uint8_t(c[1])};
}

// As the first field of a step's line, these bytes land at offsets 1 and 2 of the line. The
// ordering gate (EstPret, etapeSuivante) reads them there directly, without a parser, so this
// field must stay first and keep its order.
QByteArray etape(const TEtape &e)
{
    return octet(e.sequence) + octet(e.donne);
}

// A value byte sent as value + 1.
std::optional<std::uint8_t> plusUn(TLecteur &l)
{
    const auto o = l.octet();
    if (!o)
        return std::nullopt;
    // The subtraction wraps on eight bits: a byte of 1 reads as 0, and a byte of 0 reads as 255. A
    // value of 255 thus survives the round trip, written as 256 cut to 0.
    return std::uint8_t(*o - 1);
}

} // namespace

// ---- Value encodings -----------------------------------------------------------------------------

QByteArray Texte(const QString &texte, char remplace)
{
    // The replacement runs on the encoded bytes, not on the characters, because the reader splits
    // on byte values. Each offending byte is exchanged for one other, so the length does not
    // change and no text can open an extra field or end the line early.
    QByteArray a = Uextensions::EnAnsi(texte);
    for (char &c : a)
        if (c == 0 || c == Sep || c == Fin || c == FinChamp)
            c = remplace;
    return a;
}

QString DeTexte(const QByteArray &champ)
{
    return Uextensions::DeAnsi(champ);
}

// Same rule as Texte, but in Latin-1 and with a fixed replacement: an identifier holding a
// delimiter comes back with '_' in its place.
QByteArray Id(const QString &id)
{
    QByteArray a = id.toLatin1();
    for (char &c : a)
        if (c == 0 || c == Sep || c == Fin || c == FinChamp)
            c = '_';
    return a;
}

QString DeId(const QByteArray &champ)
{
    return QString::fromLatin1(champ);
}

QByteArray ListeCartes(const TEnsCartes &cartes)
{
    return Uextensions::TexteDe(cartes);
}

// Applied both when writing and when reading, so whatever a peer sends, the rest of the program
// sees only 'M', 'F' or 'N'.
char Sexe(char c)
{
    return c == 'M' || c == 'F' ? c : 'N';
}

// The first field follows the type with no separator, and separators go only between fields. An
// empty last field therefore leaves a separator just before Fin: LigneBeep(2) gives the type, 2,
// Sep, Fin. The fields are copied as they are, so text must have gone through Texte or Id before.
QByteArray Ligne(std::uint8_t type, const QList<QByteArray> &champs)
{
    QByteArray l = octet(type);
    for (qsizetype i = 0; i < champs.size(); ++i) {
        if (i)
            l += Sep;
        l += champs[i];
    }
    l += Fin;
    return l;
}

// ---- 0x01 ------------------------------------------------------------------------------------------

QByteArray LigneDemandeEntree(const TDemandeEntree &d)
{
    // The order is the format: LitDemandeEntree reads the fields in this same sequence, and
    // LigneMasquee hides the password by its index, 5 counting from 0. A field inserted before it
    // would put the password in the logs.
    return Ligne(MsgDemandeEntree, {octet(d.genre), Texte(d.pseudo), Id(d.id), Texte(d.version), Texte(d.ip),
                                    Texte(d.motDePasse), Texte(d.authentifie), Texte(d.protocole),
                                    octet(Sexe(d.sexe))});
}

std::optional<TDemandeEntree> LitDemandeEntree(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgDemandeEntree);
    if (!l)
        return std::nullopt;
    TDemandeEntree d;
    // Only this byte is required. Any later field that is missing reads as empty, so a shorter
    // line still gives a request.
    const auto genre = l->octet();
    if (!genre)
        return std::nullopt;
    d.genre = *genre;
    d.pseudo = DeTexte(l->nextChamp());
    d.id = DeId(l->nextChamp());
    d.version = DeTexte(l->nextChamp());
    d.ip = DeTexte(l->nextChamp());
    d.motDePasse = DeTexte(l->nextChamp());
    d.authentifie = DeTexte(l->nextChamp());
    d.protocole = DeTexte(l->nextChamp());
    const QByteArray s = l->nextChamp();
    // The field must be exactly one byte long; an empty or longer one reads as 'N' rather than by
    // its first letter.
    d.sexe = s.size() == 1 ? Sexe(s[0]) : 'N';
    return d;
}

// ---- 0x02 ------------------------------------------------------------------------------------------

QByteArray LigneReponseEntree(const TReponseEntree &r)
{
    // r.infos is already a list of fields with separators of its own, so it goes in unescaped;
    // passing it through Texte would destroy them.
    if (r.code == CodeEntree::Accepte)
        return Ligne(MsgReponseEntree, {octet(r.code), octet(r.place), r.infos});
    if (r.code == CodeEntree::Refuse) {
        // The code and the reason share the first field; only the address, when there is one, gets
        // a field of its own.
        QList<QByteArray> champs{octet(r.code) + Texte(r.motif)};
        if (!r.url.isEmpty())
            champs << Texte(r.url);
        return Ligne(MsgReponseEntree, champs);
    }
    return Ligne(MsgReponseEntree, {octet(r.code)});
}

std::optional<TReponseEntree> LitReponseEntree(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgReponseEntree);
    if (!l)
        return std::nullopt;
    // The whole field is read instead of a single octet() because a refusal carries its reason
    // right behind the code.
    const QByteArray premier = l->nextChamp();
    if (premier.isEmpty())
        return std::nullopt;
    TReponseEntree r;
    r.code = std::uint8_t(premier[0]);
    if (r.code == CodeEntree::Accepte) {
        const auto place = l->octet();
        if (!place)
            return std::nullopt;
        r.place = *place;
        // Takes the rest of the body unsplit, from the first byte after the place's separator.
        // When nothing follows the place, the position rests on Fin, so this yields Fin alone and
        // the chop below leaves infos empty.
        r.infos = l->corps().mid(l->position() - 1);
        if (r.infos.endsWith(Fin))
            r.infos.chop(1);
    } else if (r.code == CodeEntree::Refuse) {
        r.motif = DeTexte(premier.mid(1));
        r.url = DeTexte(l->nextChamp());
    }
    return r;
}

// ---- 0x03, 0x06, 0x07, 0x08, 0x14 -------------------------------------------------------------------

QByteArray LigneKick()
{
    return QByteArray("\x03\x12\x13\xFE", 4);
}

QByteArray LignePing(const TPing &p)
{
    return Ligne(MsgPing, {octet(p.cible), decimal(p.id)});
}

std::optional<TPing> LitPing(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgPing);
    if (!l)
        return std::nullopt;
    const auto cible = l->octet();
    if (!cible)
        return std::nullopt;
    // The number is cut to 16 bits without a range check: 65537 would read as 1. LitPong, by
    // contrast, refuses what does not fit.
    return TPing{*cible, std::uint16_t(l->decimal(0))};
}

QByteArray LignePong(std::uint16_t id)
{
    return Ligne(MsgPong, {decimal(id)});
}

std::optional<std::uint16_t> LitPong(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgPong);
    if (!l)
        return std::nullopt;
    // The default lies outside the accepted range, so a reply that falls back on it gives nullopt
    // instead of passing for the answer to ping 0.
    const int id = l->decimal(-1);
    if (id < 0 || id > 65535)
        return std::nullopt;
    return std::uint16_t(id);
}

QByteArray LigneInfosTable(const QByteArray &infos, bool sonde)
{
    return octet(sonde ? MsgInfosTableSonde : MsgInfosTable) + infos + Fin;
}

// ---- 0x09 and 'G' ----------------------------------------------------------------------------------

namespace {

QList<QByteArray> champsDonne(const TNouvelleDonne &d, bool appel)
{
    // The number of hands is not written. The reader has to be told it, which is why the Lit
    // functions for deals take nombre.
    QList<QByteArray> c{etape(d.etape), octet(d.donneur), QByteArray(1, ON(d.compte))};
    c += d.mains;
    c << d.chien;
    // The two imposed fields are told apart by position only. When the contract is empty but a
    // call follows, the empty contract is still written, or the call would be read as the
    // contract; when both are empty, neither is sent.
    if (!d.contratImpose.isEmpty() || (appel && !d.appelImpose.isEmpty()))
        c << d.contratImpose;
    if (appel && !d.appelImpose.isEmpty())
        c << d.appelImpose;
    return c;
}

std::optional<TNouvelleDonne> litDonne(TLecteur &l, int nombre, bool appel)
{
    TNouvelleDonne d;
    const auto e = etape(l);
    const auto donneur = l.octet();
    if (!e || !donneur)
        return std::nullopt;
    d.etape = *e;
    d.donneur = *donneur;
    // Only the exact field "o" makes the deal count; an empty or different field reads as false.
    d.compte = l.nextChamp() == "o";
    // nombre must match the number of hands sent. With four hands on the line and nombre at 3, the
    // fourth hand would be taken for the dog and the dog for the imposed contract. The clamp
    // bounds the loop for any value passed in.
    for (int i = 1; i <= std::clamp(nombre, 0, 5); ++i)
        d.mains << l.nextChamp();
    d.chien = l.nextChamp();
    d.contratImpose = l.nextChamp();
    if (appel)
        d.appelImpose = l.nextChamp();
    return d;
}

} // namespace

QByteArray LigneNouvelleDonne(const TNouvelleDonne &d)
{
    return Ligne(MsgNouvelleDonne, champsDonne(d, true));
}

std::optional<TNouvelleDonne> LitNouvelleDonne(const QByteArray &ligne, int nombre)
{
    auto l = corps(ligne, MsgNouvelleDonne);
    if (!l)
        return std::nullopt;
    return litDonne(*l, nombre, true);
}

QByteArray LigneReprisePartie(const TReprisePartie &r)
{
    TNouvelleDonne d = r.entete;
    d.appelImpose.clear();
    QList<QByteArray> c = champsDonne(d, false);
    // champsDonne leaves an empty contract out, but here more fields follow: without this
    // placeholder, litDonne would take the first field of suite for the imposed contract.
    if (d.contratImpose.isEmpty())
        c << QByteArray();
    QByteArray l = Ligne(MsgReprisePartie, c);
    // Ligne has already closed the line. Its Fin is removed so that suite, which holds its own
    // separators, can be added behind, and a single Fin then ends the whole.
    l.chop(1);
    return l + Sep + r.suite + Fin;
}

std::optional<TReprisePartie> LitReprisePartie(const QByteArray &ligne, int nombre)
{
    auto l = corps(ligne, MsgReprisePartie);
    if (!l)
        return std::nullopt;
    const auto d = litDonne(*l, nombre, false);
    if (!d)
        return std::nullopt;
    // litDonne has consumed the header up to the imposed contract, empty or not, so the position
    // is on the first byte of suite. It is kept unsplit, less its closing Fin.
    TReprisePartie r{*d, l->corps().mid(l->position() - 1)};
    if (r.suite.endsWith(Fin))
        r.suite.chop(1);
    return r;
}

// ---- The moves --------------------------------------------------------------------------------------

QByteArray LigneContrat(const TContrat &c)
{
    QList<QByteArray> champs{etape(c.etape), octet(c.contrat + 1)};
    // chelem is written even when empty if chien follows, to hold its position: a contract with
    // only chien set gives step, contract, empty field, chien.
    if (!c.chelem.isEmpty() || !c.chien.isEmpty())
        champs << c.chelem;
    if (!c.chien.isEmpty())
        champs << c.chien;
    return Ligne(MsgContrat, champs);
}

std::optional<TContrat> LitContrat(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgContrat);
    if (!l)
        return std::nullopt;
    const auto e = etape(*l);
    const auto contrat = plusUn(*l);
    // Both required fields are read before either is tested, and the line is refused as a whole if
    // one is missing. The optional fields that follow are simply empty when absent.
    if (!e || !contrat)
        return std::nullopt;
    TContrat c{*e, *contrat, {}, {}};
    c.chelem = l->nextChamp();
    c.chien = l->nextChamp();
    return c;
}

QByteArray LigneAppel(const TAppel &a)
{
    return Ligne(MsgAppel, {etape(a.etape), octet(a.appel + 1)});
}

std::optional<TAppel> LitAppel(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgAppel);
    if (!l)
        return std::nullopt;
    const auto e = etape(*l);
    const auto appel = plusUn(*l);
    if (!e || !appel)
        return std::nullopt;
    return TAppel{*e, *appel};
}

QByteArray LigneChien(const TChien &c)
{
    // The cards field is sent even when empty, so that chelem, when present, is the third field in
    // every case.
    QList<QByteArray> champs{etape(c.etape), c.cartes};
    if (!c.chelem.isEmpty())
        champs << c.chelem;
    return Ligne(MsgChien, champs);
}

std::optional<TChien> LitChien(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgChien);
    if (!l)
        return std::nullopt;
    const auto e = etape(*l);
    if (!e)
        return std::nullopt;
    TChien c{*e, l->nextChamp(), {}};
    c.chelem = l->nextChamp();
    return c;
}

QByteArray LigneCarte(const TCarteMsg &c)
{
    // The card, then the declarations field (ended by a separator of its own when filled), then
    // the mark when there is one.
    QByteArray l = octet(MsgCarte) + etape(c.etape) + Sep + octet(c.carte + 1) + Sep;
    // Traced through LitCarte: without declarations, a mark "m" goes out as card, Sep, Sep, "m",
    // so the declarations read empty and the mark comes next. With declarations "D" it is card,
    // Sep, "D", Sep, Sep, "m", which puts one empty field before the mark.
    if (c.avecDeclarations)
        l += c.declarations + Sep;
    if (!c.marque.isEmpty())
        l += Sep + c.marque;
    for (const QByteArray &f : c.fin)
        l += Sep + f;
    return l + Fin;
}

std::optional<TCarteMsg> LitCarte(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgCarte);
    if (!l)
        return std::nullopt;
    const auto e = etape(*l);
    const auto carte = plusUn(*l);
    if (!e || !carte)
        return std::nullopt;
    TCarteMsg c;
    c.etape = *e;
    c.carte = *carte;
    c.declarations = l->nextChamp();
    // The flag is not on the wire: it is derived from the field being filled, and the next lines
    // use it to know where the mark stands.
    c.avecDeclarations = !c.declarations.isEmpty();
    c.marque = l->nextChamp();
    // Filled declarations end with a separator of their own: the mark comes one field later.
    if (c.avecDeclarations && c.marque.isEmpty())
        c.marque = l->nextChamp();
    // What servers add at the last trick: as many fields as follow.
    for (int k = 0; k < 8 && l->position() < int(l->corps().size()); ++k)
        c.fin << l->nextChamp();
    // Trailing empty fields are dropped, but one between two filled fields stays, since the
    // position of each value matters: "a", "", "b", "" becomes "a", "", "b".
    while (!c.fin.isEmpty() && c.fin.last().isEmpty())
        c.fin.removeLast();
    return c;
}

QByteArray ChampDeclarations(const TDeclarations &d)
{
    QByteArray champ;
    // Five flags as the characters '0' or '1', in an order that LitDeclarations and
    // DeclarationsMalFormees both index. misatout with a simple handful gives "01100", followed by
    // the handful's cards.
    for (bool f : {d.mistete, d.misatout, d.genrePoignee == TGenrePoignee::Simple,
                   d.genrePoignee == TGenrePoignee::Double, d.genrePoignee == TGenrePoignee::Triple})
        champ += f ? '1' : '0';
    return champ + ListeCartes(d.poignee);
}

std::optional<TDeclarations> LitDeclarations(const QByteArray &champ)
{
    // All five flags must be there. Exactly five characters is valid and means an empty handful.
    if (champ.size() <= 4)
        return std::nullopt;
    TDeclarations d;
    d.mistete = champ[0] == '1';
    d.misatout = champ[1] == '1';
    // Of several handful flags, the first set is the handful.
    d.genrePoignee = champ[2] == '1'   ? TGenrePoignee::Simple
                     : champ[3] == '1' ? TGenrePoignee::Double
                     : champ[4] == '1' ? TGenrePoignee::Triple
                                       : TGenrePoignee::Aucune;
    d.poignee = Uextensions::EnsembleDe(champ.mid(5));
    return d;
}

// The strict counterpart of LitDeclarations, which reads any character but '1' as an unset flag.
// Returns nullptr when nothing is wrong, or a short fixed text naming the first rule broken; an
// empty field is accepted at any trick.
const char *DeclarationsMalFormees(const QByteArray &champ, bool premierPli)
{
    if (champ.isEmpty())
        return nullptr;
    if (!premierPli)
        return "apres le premier pli";
    if (champ.size() < 5)
        return "drapeaux incomplets";
    int poignees = 0;
    for (int k = 0; k < 5; ++k) {
        if (champ[k] != '0' && champ[k] != '1')
            return "drapeau ni 0 ni 1";
        // Only positions 2 to 4 are handful flags; the first two are independent and may both be
        // set.
        poignees += k >= 2 && champ[k] == '1';
    }
    if (poignees > 1)
        return "plusieurs poignees";
    const QByteArray cartes = champ.mid(5);
    // A handful flag and cards must come together: "00100" alone is refused as a handful without
    // cards, and "00000" followed by cards as cards without a handful.
    if ((poignees == 1) != !cartes.isEmpty())
        return poignees ? "poignee sans cartes" : "cartes sans poignee";
    int avant = 0;
    for (char c : cartes) {
        const int carte = std::uint8_t(c);
        // Cards must be strictly increasing, which also refuses duplicates: after a card 5,
        // another 5 or a 4 fails.
        if (!EstCarte(carte) || carte <= avant)
            return "cartes hors de l'ordre";
        avant = carte;
    }
    return nullptr;
}

// ---- Table messages ------------------------------------------------------------------------------------

QByteArray LigneDepart(const TDepart &d)
{
    // One byte carries both the place and the kicked mark, by adding 16: place 3 kicked goes out
    // as 19. LitDepart takes only values above 16 as kicked, so a kicked place has to be at least
    // 1.
    return Ligne(MsgDepart, {octet(d.place + (d.kicke ? 16 : 0)), Texte(d.nom), {}});
}

std::optional<TDepart> LitDepart(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgDepart);
    if (!l)
        return std::nullopt;
    const auto b = l->octet();
    if (!b)
        return std::nullopt;
    TDepart d;
    d.kicke = *b > 16;
    d.place = std::uint8_t(d.kicke ? *b - 16 : *b);
    // The name is cut after decoding, so the limit counts characters of the string and holds
    // whatever length the peer sent.
    d.nom = DeTexte(l->nextChamp()).left(TnomMax);
    return d;
}

QByteArray LignePret(std::uint8_t place)
{
    return octet(MsgPret) + octet(place) + Fin;
}

std::optional<std::uint8_t> LitPret(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgPret);
    if (!l)
        return std::nullopt;
    return l->octet();
}

QByteArray LigneNouvellePartie()
{
    return LigneSansCorps(MsgNouvellePartie);
}

QByteArray LigneSansCorps(std::uint8_t type)
{
    return octet(type) + Fin;
}

QByteArray LigneBeep(std::uint8_t cible)
{
    return Ligne(MsgBeep, {octet(cible), {}});
}

std::optional<std::uint8_t> LitBeep(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgBeep);
    if (!l)
        return std::nullopt;
    return l->octet();
}

QByteArray LigneChat(const TChat &c)
{
    // The text replaces delimiters with a space, so a message stays readable where the name uses
    // Texte's usual replacement. The place is shifted by one, undone by plusUn in LitChat.
    return Ligne(MsgChat, {octet(c.genre), octet(c.place + 1), Texte(c.nom), Texte(c.texte, ' ')});
}

std::optional<TChat> LitChat(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgChat);
    if (!l)
        return std::nullopt;
    const auto genre = l->octet();
    const auto place = plusUn(*l);
    if (!genre || !place)
        return std::nullopt;
    TChat c{*genre, *place, {}, {}};
    c.nom = DeTexte(l->nextChamp());
    c.texte = DeTexte(l->nextChamp());
    return c;
}

QByteArray LignePrierDeJouer(const TPrierDeJouer &p)
{
    return Ligne(MsgPrierDeJouer, {octet(p.cible), octet(p.source), octet(p.genre), {}});
}

std::optional<TPrierDeJouer> LitPrierDeJouer(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgPrierDeJouer);
    if (!l)
        return std::nullopt;
    const auto cible = l->octet();
    const auto source = l->octet();
    const auto genre = l->octet();
    if (!cible || !source || !genre)
        return std::nullopt;
    return TPrierDeJouer{*cible, *source, *genre};
}

QByteArray LigneVoix(const TVoix &v)
{
    return Ligne(MsgVoix, {octet(v.son), octet(v.place), v.avecPlace ? QByteArray("1") : QByteArray()});
}

std::optional<TVoix> LitVoix(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgVoix);
    if (!l)
        return std::nullopt;
    const auto son = l->octet();
    if (!son)
        return std::nullopt;
    const QByteArray place = l->nextChamp();
    const bool avec = !l->nextChamp().isEmpty();
    // The place counts only when the third field is filled; otherwise it is set to 0 whatever the
    // second field held. A missing place does not make the line invalid, unlike a missing sound.
    return TVoix{*son, avec && !place.isEmpty() ? std::uint8_t(place[0]) : std::uint8_t(0), avec};
}

QByteArray LigneDemandePartie(const TDemandePartie &d)
{
    // Here the dog comes before the hands, the reverse of the new-deal line, so the two formats
    // cannot share a reader.
    QList<QByteArray> c{octet(d.nombre), octet(d.encourp), d.chien};
    c += d.mains;
    c << QByteArray();
    return Ligne(MsgDemandePartie, c);
}

std::optional<TDemandePartie> LitDemandePartie(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgDemandePartie);
    if (!l)
        return std::nullopt;
    const auto nombre = l->octet();
    if (!nombre)
        return std::nullopt;
    TDemandePartie d;
    d.nombre = *nombre;
    // An empty dealer field is the host's "corrupted deal" notice: it reads as 0.
    const QByteArray e = l->nextChamp();
    d.encourp = e.isEmpty() ? 0 : std::uint8_t(e[0]);
    d.chien = l->nextChamp();
    // The count comes from the line itself, so the loop is capped at five hands. nombre keeps the
    // byte as received, and may therefore be larger than the number of hands read.
    for (int i = 1; i <= std::min<int>(d.nombre, 5); ++i)
        d.mains << l->nextChamp();
    return d;
}

QByteArray LigneInvitation(const TInvitation &i)
{
    return Ligne(MsgInvitationJoueur, {Texte(i.nom), Texte(i.ip), Texte(i.port)});
}

std::optional<TInvitation> LitInvitation(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgInvitationJoueur);
    if (!l)
        return std::nullopt;
    TInvitation i;
    i.nom = DeTexte(l->nextChamp());
    i.ip = DeTexte(l->nextChamp());
    i.port = DeTexte(l->nextChamp());
    return i;
}

QByteArray LigneDemandeSpectateurs(std::uint8_t o)
{
    return octet(MsgDemandeSpectateurs) + octet(o) + Fin;
}

QByteArray LigneListeSpectateurs(const QList<QString> &noms)
{
    QByteArray l("BB");
    // Each name is followed by its separator, the last one included. An empty name would look like
    // the end of the list to LitListeSpectateurs.
    for (const QString &n : noms)
        l += Texte(n) + Sep;
    return l + Fin;
}

std::optional<QList<QString>> LitListeSpectateurs(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgListeSpectateurs);
    if (!l)
        return std::nullopt;
    // The names start at the body's second byte (the first repeats the type).
    l->recommence(2);
    QList<QString> noms;
    // Reads at most ten names and stops at the first empty field; names beyond the tenth are
    // ignored.
    for (int j = 1; j <= 10; ++j) {
        const QByteArray n = l->nextChamp();
        if (n.isEmpty())
            break;
        noms << DeTexte(n);
    }
    return noms;
}

QByteArray LigneMessageURL(const TMessageURL &m)
{
    return Ligne(MsgMessageURL, {Texte(m.texte), Texte(m.url)});
}

std::optional<TMessageURL> LitMessageURL(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgMessageURL);
    if (!l)
        return std::nullopt;
    TMessageURL m;
    m.texte = DeTexte(l->nextChamp());
    m.url = DeTexte(l->nextChamp());
    return m;
}

QByteArray LigneTexte(std::uint8_t type, const QString &texte)
{
    return Ligne(type, {Texte(texte)});
}

std::optional<QString> LitTexte(const QByteArray &ligne, std::uint8_t type)
{
    auto l = corps(ligne, type);
    if (!l)
        return std::nullopt;
    return DeTexte(l->nextChamp());
}

QByteArray LignePlacementJoueurs(const TPlacementJoueurs &p)
{
    // The number of names is not sent. Writer and reader both walk the containers of
    // TPlacementJoueurs, defenders first, so their sizes and this order are part of the format.
    QList<QByteArray> c{decimal(p.rotation), Texte(p.score)};
    for (const QString &n : p.defenseurs)
        c << Texte(n);
    for (const QString &n : p.attaquants)
        c << Texte(n);
    return Ligne(MsgPlacementJoueurs, c);
}

std::optional<TPlacementJoueurs> LitPlacementJoueurs(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgPlacementJoueurs);
    if (!l)
        return std::nullopt;
    TPlacementJoueurs p;
    p.rotation = l->decimal(1);
    p.score = DeTexte(l->nextChamp());
    for (QString &n : p.defenseurs)
        n = DeTexte(l->nextChamp());
    for (QString &n : p.attaquants)
        n = DeTexte(l->nextChamp());
    return p;
}

QByteArray LignePlacementChoisi(const TPlacementChoisi &p)
{
    return Ligne(MsgPlacementChoisi, {Texte(p.attaquant), Texte(p.ouest), Texte(p.nord), Texte(p.est), {}});
}

std::optional<TPlacementChoisi> LitPlacementChoisi(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgPlacementChoisi);
    if (!l)
        return std::nullopt;
    TPlacementChoisi p;
    p.attaquant = DeTexte(l->nextChamp());
    p.ouest = DeTexte(l->nextChamp());
    p.nord = DeTexte(l->nextChamp());
    p.est = DeTexte(l->nextChamp());
    return p;
}

QByteArray LigneScoreDefi(const TScoreDefi &s)
{
    QList<QByteArray> c{Texte(s.equipe1), Texte(s.equipe2), decimal(s.nbDonnes), decimal(s.nbDonnesMax),
                        decimal(s.score1),  decimal(s.score2)};
    // Four numbers per deal, flattened into the same line. The reader relies on nbDonnes, not on
    // the fields present, so the count written above has to agree with the list.
    for (const TScoreDefi::Donne &d : s.donnes)
        c << decimal(d.scores1) << decimal(d.scores2) << decimal(d.pm1) << decimal(d.pm2);
    return Ligne(MsgScoreDefi, c);
}

std::optional<TScoreDefi> LitScoreDefi(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgScoreDefi);
    if (!l)
        return std::nullopt;
    TScoreDefi s;
    s.equipe1 = DeTexte(l->nextChamp());
    s.equipe2 = DeTexte(l->nextChamp());
    // The window keeps 64 deals: more are cut, and a negative count reads as none.
    s.nbDonnes = std::clamp(l->decimal(0), 0, MaxDonnesDefi);
    s.nbDonnesMax = l->decimal(0);
    s.score1 = l->decimal(0);
    s.score2 = l->decimal(0);
    // The list always ends up with nbDonnes entries, even if the line stops early: the reads past
    // its end find empty fields and do not fail.
    for (int k = 0; k < s.nbDonnes; ++k) {
        TScoreDefi::Donne d;
        d.scores1 = l->decimal(0);
        d.scores2 = l->decimal(0);
        d.pm1 = l->decimal(0);
        d.pm2 = l->decimal(0);
        s.donnes << d;
    }
    return s;
}

// ---- Servers ---------------------------------------------------------------------------------------

QByteArray LigneEntreeServeur(std::uint8_t type, const TEntreeServeur &e)
{
    // The tail shared by all the entry lines; only the way the name is introduced differs by type.
    const QList<QByteArray> reste{Texte(e.ip), Id(e.id), Texte(e.version), octet(Sexe(e.sexe))};
    if (type == MsgEntreeLive)
        return Ligne(type, QList<QByteArray>{octet(1), Texte(e.nom)} + reste);
    // For these two types the leading byte 1 is glued to the name in one field, whereas the live
    // entry gives it a field of its own.
    if (type == MsgEntreeTournoi || type == MsgDemandeInscriptionTournoi)
        return Ligne(type, QList<QByteArray>{octet(1) + Texte(e.nom)} + reste);
    return Ligne(type, QList<QByteArray>{Texte(e.nom)} + reste);
}

std::optional<TEntreeServeur> LitEntreeServeur(const QByteArray &ligne, std::uint8_t type)
{
    auto l = corps(ligne, type);
    if (!l)
        return std::nullopt;
    TEntreeServeur e;
    if (type == MsgEntreeLive) {
        l->nextChamp();
        e.nom = DeTexte(l->nextChamp());
    } else if (type == MsgEntreeTournoi || type == MsgDemandeInscriptionTournoi) {
        const QByteArray n = l->nextChamp();
        // The leading byte is removed only when it is there, so a line that starts directly with
        // the name is read as well.
        e.nom = DeTexte(n.startsWith('\x01') ? n.mid(1) : n);
    } else {
        e.nom = DeTexte(l->nextChamp());
    }
    e.ip = DeTexte(l->nextChamp());
    e.id = DeId(l->nextChamp());
    e.version = DeTexte(l->nextChamp());
    const QByteArray s = l->nextChamp();
    e.sexe = s.size() == 1 ? Sexe(s[0]) : 'N';
    return e;
}

QByteArray LigneReponseIA(const QByteArray &coup)
{
    // No Fin is added here: the move is sent as the caller built it. LitReponseIA appends one if
    // the move lacks it, so its result always ends with exactly the terminator a step's line
    // needs.
    return octet(MsgReponseIA) + coup;
}

std::optional<QByteArray> LitReponseIA(const QByteArray &ligne)
{
    if (ligne.size() < 2 || std::uint8_t(ligne[0]) != MsgReponseIA)
        return std::nullopt;
    const QByteArray coup = ligne.mid(1);
    return coup.endsWith(Fin) ? coup : coup + Fin;
}

QByteArray LigneInscription(const TInscription &i)
{
    return Ligne(MsgInscriptionTournoi, {octet(i.code), Texte(i.texte)});
}

std::optional<TInscription> LitInscription(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgInscriptionTournoi);
    if (!l)
        return std::nullopt;
    const auto code = l->octet();
    if (!code)
        return std::nullopt;
    return TInscription{*code, DeTexte(l->nextChamp())};
}

QByteArray LigneDescTournoi(const TDescTournoi &d)
{
    QList<QByteArray> c;
    for (const QString &t : d)
        c << Texte(t);
    return Ligne(MsgDescTournoi, c);
}

std::optional<TDescTournoi> LitDescTournoi(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgDescTournoi);
    if (!l)
        return std::nullopt;
    TDescTournoi d;
    // The number of fields is fixed by TDescTournoi, not by the line: missing ones come out empty
    // and extra ones are ignored.
    for (QString &t : d)
        t = DeTexte(l->nextChamp());
    return d;
}

QByteArray LigneDonneLive(const TDonneLive &d)
{
    // The six values form a single field of six bytes without separators, which LitDonneLive
    // indexes from 0 to 5.
    QList<QByteArray> c{octet(d.id) + octet(d.nombre) + octet(d.donneur) + octet(d.preneur) + octet(d.appele)
                        + octet(d.contrat),
                        d.chien};
    c += d.mains;
    c << decimal(d.temps);
    return Ligne(MsgDonneLive, c);
}

std::optional<TDonneLive> LitDonneLive(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgDonneLive);
    if (!l)
        return std::nullopt;
    const QByteArray six = l->nextChamp();
    if (six.size() < 6)
        return std::nullopt;
    TDonneLive d;
    d.id = std::uint8_t(six[0]);
    d.nombre = std::uint8_t(six[1]);
    d.donneur = std::uint8_t(six[2]);
    d.preneur = std::uint8_t(six[3]);
    d.appele = std::uint8_t(six[4]);
    d.contrat = std::uint8_t(six[5]);
    // Checked before the hands are read, since this number drives the loop below; a line with any
    // other player count is refused whole.
    if (d.nombre < 3 || d.nombre > 5)
        return std::nullopt;
    d.chien = l->nextChamp();
    for (int i = 1; i <= d.nombre; ++i)
        d.mains << l->nextChamp();
    d.temps = l->decimal(0);
    return d;
}

QByteArray LignePliLive(const TPliLive &p)
{
    return Ligne(MsgPliLive, {octet(p.id), p.cartes, decimal(p.entame)});
}

std::optional<TPliLive> LitPliLive(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgPliLive);
    if (!l)
        return std::nullopt;
    const auto id = l->octet();
    if (!id)
        return std::nullopt;
    TPliLive p;
    p.id = *id;
    p.cartes = l->nextChamp();
    p.entame = l->decimal(0);
    return p;
}

QByteArray LigneScoreDonneLive(const TScoreDonneLive &s)
{
    return Ligne(MsgScoreDonneLive, {octet(s.id), decimal(s.score)});
}

std::optional<TScoreDonneLive> LitScoreDonneLive(const QByteArray &ligne)
{
    auto l = corps(ligne, MsgScoreDonneLive);
    if (!l)
        return std::nullopt;
    const auto id = l->octet();
    if (!id)
        return std::nullopt;
    return TScoreDonneLive{*id, l->decimal(0)};
}

QByteArray LigneScoreLive(const QByteArray &enregistrements)
{
    // The records carry their own separators and are joined unescaped, as the table's infos are in
    // LigneInfosTable.
    return octet(MsgScoreLive) + enregistrements + Fin;
}

// ---- Logging -----------------------------------------------------------------------------------------

QByteArray LigneMasquee(const QByteArray &ligne)
{
    if (ligne.isEmpty())
        return ligne;
    const std::uint8_t type = std::uint8_t(ligne[0]);
    // Field positions (0-based, in the body split at 0xFD) of the secrets.
    QList<QByteArray> champs = ligne.mid(1).split(Sep);
    auto masque = [&](qsizetype i) {
        if (i >= 0 && i < champs.size() && !champs[i].isEmpty()) {
            // The split is on Sep alone, so the last field still holds the closing Fin. It is put
            // back after the mask to keep the line's end visible. The mask has a fixed width and
            // does not reveal the secret's length.
            const bool fin = champs[i].endsWith(Fin);
            champs[i] = fin ? QByteArray("***") + Fin : QByteArray("***");
        }
    };
    switch (type) {
    case MsgDemandeEntree:
        masque(5);
        break;
    case MsgReponseEntree:
        // In an acceptance the code is field 0 and the place field 1, so the table's infos start
        // at field 2 and the index found inside them is shifted by 2. A refusal keeps its fields
        // as they are.
        if (!champs.isEmpty() && !champs[0].isEmpty() && std::uint8_t(champs[0][0]) == CodeEntree::Accepte)
            masque(2 + PartMotDePasse(champs.mid(2)));
        break;
    case MsgInfosTable:
    case MsgInfosTableSonde:
        masque(PartMotDePasse(champs));
        break;
    default:
        return ligne;
    }
    // The type byte was set aside before the split and goes back in front; joining with Sep
    // restores the separators, so only the masked field differs from the input.
    return ligne.left(1) + champs.join(Sep);
}

} // namespace Ureseau
