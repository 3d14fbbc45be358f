// The shared library as the program loads it: exactly three operations visible, and the card
// question found by name answering as the engine does.
#include <gtest/gtest.h>

#ifdef VELMORIN64_LIBRARY_PATH

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "decision/DonneAleatoire.h"
#include "model/Moteur.h"

namespace {

// The names of the symbols the file defines in its dynamic table (what `nm -D --defined-only`
// lists), read from the ELF file itself.
std::set<std::string> symbolesDefinis(const char *chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    const std::vector<char> o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::set<std::string> r;
    // A file that cannot be opened reads as empty and ends here. The empty set then fails the
    // comparison in the test instead of passing unnoticed.
    if (o.size() < sizeof(Elf64_Ehdr)) return r;
    const auto *eh = reinterpret_cast<const Elf64_Ehdr *>(o.data());
    // The section header table must end inside the file before its entries are walked.
    if (eh->e_ident[EI_CLASS] != ELFCLASS64 || eh->e_shoff + eh->e_shnum * sizeof(Elf64_Shdr) > o.size()) return r;
    const auto *sh = reinterpret_cast<const Elf64_Shdr *>(o.data() + eh->e_shoff);
    for (int k = 0; k < eh->e_shnum; ++k) {
        if (sh[k].sh_type != SHT_DYNSYM) continue;
        // For a dynamic symbol table, sh_link is the index of its string table, and st_name is an
        // offset into that table.
        const Elf64_Shdr &noms = sh[sh[k].sh_link];
        const auto *sym = reinterpret_cast<const Elf64_Sym *>(o.data() + sh[k].sh_offset);
        // Undefined entries are imports from other libraries. The reserved entry 0 is undefined
        // too, so it drops out by the same test.
        for (std::size_t n = 0; n < sh[k].sh_size / sizeof(Elf64_Sym); ++n)
            if (sym[n].st_shndx != SHN_UNDEF && sym[n].st_name != 0)
                r.insert(o.data() + noms.sh_offset + sym[n].st_name);
    }
    return r;
}

using Carte_t = int (*)(int, int, int, const int *, int, const int *, const int *, const int *, int, int,
                        const int *, int, int, int);

}  // namespace

TEST(Bibliotheque, ExportsExactlyTheThreeOperations)
{
    // Equality of sets, so an extra exported name fails just as a missing one does.
    EXPECT_EQ((std::set<std::string>{"Carte", "enchere", "faire_ecart"}), symbolesDefinis(VELMORIN64_LIBRARY_PATH));
}

TEST(Bibliotheque, TheCardQuestionFoundByNameAnswersAsTheEngine)
{
    // RTLD_NOW resolves every function at load, so an unresolved one fails here and not at its
    // first call.
    void *lib = dlopen(VELMORIN64_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    // dlsym knows nothing of types: Carte_t must be kept in step with the exported function by
    // hand.
    const auto carte = reinterpret_cast<Carte_t>(dlsym(lib, "Carte"));
    ASSERT_NE(carte, nullptr);
    std::mt19937 rng(14);
    auto m = std::make_unique<velmorin64::Moteur>();
    for (int donne = 0; donne < 5; ++donne) {
        const donne_test::Donne d = donne_test::tirer(rng);
        // Steps of 9 move the question through the trick: 0, 9, 18 and 27 fall on places 0, 1, 2
        // and 3. The last step, 72, is the complete deal.
        for (int n = 0; n <= 72; n += 9) {
            std::array<int, 78> joues;
            joues.fill(99);
            std::copy_n(d.joues.begin(), n, joues.begin());
            // Nobody is to play after 72 cards, so the taker asks.
            const int s = n < 72 ? d.qui[n] : d.preneur;
            auto demande = [&](auto &&f, int question, int indice) {
                return f(s, d.donneur, d.preneur, d.chien.data(), d.contrat, d.mains[s].data(), joues.data(),
                         d.ecart.data(), d.montrees, 0, d.poignees.data(), d.chelem, question, indice);
            };
            // A member function cannot be passed like the library's pointer, so this wrapper gives
            // both the same call form.
            auto moteur = [&](auto... a) { return m->Carte(a...); };
            EXPECT_EQ(demande(moteur, 0, 99), demande(carte, 0, 99));
            if (n == 0) {
                EXPECT_EQ(demande(moteur, 1, 0), demande(carte, 1, 0));
            }
        }
        // A wrong seat: refused.
        EXPECT_EQ(99, carte(5, d.donneur, d.preneur, d.chien.data(), d.contrat, d.mains[1].data(), d.joues.data(),
                            d.ecart.data(), d.montrees, 0, d.poignees.data(), d.chelem, 0, 99));
    }
    dlclose(lib);
}

#endif
