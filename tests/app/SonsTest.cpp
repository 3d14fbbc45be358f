// Sounds: the wave reader, the theme list and the per-deal choice, the voice and the balance of
// each seat, the muted categories, and a whole deal heard through the output seam.
#include "app/ResetModele.h"
#include "app/Usons.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uia.h"
#include "base/UmainModele.h"
#include "game/UreseauTable.h"
#include "players/Usimulation.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A PCM wave file: header fields as given, then the samples.
QByteArray wave(int canaux, int bits, const QByteArray &donnees, int genre = 1, quint32 tailleDonnees = 0xFFFFFFFF)
{
    const auto u16 = [](QByteArray &a, quint16 v) { a.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](QByteArray &a, quint32 v) { u16(a, quint16(v & 0xFFFF)); u16(a, quint16(v >> 16)); };
    QByteArray a("RIFF");
    u32(a, quint32(36 + donnees.size()));
    a += "WAVEfmt ";
    u32(a, 16);
    u16(a, quint16(genre));
    u16(a, quint16(canaux));
    u32(a, 22050);
    u32(a, quint32(22050 * canaux * bits / 8));
    u16(a, quint16(canaux * bits / 8));
    u16(a, quint16(bits));
    a += "data";
    u32(a, tailleDonnees == 0xFFFFFFFF ? quint32(donnees.size()) : tailleDonnees);
    return a + donnees;
}

QByteArray echantillons16(std::initializer_list<qint16> v)
{
    QByteArray a;
    for (qint16 s : v)
        a.append(char(quint16(s) & 0xFF)).append(char(quint16(s) >> 8));
    return a;
}

void ecrit(const QString &chemin, const QByteArray &contenu)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

struct Joue {
    QString fichier;
    double gauche, droite;
};

class Sons : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString avantPgdata, avantAppdata;
    std::vector<Joue> joues;

    void SetUp() override
    {
        ResetModele();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        avantPgdata = Umain::pgdatapath;
        avantAppdata = Umain::appdatapath;
        Umain::pgdatapath = dir.filePath("share") + "/";
        Umain::appdatapath = dir.filePath("user") + "/";
        QDir().mkpath(Umain::appdatapath);
        Uextensions::VideDebug();
        Usons::setSortie([this](const QString &f, const Usons::TWave &, double g, double d) { joues.push_back({f, g, d}); });
    }
    void TearDown() override
    {
        Usons::setSortie(nullptr);
        ResetModele();
        Umain::pgdatapath = avantPgdata;
        Umain::appdatapath = avantAppdata;
    }

    // A theme with one file per sound, `variantes` files for the card sound.
    void theme(const QString &nom, int variantes = 1)
    {
        const QString base = Umain::pgdatapath + "sons/" + nom + "/";
        for (int id = 0; id <= 73; ++id) {
            const QString sous = Usons::getPathById(std::uint8_t(id));
            if (sous.isEmpty())
                continue;
            const int n = id == 16 ? variantes : 1;
            for (int k = 1; k <= n; ++k)
                ecrit(base + sous + QString::number(k) + ".wav", wave(1, 16, echantillons16({100, -100})));
        }
        ecrit(Umain::pgdatapath + "sons/" + nom + ".ini",
              "[Infos]\r\nnom=Theme " + nom.toLatin1() + "\r\nChemin=sons\\" + nom.toLatin1() + "\r\n");
    }
    // Uses a fixed theme.
    void prepare(const QString &nom, int variantes = 1)
    {
        theme(nom, variantes);
        Usons::RepSkinSon = "sons\\" + nom;
        Usons::initListeSkinSon();
        Usons::construitSons();
    }
    static QString dossier(const QString &fichier) { return QFileInfo(fichier).dir().dirName(); }
    QStringList journal() const
    {
        QFile f(Umain::appdatapath + "debug.txt");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    }
};

