// The deal flow's boxes in a process without widgets: the duplicate-deal tool and the benchmarks
// run it with a QCoreApplication only, where asking Qt for the active modal window crashes.
#include "base/Uboites.h"
#include "base/Uplacement.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class SansFenetres : public ::testing::Test {
protected:
    void TearDown() override { Uboites::reset(); }
};

TEST_F(SansFenetres, LeRepondeurRecoitLaBoiteSansFenetreDevant)
{
    std::vector<QString> vues;
    Uboites::setRepondeur([&](const Uboites::Boite &b) {
        vues.push_back(b.texte);
        EXPECT_EQ(b.parent, nullptr);
        return Uboites::Bouton::Non;
    });
    Uboites::Message(QStringLiteral("Personne n'a pris"), QStringLiteral("Tarot"), Uboites::Genre::Information);
    EXPECT_FALSE(Uboites::OuiNon(QStringLiteral("Rejouer ?"), QStringLiteral("Tarot")));
    EXPECT_EQ(vues, (std::vector<QString>{QStringLiteral("Personne n'a pris"), QStringLiteral("Rejouer ?")}));
}

TEST_F(SansFenetres, SansRepondeurLaBoiteEstNoteeEtPrendSaReponseParDefaut)
{
    EXPECT_TRUE(Uboites::OuiNon(QStringLiteral("Rejouer ?"), QStringLiteral("Tarot"), nullptr, Uboites::Bouton::Oui));
    EXPECT_FALSE(Uboites::OuiNon(QStringLiteral("Quitter ?"), QStringLiteral("Tarot"), nullptr, Uboites::Bouton::Non));
    ASSERT_EQ(Uboites::historique().size(), 2u);
    EXPECT_EQ(Uboites::historique()[1].texte, QStringLiteral("Quitter ?"));
    EXPECT_EQ(Uplacement::Devant(), nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
