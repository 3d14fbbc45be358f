#pragma once
// The AI fault-report form: the player's report of a deal the computer played badly, the silent
// report of an engine fault at the end of a deal and the teacher-mode upload; and, for the
// developers, a second layout that lists the reported deals on the site, loads one into the
// game state for the end-of-deal window's trick review, marks it, and asks the engine which
// card it would play at a chosen point of a trick.

#include "game/Types.h"
#include "base/Uweb.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace Udebug {

// A copy of the finished deal, taken when the end-of-deal window opens.
struct Tsvgparty {
    Arr<Tpli, 1, 24> LesPlis;
    std::uint8_t Cmax = 0, Cmeneur = 0;
    TEnsCartes ChienDeb, chien;
    Tdonne donneencours;
    Arr<Tjou, 1, 5> jou;
};

// One reported deal of the site's list.
struct tbug {
    std::int32_t id = 0;
    QString date;      // at most 20 characters
    QString auteur;    // at most 40
};

constexpr int MaxBugs = 1001;
constexpr int MaxCommentaires = 100;

extern bool Developpeur;             // the report layout also offers the review
extern bool modeSilencieux;
extern Tsvgparty svgparty;
extern int receivemode;              // 1 an upload, 2 the list, 3 one reported deal
extern QList<tbug> bugs;
extern QStringList mybug;            // the comment lines of the last loaded deal

class TiaDebug : public QDialog {
    Q_OBJECT
public:
    explicit TiaDebug(QWidget *parent = nullptr);

    QGroupBox *BoxEnvoi = nullptr, *BoxAffiche = nullptr;
    QPlainTextEdit *bugcomment = nullptr, *explication = nullptr;
    QPushButton *Button2 = nullptr, *annuler = nullptr, *ReloadPartie = nullptr, *getbugs = nullptr,
                *Envoibug = nullptr, *Button1 = nullptr, *Button3 = nullptr, *replaycard = nullptr;
    QListWidget *Listebugs = nullptr;
    QLabel *reponse = nullptr;
    QLineEdit *Edit1 = nullptr;

    // The player's report, or the developers' review.
    void MontreEnvoi();
    void MontreRevue();

public slots:
    void Button2Click();
    void getbugsClick();
    void ListebugsClick();
    void ReloadPartieClick();
    void Button1Click();
    // The engine's card for a seat (1..4) at the point of the trick the review shows.
    void replaycardClick(int seat);
    void marquepartie(int index, const QString &etat);
};

extern QPointer<TiaDebug> iaDebug;

// The upload query: the deal's tricks, leaders, contract, taker, dog and the comment.
Uweb::Requete RequeteRapport(const QString &nom, const QString &commentaire, bool prof);
// The report upload; silent: its reply shows nothing.
void envoyerBug(const QString &nom, const QString &commentaire, bool silencieux);
// The teacher-mode upload.
void envoyerProf(const QString &nom, const QString &commentaire, bool silencieux);
// Keeps a copy of the finished deal (the end-of-deal window, when it opens).
void sauveCopie();

// Reading the replies (bytes 0, 10 and 13 already left out).
QList<tbug> LitListe(const QByteArray &reponse);
// One reported deal into the game state; false (nothing changed) when the layout is wrong.
bool LitPartie(const QByteArray &reponse);
// The copy of the finished deal back into the game state.
void Recharge();
// The engine's card for a seat at trick k + 1 (k from 0), the tricks put back afterwards.
Tcarte RejoueCarte(int seat, int k);

// Services of the end-of-deal window, set by it.
extern std::function<void()> ApresSoumission;   // the report went in: its button is disabled
extern std::function<void()> RafraichitRevue;   // shows the trick review again
extern std::function<int()> PliRevue;           // the trick the review shows, from 0
extern std::function<void()> LieImages;         // the seat panels' played cards start the replay

// Creates the form (start-up).
void CreeFenetre();
void reset();

} // namespace Udebug