TEST_F(Sons, WaveReaderTakesPcmAndRefusesTheRest)
{
    const QByteArray mono = echantillons16({1000, -2000});
    struct Cas {
        const char *nom;
        QByteArray fichier;
        bool lu;
        int canaux, bits, octets;
    } cas[] = {
        {"mono 16", wave(1, 16, mono), true, 1, 16, 4},
        {"stereo 8", wave(2, 8, QByteArray("\x80\xFF\x00\x80", 4)), true, 2, 8, 4},
        // A streamed file's data size runs past the end: what is there is kept, whole frames.
        {"size past end", wave(1, 16, mono + "\x01", 1, 0x7FFFFFFF), true, 1, 16, 4},
        {"float", wave(1, 32, QByteArray(8, 0), 3), false, 0, 0, 0},
        {"24 bits", wave(1, 24, QByteArray(6, 0)), false, 0, 0, 0},
        {"not riff", QByteArray("RIFX") + wave(1, 16, mono).mid(4), false, 0, 0, 0},
        {"empty", QByteArray(), false, 0, 0, 0},
        {"no data", wave(1, 16, mono).left(36), false, 0, 0, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = dir.filePath(QString::fromLatin1(c.nom) + ".wav");
        ecrit(f, c.fichier);
        QString raison;
        const auto w = Usons::LitWave(f, &raison);
        ASSERT_EQ(w.has_value(), c.lu) << raison.toStdString();
        if (w) {
            EXPECT_EQ(w->canaux, c.canaux);
            EXPECT_EQ(w->bits, c.bits);
            EXPECT_EQ(w->donnees.size(), c.octets);
        } else {
            EXPECT_FALSE(raison.isEmpty());
        }
    }
    // Data before the format chunk.
    QByteArray inverse = wave(1, 16, mono);
    const QByteArray fmt = inverse.mid(12, 24), data = inverse.mid(36);
    inverse = inverse.left(12) + data + fmt;
    ecrit(dir.filePath("inverse.wav"), inverse);
    EXPECT_FALSE(Usons::LitWave(dir.filePath("inverse.wav")));
}

TEST_F(Sons, StereoSamplesCarryEachChannelsGain)
{
    Usons::TWave m{22050, 1, 16, echantillons16({1000, -2000})};
    EXPECT_EQ(Usons::Stereo16(m, 1.0, 0.5), echantillons16({1000, 500, -2000, -1000}));
    Usons::TWave s{22050, 2, 8, QByteArray("\xFF\x00", 2)};
    EXPECT_EQ(Usons::Stereo16(s, 1.0, 0.0), echantillons16({127 * 256, 0}));
}

// The balance of each seat, as (left, right) levels out of 255.
TEST_F(Sons, EachSeatSoundsFromItsSideOfTheTable)
{
    prepare("essai");
    Uextensions::moi.sexe = 'M';
    for (int i = 0; i <= 4; ++i)
        Ureseau::MaTable.Sexe[i] = 'M';
    struct Cas {
        int nombre;
        bool horaire;
        std::uint8_t seat, id;
        int g, d;
    } cas[] = {
        {4, true, 2, 2, 255, 0},     {4, false, 2, 2, 0, 255},
        {4, true, 3, 2, 85, 85},     {4, false, 3, 2, 85, 85},
        {4, true, 4, 2, 0, 255},     {4, false, 4, 2, 255, 0},
        {3, true, 3, 2, 0, 255},     {3, false, 3, 2, 255, 0},
        {5, true, 3, 2, 255, 85},    {5, false, 3, 2, 85, 255},
        {5, true, 4, 2, 85, 255},    {5, false, 4, 2, 255, 85},
        {5, true, 5, 2, 0, 255},     {5, true, 2, 2, 255, 0},
        // Card sounds at a quarter of the levels.
        {4, true, 3, 16, 21, 21},    {5, false, 2, 45, 0, 63},
        // The person and no seat: from the middle.
        {4, true, 1, 2, 255, 255},   {5, true, 0, 17, 255, 255}, {3, true, 1, 16, 63, 63},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.nombre << (c.horaire ? " horaire" : " anti") << " seat " << int(c.seat)
                                        << " id " << int(c.id));
        Uia::nombre = std::uint8_t(c.nombre);
        Uextensions::SensHoraire = c.horaire;
        joues.clear();
        ASSERT_TRUE(Usons::joue(c.id, c.seat));
        ASSERT_EQ(joues.size(), 1u);
        EXPECT_DOUBLE_EQ(joues[0].gauche, c.g / 255.0);
        EXPECT_DOUBLE_EQ(joues[0].droite, c.d / 255.0);
    }
}

