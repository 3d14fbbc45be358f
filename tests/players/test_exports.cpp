// The engine library's exports read from its bytes: the real library and the stand-ins, and
// files damaged in every field the reader trusts (the sanitizers catch a read outside the bytes).

#include "players/UIADLLInterne.h"

#include <QFile>

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <functional>
#include <random>

namespace {

// Checks how exported functions are read from the raw bytes of an ELF library, first on intact
// files, then on damaged ones. plan finds the symbol and name tables of an intact file once, and
// its offsets then tell the damage cases where to write. Each case alters its own copy, so those
// offsets stay true from one case to the next. Named damage must yield fewer than three operations
// and a reason; random damage only has to be survived. A file that cannot be opened is read as
// empty, which the tests rule out before using the bytes.
QByteArray lit(const char *chemin)
{
    QFile f(QString::fromLocal8Bit(chemin));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the value out with memcpy because an offset in the file need not be aligned for T.
// Nothing checks the bounds: pos plus the size of T must lie within the bytes.
template <class T>
T champ(const QByteArray &o, quint64 pos)
{
    T v{};
    std::memcpy(&v, o.constData() + pos, sizeof(T));
    return v;
}

// Counterpart of champ, with the same duty on the caller to stay in bounds. The non-const data()
// detaches the array from the bytes it shares, so patching a copy leaves the intact original
// unchanged.
template <class T>
void ecrit(QByteArray &o, quint64 pos, T v)
{
    std::memcpy(o.data() + pos, &v, sizeof(T));
}

// Where the reader looks, found the plain way in a well-formed file.
struct Plan {
    Elf64_Ehdr e;
    // Zero means not found, as offset 0 holds the ELF header; the damage test asserts on dynsym
    // before using the plan.
    quint64 dynsym = 0, dynstr = 0;   // offsets of their section headers
    Elf64_Shdr symboles, chaines;
};

// Walks the section headers to the dynamic symbol table, whose sh_link is the index of the section
// holding its names. With headers of 64 bytes starting at 1000, a link of 4 leads to 1000 + 4 * 64
// = 1256. It trusts every field, so only an intact file may be given.
Plan plan(const QByteArray &o)
{
    Plan p{};
    p.e = champ<Elf64_Ehdr>(o, 0);
    for (int i = 0; i < p.e.e_shnum; ++i) {
        const quint64 h = p.e.e_shoff + quint64(i) * sizeof(Elf64_Shdr);
        if (champ<Elf64_Shdr>(o, h).sh_type == SHT_DYNSYM) {
            p.dynsym = h;
            p.symboles = champ<Elf64_Shdr>(o, h);
            p.dynstr = p.e.e_shoff + quint64(p.symboles.sh_link) * sizeof(Elf64_Shdr);
            p.chaines = champ<Elf64_Shdr>(o, p.dynstr);
        }
    }
    return p;
}

// The name offset of the first symbol the reader keeps (a defined global function).
Elf64_Word premierNom(const QByteArray &o, const Plan &p)
{
    // Starts one entry in, because entry 0 of an ELF symbol table is reserved and names nothing.
    for (quint64 s = p.symboles.sh_offset + sizeof(Elf64_Sym); s < p.symboles.sh_offset + p.symboles.sh_size;
         s += sizeof(Elf64_Sym)) {
        const auto sym = champ<Elf64_Sym>(o, s);
        if (ELF64_ST_TYPE(sym.st_info) == STT_FUNC && ELF64_ST_BIND(sym.st_info) == STB_GLOBAL
            && sym.st_shndx != SHN_UNDEF)
            return sym.st_name;
    }
    // Offset 0 is the empty name in an ELF string table, so it stands for no function found.
    return 0;
}

TEST(ExportsMoteur, LesOperationsSontLuesSansChargerLaLibrairie)
{
    const struct {
        const char *chemin;
        int operations;
    } cas[] = {
        {VELMORIN64_LIBRARY_PATH, 3},
        {MOTEUR_ESSAI, 3},
        {MOTEUR_ESSAI_SANS_ENCHERE, 2},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.chemin);
        const QByteArray octets = lit(c.chemin);
        ASSERT_FALSE(octets.isEmpty());
        QString raison;
        EXPECT_EQ(UIADLL::OperationsExportees(octets, raison), c.operations);
        EXPECT_EQ(raison.isEmpty(), c.operations == 3) << raison.toStdString();
    }
    // Only what others may call: the stand-in's start-up code and helpers are hidden or local.
    QSet<QByteArray> noms;
    QString raison;
    ASSERT_TRUE(UIADLL::FonctionsExportees(lit(MOTEUR_ESSAI_SANS_ENCHERE), noms, raison));
    EXPECT_TRUE(noms.contains("Carte") && noms.contains("faire_ecart"));
    EXPECT_FALSE(noms.contains("enchere") || noms.contains("demarrage") || noms.contains("nieme"));
    EXPECT_FALSE(noms.contains("getenv")) << "a function the library only calls is not one it offers";
}

TEST(ExportsMoteur, UnFichierAbimeEstRefuseSansLireHorsDeSesOctets)
{
    const QByteArray bon = lit(MOTEUR_ESSAI);
    ASSERT_FALSE(bon.isEmpty());
    const Plan p = plan(bon);
    ASSERT_NE(p.dynsym, 0u);
    const quint64 fin = quint64(bon.size());
    const quint64 sym1 = p.symboles.sh_offset + sizeof(Elf64_Sym);   // the first real symbol
    // Several values aim at the edges of the bounds checks. A symbol table moved to 8 bytes before
    // the end cannot hold even one 24-byte symbol. A section table at 2^64 - 9 makes a plain
    // 64-bit sum wrap: adding one 64-byte header gives 55, which looks like a place inside the
    // file.
    const struct {
        const char *quoi;
        std::function<void(QByteArray &)> abime;
    } cas[] = {
        {"vide", [](QByteArray &o) { o.clear(); }},
        {"entete coupe", [](QByteArray &o) { o.truncate(40); }},
        {"pas ELF", [](QByteArray &o) { o[1] = 'X'; }},
        {"32 bits", [](QByteArray &o) { o[EI_CLASS] = ELFCLASS32; }},
        {"autre machine", [](QByteArray &o) { ecrit<Elf64_Half>(o, offsetof(Elf64_Ehdr, e_machine), EM_ARM); }},
        {"programme", [](QByteArray &o) { ecrit<Elf64_Half>(o, offsetof(Elf64_Ehdr, e_type), ET_EXEC); }},
        {"sections coupees", [&](QByteArray &o) { o.truncate(qsizetype(p.e.e_shoff + 10)); }},
        {"sections hors du fichier", [](QByteArray &o) { ecrit<Elf64_Off>(o, offsetof(Elf64_Ehdr, e_shoff), ~Elf64_Off(0) - 8); }},
        {"trop de sections", [](QByteArray &o) { ecrit<Elf64_Half>(o, offsetof(Elf64_Ehdr, e_shnum), 0xfeff); }},
        {"taille de section", [](QByteArray &o) { ecrit<Elf64_Half>(o, offsetof(Elf64_Ehdr, e_shentsize), 8); }},
        {"symboles hors du fichier",
         [&](QByteArray &o) { ecrit<Elf64_Off>(o, p.dynsym + offsetof(Elf64_Shdr, sh_offset), fin - 8); }},
        {"symboles trop longs",
         [&](QByteArray &o) { ecrit<Elf64_Xword>(o, p.dynsym + offsetof(Elf64_Shdr, sh_size), ~Elf64_Xword(0) / 2); }},
        {"taille de symbole",
         [&](QByteArray &o) { ecrit<Elf64_Xword>(o, p.dynsym + offsetof(Elf64_Shdr, sh_entsize), 1); }},
        {"lien hors des sections",
         [&](QByteArray &o) { ecrit<Elf64_Word>(o, p.dynsym + offsetof(Elf64_Shdr, sh_link), 0xffff); }},
        {"lien vers autre chose",
         [&](QByteArray &o) { ecrit<Elf64_Word>(o, p.dynsym + offsetof(Elf64_Shdr, sh_link), 0); }},
        {"noms hors du fichier",
         [&](QByteArray &o) { ecrit<Elf64_Xword>(o, p.dynstr + offsetof(Elf64_Shdr, sh_size), fin); }},
        {"nom hors de la table", [&](QByteArray &o) {
             // Every symbol's name points past the table.
             for (quint64 s = sym1; s + sizeof(Elf64_Sym) <= p.symboles.sh_offset + p.symboles.sh_size;
                  s += sizeof(Elf64_Sym))
                 ecrit<Elf64_Word>(o, s + offsetof(Elf64_Sym, st_name), Elf64_Word(p.chaines.sh_size + 3));
         }},
        {"nom sans fin", [&](QByteArray &o) {
             // The name table ends inside the first exported name: no terminating zero within it.
             ecrit<Elf64_Xword>(o, p.dynstr + offsetof(Elf64_Shdr, sh_size), premierNom(bon, p) + 2);
         }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.quoi);
        QByteArray o = bon;
        c.abime(o);
        QSet<QByteArray> noms;
        QString raison;
        // The reader may still succeed on part of the names; what must not happen is success with
        // the three operations all present.
        EXPECT_FALSE(UIADLL::FonctionsExportees(o, noms, raison) && noms.contains("Carte") && noms.contains("enchere")
                     && noms.contains("faire_ecart"));
        EXPECT_LT(UIADLL::OperationsExportees(o, raison), 3);
        EXPECT_FALSE(raison.isEmpty());
    }

    // Random damage where the reader reads: the header, the section table and both tables.
    std::mt19937 alea(67);
    // Start and length of each zone, taken from the intact file, so that the damage falls on bytes
    // that steer the reader and not on code.
    const std::pair<quint64, quint64> zones[] = {
        {0, sizeof(Elf64_Ehdr)},
        {p.e.e_shoff, quint64(p.e.e_shnum) * sizeof(Elf64_Shdr)},
        {p.symboles.sh_offset, p.symboles.sh_size},
        {p.chaines.sh_offset, p.chaines.sh_size},
    };
    for (int k = 0; k < 4000; ++k) {
        QByteArray o = bon;
        // Changes one to six bytes: a remainder of 0 gives 1, a remainder of 5 gives 6.
        for (int n = 1 + int(alea() % 6); n > 0; --n) {
            // The zone is drawn before the position, so the 64-byte header is hit about as often
            // as a far longer table.
            const auto &[debut, taille] = zones[alea() % std::size(zones)];
            o[qsizetype(debut + alea() % taille)] = char(alea());
        }
        QSet<QByteArray> noms;
        QString raison;
        // The answer is not compared, since a changed byte may leave the exports readable; the
        // call only has to return without a bad read.
        UIADLL::FonctionsExportees(o, noms, raison);
    }
}

} // namespace
