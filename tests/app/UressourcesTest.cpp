// Windows made on demand: a window made once is shown again, never made twice, and not after
// its release; a modal window made for one showing gives its result.
#include "game/Uoptions.h"
#include "app/Uressources.h"
#include "app/ResetModele.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Fenetre : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    int vidages = 0;
    int page = 0;
public slots:
    void clear() { ++vidages; }
    void setPage(int p) { page = p; }
};

// A dialog that closes itself at once with a given result.
QWidget *dialogue(QWidget *owner, int resultat)
{
    auto *d = new QDialog(owner);
    QTimer::singleShot(0, d, [d, resultat] { d->done(resultat); });
    return d;
}

struct RessourcesTest : ::testing::Test {
    void SetUp() override { ResetModele(); }
    void TearDown() override { ResetModele(); }
};

TEST_F(RessourcesTest, MadeOnceEmptiedAtEveryShowingAndNeverAfterItsRelease)
{
    int creations = 0;
    Uressources::matchScore.cree = [&creations](QWidget *owner) {
        ++creations;
        return new Fenetre(owner);
    };
    Uressources::matchScoreShow();
    Uressources::matchScoreShow();
    EXPECT_EQ(creations, 1);
    auto *f = qobject_cast<Fenetre *>(Uressources::matchScore.instance.data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->vidages, 2);
    EXPECT_TRUE(f->isVisible());
    Uressources::matchScoreRelease();
    Uressources::matchScoreShow();
    EXPECT_EQ(creations, 1);
}

TEST_F(RessourcesTest, OptionsStartOnTheGeneralPageAndKeepTheLastOne)
{
    Uressources::Options.cree = [](QWidget *owner) { return new Fenetre(owner); };
    Uressources::OptionsCreate();
    auto *f = qobject_cast<Fenetre *>(Uressources::Options.instance.data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->page, 1);
    Uressources::OptionsShow(2);
    EXPECT_EQ(f->page, 2);
    Uressources::OptionsShow(0);
    EXPECT_EQ(f->page, 2);
}

TEST_F(RessourcesTest, IgnoringTheInternetNoticeRemembersIt)
{
    for (int resultat : {int(QDialog::Accepted), 5}) {
        Uoptions::averti = false;
        Uressources::Avertissement.cree = [resultat](QWidget *owner) { return dialogue(owner, resultat); };
        Uressources::AvertissementShowModal();
        EXPECT_EQ(Uoptions::averti, resultat == 5);
    }
    // A window that is not there shows nothing and answers 0.
    Uressources::AvertissementFFT.cree = nullptr;
    EXPECT_EQ(Uressources::AvertissementFFTShowModal(), 0);
}

} // namespace

#include "UressourcesTest.moc"