TEST_F(Sons, TheSeatsSexChoosesTheVoice)
{
    prepare("essai");
    Uia::nombre = 4;
    Uextensions::SensHoraire = true;
    Ureseau::MaTable.Sexe[0] = 'F';
    Ureseau::MaTable.Sexe[1] = 'M';
    Ureseau::MaTable.Sexe[2] = 'F';
    Ureseau::MaTable.Sexe[3] = 'M';
    Uextensions::moi.sexe = 'M';
    struct Cas {
        std::uint8_t id, seat;
        const char *dossier;
    } cas[] = {
        {2, 3, "garde_F"}, {2, 2, "garde_H"}, {4, 1, "gardecontre_F"},
        {56, 3, "coeur_F"}, {47, 4, "misatout_H"}, {51, 3, "dblpoignee_F"}, {64, 3, "chelem_F"},
        {29, 2, "bonjour_H"}, {36, 3, "bravo_F"},
        // No woman's counterpart: unchanged.
        {17, 3, "pli"},
    };
    for (const Cas &c : cas) {
        joues.clear();
        ASSERT_TRUE(Usons::joue(c.id, c.seat));
        ASSERT_EQ(joues.size(), 1u);
        EXPECT_EQ(dossier(joues[0].fichier), c.dossier) << int(c.id) << " seat " << int(c.seat);
    }
    // The person's own sex speaks for seat 1 first.
    Ureseau::MaTable.Sexe[0] = 'M';
    Uextensions::moi.sexe = 'F';
    joues.clear();
    Usons::joue(0, 1);
    EXPECT_EQ(dossier(joues.at(0).fichier), "passe_F");
    // A far seat of unknown sex speaks with both voices, one time in two.
    Ureseau::MaTable.Sexe[2] = 'N';
    QSet<QString> voix;
    for (int k = 0; k < 64; ++k) {
        joues.clear();
        Usons::joue(2, 3);
        voix.insert(dossier(joues.at(0).fichier));
    }
    EXPECT_EQ(voix, (QSet<QString>{"garde_H", "garde_F"}));
}

TEST_F(Sons, MutedCategoriesPlayNothing)
{
    prepare("essai");
    Uextensions::moi.sexe = 'M';
    struct Cas {
        bool *option;
        std::vector<std::pair<int, int>> muets;   // id ranges
    } cas[] = {
        {&Usons::Ocontrat, {{0, 9}}},
        {&Usons::Oouverture, {{10, 10}}},
        {&Usons::Ocarte, {{16, 16}, {45, 45}}},
        {&Usons::Opli, {{17, 17}}},
        {&Usons::OAutreBruitage, {{11, 15}, {18, 19}, {66, 73}}},
        {&Usons::Oreussite, {{21, 28}}},
        {&Usons::OVoix, {{29, 44}}},
        // "Voix des primes" silences the king call too.
        {&Usons::Oprime, {{46, 65}}},
    };
    for (const Cas &c : cas) {
        *c.option = true;
        for (int id = 0; id <= 73; ++id) {
            if (id == 20)
                continue;
            bool muet = false;
            for (const auto &[de, a] : c.muets)
                muet = muet || (id >= de && id <= a);
            joues.clear();
            EXPECT_EQ(Usons::joue(std::uint8_t(id), 1), !muet) << id;
            EXPECT_EQ(joues.size(), muet ? 0u : 1u) << id;
        }
        *c.option = false;
    }
    // Sounds off: nothing, and the table beep falls back on the system's.
    int beeps = 0;
    Usons::Beep = [&] { ++beeps; };
    Usons::beepjeu();
    EXPECT_EQ(beeps, 0);
    Usons::enabled = false;
    joues.clear();
    EXPECT_FALSE(Usons::joue(2, 1));
    Usons::beepjeu();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(joues.empty());
}

