// Windows created when first needed. Three patterns: a modal window made anew for each showing
// and released after it; a window made once and shown on every call, released at shutdown; and
// the options dialog, made once and shown modally. Each window's unit registers how its window
// is made; until it does, the routines below only write a debug line.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace Uressources {

// How one window is made (owner given) and prepared before each showing.
struct TFenetre {
    const char *nom;
    std::function<QWidget *(QWidget *owner)> cree;   // null: the window does not exist yet
    QPointer<QWidget> instance;                      // the window made once
    bool liberee = false;                            // released at shutdown
};

// New, modal, released: returns the modal result (0 when the window does not exist).
int MontreModal(TFenetre &f, const std::function<void(QWidget *)> &prepare = nullptr);
// Once: makes the window on first use, then shows it, modelessly or modally.
QWidget *CreeUneFois(TFenetre &f, const std::function<void(QWidget *)> &aLaCreation = nullptr);
void MontreUneFois(TFenetre &f, bool modal, const std::function<void(QWidget *)> &aChaqueFois = nullptr,
                   const std::function<void(QWidget *)> &aLaCreation = nullptr);
void Libere(TFenetre &f);

// The windows.
extern TFenetre Apropos, ChoisiPosition, AvertissementFFT, AvertissementMessageriesInterdites, Editeur,
    AjouterRaccourci, AjouterQqn, MessageBienvenueEC, MessageBienvenue, Avertissement, Scores, Options,
    PlacementJoueurs, AideAuJeu, liveScore, matchScore, inscription, Maj, partieEnCoursPatienter;

void AproposShowModal();
int ChoisiPositionShowModal(int nombre, int encourp);
int AvertissementFFTShowModal();
int AvertissementMessageriesInterditesShowModal();
void EditeurShowModal();
void MessageBienvenueECShowModal();
void MessageBienvenueShowModal();
void AvertissementShowModal();
void ScoresShowModal();
void OptionsCreate();
// Page 1 general, 2 sounds, anything else the page last shown.
void OptionsShow(int page);
void PlacementJoueursShow();
void AideAuJeuShow();
void liveScoreShow();
void matchScoreShow();
void inscriptionShow();
void MajShow();
void partieEnCoursPatienterShow();

void ScoresRelease();
void OptionsRelease();
void PlacementJoueursRelease();
void AideAuJeuRelease();
void liveScoreRelease();
void matchScoreRelease();
void inscriptionRelease();
void MajRelease();
void partieEnCoursPatienterRelease();
// The main window's closing: Options, update, scores, play help, sign-up, live score, match
// score, game-in-progress notice, seating.
void LibereTout();

// Forgets every window (tests).
void reset();

// Windows that tell which page they show and take their arguments implement these slots by name:
// "setPage(int)", "SetNombre(int)", "SetEncourp(int)", "clear()".
} // namespace Uressources
