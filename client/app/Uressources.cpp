/*
 * Makes, shows and releases the secondary windows through one TFenetre record each, so that
 * callers need not know the window classes. A public function picks a record and a pattern; the
 * helpers call its factory with the main window as owner, set the window up by calling slots by
 * name, then show it. The made-once pattern keeps its window in the record's instance, which the
 * other patterns leave alone. After Libere, such a window cannot be made again until reset.
 */
#include "app/Uressources.h"

#include "app/Umain.h"
#include "game/Uoptions.h"
#include "game/Uextensions.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMetaObject>

namespace Uressources {

TFenetre Apropos{"Tapropos", nullptr, {}}, ChoisiPosition{"TChoisiPosition", nullptr, {}},
    AvertissementFFT{"TavertissementFFT", nullptr, {}},
    AvertissementMessageriesInterdites{"TavertissementMessInterdites", nullptr, {}},
    Editeur{"Tediteur", nullptr, {}}, AjouterRaccourci{"TAjouterRaccourci", nullptr, {}},
    AjouterQqn{"TAjouterQqn", nullptr, {}}, MessageBienvenueEC{"TMessageBienvenueEC", nullptr, {}},
    MessageBienvenue{"TMessageBienvenue", nullptr, {}}, Avertissement{"TAvertissement", nullptr, {}},
    Scores{"Tscores", nullptr, {}}, Options{"Toptions", nullptr, {}},
    PlacementJoueurs{"TplacementJoueurs", nullptr, {}}, AideAuJeu{"TAideAuJeu", nullptr, {}},
    liveScore{"TliveScore", nullptr, {}}, matchScore{"TmatchScore", nullptr, {}},
    inscription{"Tinscription", nullptr, {}}, Maj{"Tmaj", nullptr, {}},
    partieEnCoursPatienter{"TpartieEnCoursPatienter", nullptr, {}};

namespace {

void absente(const TFenetre &f)
{
    Uextensions::AddDebug(QStringLiteral("Fenetre non disponible : ") + QLatin1String(f.nom));
}

// A QDialog blocks here until it is closed and gives its result code; another widget is shown and
// 0 comes back at once.
int execute(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w))
        return d->exec();
    w->show();
    return 0;
}

// The slot is found by name at run time and runs before this returns, so its effect is in place
// when the window is shown afterwards. The call's result is dropped: a window lacking the slot
// keeps its state.
void appelle(QWidget *w, const char *slot, int valeur)
{
    QMetaObject::invokeMethod(w, slot, Qt::DirectConnection, Q_ARG(int, valeur));
}

void appelle(QWidget *w, const char *slot)
{
    QMetaObject::invokeMethod(w, slot, Qt::DirectConnection);
}

} // namespace

// A result of 0 is ambiguous: no factory, a factory that returned null, or a window that itself
// ended with 0.
int MontreModal(TFenetre &f, const std::function<void(QWidget *)> &prepare)
{
    if (!f.cree) {
        absente(f);
        return 0;
    }
    QWidget *w = f.cree(Umain::main);
    if (!w)
        return 0;
    if (prepare)
        prepare(w);
    const int r = execute(w);
    // Deferred to the event loop, so events of the window still being handled can finish.
    w->deleteLater();
    return r;
}

QWidget *CreeUneFois(TFenetre &f, const std::function<void(QWidget *)> &aLaCreation)
{
    // A released window gives null here, so a late call during shutdown cannot bring it back. The
    // pointer also turns null by itself when the window is destroyed elsewhere, and the next call
    // then makes a new one.
    if (f.instance || f.liberee)
        return f.instance;
    if (!f.cree) {
        absente(f);
        return nullptr;
    }
    f.instance = f.cree(Umain::main);
    if (f.instance && aLaCreation)
        aLaCreation(f.instance);
    return f.instance;
}

void MontreUneFois(TFenetre &f, bool modal, const std::function<void(QWidget *)> &aChaqueFois,
                   const std::function<void(QWidget *)> &aLaCreation)
{
    QWidget *w = CreeUneFois(f, aLaCreation);
    if (!w)
        return;
    if (aChaqueFois)
        aChaqueFois(w);
    // A window kept between showings gives no result. On a display-less platform nobody could
    // close it: it stays up without a modal loop, as message boxes are answered there unseen.
    const QString p = QGuiApplication::platformName();
    if (modal && (p == QLatin1String("offscreen") || p == QLatin1String("minimal"))) {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    } else if (modal)
        execute(w);
    else
        w->show();
}

void Libere(TFenetre &f)
{
    if (f.instance)
        f.instance->deleteLater();
    // Cleared by hand, since the deletion above is deferred and the pointer would lead to the
    // window until then.
    f.instance = nullptr;
    f.liberee = true;
}