// A test's sound output goes with the reset the next test starts with, also after a test that
// stopped before putting it back: the next sound goes to the device.
TEST_F(Sons, TheResetPutsTheDeviceBack)
{
    prepare("essai");
    ASSERT_TRUE(Usons::joue(2, 1));
    ASSERT_EQ(joues.size(), 1u);
    Usons::reset();
    prepare("essai");
    EXPECT_TRUE(Usons::joue(2, 1));
    EXPECT_EQ(joues.size(), 1u);
}

TEST_F(Sons, CardsTakeAFreshVariantOtherSoundsKeepTheDeals)
{
    theme("essai", 3);
    // A second file for the trick sound too.
    ecrit(Umain::pgdatapath + "sons/essai/actions/pli/2.wav", wave(1, 16, echantillons16({5})));
    Usons::RepSkinSon = "sons\\essai";
    Usons::initListeSkinSon();
    Usons::construitSons();
    ASSERT_EQ(Usons::sons[16].nb, 3);
    QSet<QString> cartes, plis;
    for (int k = 0; k < 60; ++k) {
        joues.clear();
        Usons::joue(16, 0);
        Usons::joue(17, 0);
        cartes.insert(QFileInfo(joues.at(0).fichier).fileName());
        plis.insert(QFileInfo(joues.at(1).fichier).fileName());
    }
    EXPECT_EQ(cartes.size(), 3);
    EXPECT_EQ(plis.size(), 1);
}

TEST_F(Sons, AMissingFileIsSkippedWithADebugLine)
{
    prepare("essai");
    const QString f = Usons::sons[17].path + Usons::sons[17].current;
    ASSERT_TRUE(QFile::remove(f));
    EXPECT_FALSE(Usons::joue(17, 0));
    EXPECT_TRUE(joues.empty());
    bool vu = false;
    for (const QString &l : journal())
        vu = vu || (l.contains("Son non joué") && l.contains(f));
    EXPECT_TRUE(vu);
    // A sound whose folder holds no file is silent without a word.
    QDir(Usons::sons[10].path).removeRecursively();
    Usons::initializeSons();
    Usons::randomizeSons();
    EXPECT_FALSE(Usons::joue(10, 0));
    EXPECT_TRUE(joues.empty());
}

TEST_F(Sons, TheRandomThemeDrawsOneThemePerDeal)
{
    // No theme file: only the random line, and silence.
    Usons::initListeSkinSon();
    EXPECT_EQ(Usons::ListeSkinSon[1].name, QStringLiteral("Aléatoire"));
    EXPECT_EQ(Usons::ListeSkinSon[1].path, "sons");
    EXPECT_TRUE(Usons::ListeSkinSon[2].name.isEmpty());
    Usons::construitSons();
    EXPECT_FALSE(Usons::joue(17, 0));

    for (const char *t : {"a", "b", "c"})
        theme(t);
    // A file without a name shows its file name; an unsafe folder plays nothing.
    ecrit(Umain::pgdatapath + "sons/d.ini", "[Infos]\r\nChemin=..\\..\\etc\r\n");
    Usons::initListeSkinSon();
    EXPECT_EQ(Usons::ListeSkinSon[2].name, "Theme a");
    EXPECT_EQ(Usons::ListeSkinSon[4].path, "sons\\c");
    EXPECT_EQ(Usons::ListeSkinSon[5].name, "d.ini");
    EXPECT_TRUE(Usons::ListeSkinSon[6].name.isEmpty());
    QFile::remove(Umain::pgdatapath + "sons/d.ini");
    Usons::initListeSkinSon();

    QSet<QString> tires;
    for (int k = 0; k < 60; ++k) {
        const QString avant = Usons::CurrentRepSkinSon;
        const QString cheminAvant = Usons::sons[17].path;
        Usons::construitSons();
        tires.insert(Usons::CurrentRepSkinSon);
        // The table is built anew only when the draw changed.
        EXPECT_EQ(Usons::sons[17].path == cheminAvant, Usons::CurrentRepSkinSon == avant);
        joues.clear();
        ASSERT_TRUE(Usons::joue(17, 0));
        EXPECT_TRUE(joues.at(0).fichier.contains("/sons/" + Usons::CurrentRepSkinSon.mid(5) + "/actions/pli/"));
    }
    EXPECT_EQ(tires, (QSet<QString>{"sons\\a", "sons\\b", "sons\\c"}));
}

