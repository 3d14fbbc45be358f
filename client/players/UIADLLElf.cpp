// The exports of an engine library, read from the file's bytes: loading a library runs its
// start-up code, so what a library offers is known before any of its code runs. Every offset and
// size read from the file is checked against the bytes at hand.

#include "players/UIADLLInterne.h"

#include <elf.h>

#include <cstring>

namespace UIADLL {

namespace {

#if defined(__x86_64__)
constexpr Elf64_Half MachineHote = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half MachineHote = EM_AARCH64;
#else
#error "the engine library's machine is unknown for this processor"
#endif

constexpr unsigned char OrdreHote = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// [debut, debut + taille) lies within n bytes, without overflow.
bool dedans(quint64 debut, quint64 taille, quint64 n)
{
    return debut <= n && taille <= n - debut;
}

template <class T>
bool lit(const QByteArray &o, quint64 pos, T &v)
{
    if (!dedans(pos, sizeof(T), quint64(o.size())))
        return false;
    std::memcpy(&v, o.constData() + pos, sizeof(T));
    return true;
}

} // namespace

bool FonctionsExportees(const QByteArray &octets, QSet<QByteArray> &noms, QString &raison)
{
    noms.clear();
    const quint64 n = quint64(octets.size());
    auto echec = [&](const char *r) {
        raison = QString::fromUtf8(r);
        noms.clear();
        return false;
    };
    Elf64_Ehdr e;
    if (!lit(octets, 0, e) || std::memcmp(e.e_ident, ELFMAG, SELFMAG) != 0)
        return echec("ce n'est pas une librairie");
    if (e.e_ident[EI_CLASS] != ELFCLASS64 || e.e_ident[EI_DATA] != OrdreHote || e.e_ident[EI_VERSION] != EV_CURRENT
        || e.e_type != ET_DYN || e.e_machine != MachineHote)
        return echec("ce n'est pas une librairie pour cet ordinateur");
    // No section table (0), or one too large to count here (SHN_LORESERVE and up), names nothing.
    if (e.e_shentsize != sizeof(Elf64_Shdr) || e.e_shnum == 0 || e.e_shnum >= SHN_LORESERVE
        || !dedans(e.e_shoff, quint64(e.e_shnum) * sizeof(Elf64_Shdr), n))
        return echec("table des sections illisible");

    auto section = [&](quint64 i, Elf64_Shdr &s) { return lit(octets, e.e_shoff + i * sizeof(Elf64_Shdr), s); };
    Elf64_Shdr symboles{}, chaines{};
    bool trouve = false;
    for (quint64 i = 0; i < e.e_shnum && !trouve; ++i) {
        if (!section(i, symboles))
            return echec("table des sections illisible");
        trouve = symboles.sh_type == SHT_DYNSYM;
    }
    if (!trouve)
        return echec("aucune fonction exportée");
    if (symboles.sh_entsize != sizeof(Elf64_Sym) || !dedans(symboles.sh_offset, symboles.sh_size, n)
        || symboles.sh_link >= e.e_shnum || !section(symboles.sh_link, chaines) || chaines.sh_type != SHT_STRTAB
        || !dedans(chaines.sh_offset, chaines.sh_size, n))
        return echec("table des symboles illisible");

    const char *texte = octets.constData() + chaines.sh_offset;
    // Entry 0 is the null symbol.
    for (quint64 i = 1; i < symboles.sh_size / sizeof(Elf64_Sym); ++i) {
        Elf64_Sym s;
        if (!lit(octets, symboles.sh_offset + i * sizeof(Elf64_Sym), s))
            return echec("table des symboles illisible");
        const unsigned lien = ELF64_ST_BIND(s.st_info), visibilite = ELF64_ST_VISIBILITY(s.st_other);
        // Only a function the library defines and lets others call.
        if (ELF64_ST_TYPE(s.st_info) != STT_FUNC || (lien != STB_GLOBAL && lien != STB_WEAK) || s.st_shndx == SHN_UNDEF
            || (visibilite != STV_DEFAULT && visibilite != STV_PROTECTED))
            continue;
        if (s.st_name >= chaines.sh_size)
            return echec("table des noms illisible");
        const void *fin = std::memchr(texte + s.st_name, '\0', chaines.sh_size - s.st_name);
        if (!fin)
            return echec("table des noms illisible");
        noms.insert(QByteArray(texte + s.st_name, static_cast<const char *>(fin) - (texte + s.st_name)));
    }
    raison.clear();
    return true;
}

int OperationsExportees(const QByteArray &octets, QString &raison)
{
    QSet<QByteArray> noms;
    if (!FonctionsExportees(octets, noms, raison))
        return -1;
    int n = 0;
    for (const char *operation : Operations) {
        if (!noms.contains(operation)) {
            raison = QStringLiteral("il manque l'opération ") + QLatin1String(operation);
            break;
        }
        ++n;
    }
    return n;
}

} // namespace UIADLL