void AproposShowModal() { MontreModal(Apropos); }

int ChoisiPositionShowModal(int nombre, int encourp)
{
    return MontreModal(ChoisiPosition, [=](QWidget *w) {
        appelle(w, "SetNombre", nombre);
        appelle(w, "SetEncourp", encourp);
    });
}

int AvertissementFFTShowModal() { return MontreModal(AvertissementFFT); }
int AvertissementMessageriesInterditesShowModal() { return MontreModal(AvertissementMessageriesInterdites); }
void EditeurShowModal() { MontreModal(Editeur); }
// The welcome windows are modal to the player but leave the lobby's showing go on: nothing
// waits for their answer, and a nested loop inside the lobby's showing is avoided.
static void MontreOuvert(TFenetre &f)
{
    if (!f.cree) {
        absente(f);
        return;
    }
    QWidget *w = f.cree(Umain::main);
    if (!w)
        return;
    // open() and show() return at once, so the release hangs on the window's closing, not on the
    // lines after.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *d = qobject_cast<QDialog *>(w)) {
        QObject::connect(d, &QDialog::finished, d, &QObject::deleteLater);
        d->open();
    } else {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

void MessageBienvenueECShowModal() { MontreOuvert(MessageBienvenueEC); }
void MessageBienvenueShowModal() { MontreOuvert(MessageBienvenue); }

void AvertissementShowModal()
{
    // Ignore (5) means "do not show this again".
    if (MontreModal(Avertissement) == 5)
        Uoptions::averti = true;
}

void ScoresShowModal() { MontreUneFois(Scores, true); }

void OptionsCreate()
{
    CreeUneFois(Options, [](QWidget *w) { appelle(w, "setPage", 1); });
}

void OptionsShow(int page)
{
    // The first OptionsShow(2) calls setPage(1) at creation, then setPage(2). A later
    // OptionsShow(0) calls neither, which leaves the page as it was.
    MontreUneFois(Options, true, [page](QWidget *w) {
        if (page == 1 || page == 2)
            appelle(w, "setPage", page);
    }, [](QWidget *w) { appelle(w, "setPage", 1); });
}

void PlacementJoueursShow() { MontreUneFois(PlacementJoueurs, false); }
void AideAuJeuShow() { MontreUneFois(AideAuJeu, false); }
// Emptied on each call, even when the window is already up.
void liveScoreShow() { MontreUneFois(liveScore, false, [](QWidget *w) { appelle(w, "clear"); }); }
void matchScoreShow() { MontreUneFois(matchScore, false, [](QWidget *w) { appelle(w, "clear"); }); }
void inscriptionShow() { MontreUneFois(inscription, false, nullptr, [](QWidget *w) { appelle(w, "setPage", 1); }); }
void MajShow() { MontreUneFois(Maj, false); }
void partieEnCoursPatienterShow() { MontreUneFois(partieEnCoursPatienter, false); }

void ScoresRelease() { Libere(Scores); }
void OptionsRelease() { Libere(Options); }
void PlacementJoueursRelease() { Libere(PlacementJoueurs); }
void AideAuJeuRelease() { Libere(AideAuJeu); }
void liveScoreRelease() { Libere(liveScore); }
void matchScoreRelease() { Libere(matchScore); }
void inscriptionRelease() { Libere(inscription); }
void MajRelease() { Libere(Maj); }
void partieEnCoursPatienterRelease() { Libere(partieEnCoursPatienter); }

void reset()
{
    for (TFenetre *f : {&Apropos, &ChoisiPosition, &AvertissementFFT, &AvertissementMessageriesInterdites, &Editeur,
                        &AjouterRaccourci, &AjouterQqn, &MessageBienvenueEC, &MessageBienvenue, &Avertissement,
                        &Scores, &Options, &PlacementJoueurs, &AideAuJeu, &liveScore, &matchScore, &inscription,
                        &Maj, &partieEnCoursPatienter}) {
        // Deleted at once, not deferred, so no window is left on return; deleting a null instance
        // does nothing. The factory is kept, and the cleared flag lets the window be made again.
        delete f->instance.data();
        f->instance = nullptr;
        f->liberee = false;
    }
}

void LibereTout()
{
    // Covers the made-once windows; the other patterns dispose of their own.
    OptionsRelease();
    MajRelease();
    ScoresRelease();
    AideAuJeuRelease();
    inscriptionRelease();
    liveScoreRelease();
    matchScoreRelease();
    partieEnCoursPatienterRelease();
    PlacementJoueursRelease();
}

} // namespace Uressources