// A deal of four computer seats, heard: each bid in its seat's voice and balance, every card at
// a quarter level, every trick but the last, and the result from the taker's side.
TEST_F(Sons, ADealPlaysItsSoundsWithTheBalance)
{
    prepare("essai");
    Uextensions::moi.sexe = 'F';
    const char sexes[] = {'F', 'M', 'F', 'M'};
    for (int i = 0; i < 4; ++i)
        Ureseau::MaTable.Sexe[i] = sexes[i];
    struct Appel {
        int id, seat;
        size_t joue;   // index in joues, or npos when nothing played
    };
    std::vector<Appel> appels;
    Uinterface::Vue.joueson = [&](std::uint8_t id, std::uint8_t seat) {
        const size_t avant = joues.size();
        const bool r = Usons::joue(id, seat);
        appels.push_back({id, seat, joues.size() > avant ? avant : std::string::npos});
        return r;
    };
    Uia::nombre = 4;
    Uextensions::SensHoraire = false;
    bool prise = false;
    for (std::uint32_t graine = 1; graine < 50 && !prise; ++graine) {
        appels.clear();
        joues.clear();
        Uextensions::FixeGraine(graine);
        Uextensions::nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne());
        prise = Uextensions::Cmeneur >= 1;
    }
    ASSERT_TRUE(prise);

    // Anti-clockwise at four: seat 2 right, seat 3 a third each side, seat 4 left, seat 1 middle.
    const auto balance = [](int seat, int niveau) -> std::pair<int, int> {
        switch (seat) {
        case 2: return {0, niveau};
        case 3: return {niveau / 3, niveau / 3};
        case 4: return {niveau, 0};
        default: return {niveau, niveau};
        }
    };
    int bids = 0, cartes = 0, plis = 0, resultats = 0;
    for (const Appel &a : appels) {
        SCOPED_TRACE(testing::Message() << "id " << a.id << " seat " << a.seat);
        ASSERT_NE(a.joue, std::string::npos);
        const Joue &j = joues[a.joue];
        const bool carte = a.id == 16 || a.id == 45;
        const auto [g, d] = balance(a.seat, carte ? 63 : 255);
        EXPECT_DOUBLE_EQ(j.gauche, g / 255.0);
        EXPECT_DOUBLE_EQ(j.droite, d / 255.0);
        std::uint8_t attendu = std::uint8_t(a.id);
        if (a.seat >= 1 && sexes[a.seat - 1] == 'F')
            Usons::switchSexe(attendu);
        EXPECT_EQ(QFileInfo(j.fichier).path() + "/", Usons::sons[attendu].path);
        bids += a.id <= 4;
        cartes += a.id == 16;
        plis += a.id == 17;
        resultats += a.id >= 21 && a.id <= 28 && a.seat == Uextensions::Cmeneur;
    }
    EXPECT_GE(bids, 4);
    EXPECT_EQ(cartes, 72);
    EXPECT_EQ(plis, 17);
    EXPECT_EQ(resultats, 1);
}

} // namespace
