#pragma once
// The login window ("Connexion à Internet"): the pseudo and the password go to the game
// server's "connexion." script; a refusal is told, an acceptance hands the server list that
// comes with it to the list's parser and opens the lobby. The same window serves the
// deferred-tournament upload and the tournament fetch as a plain pseudo-and-password form.

#include "base/Uweb.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Uconnexion {

class TConnexion : public QDialog {
    Q_OBJECT
public:
    explicit TConnexion(QWidget *parent = nullptr);

    QLineEdit *pseudo = nullptr;
    QLineEdit *pass = nullptr;
    QCheckBox *Spass = nullptr;
    QCheckBox *ConD = nullptr;
    QPushButton *Bok = nullptr;
    QPushButton *Bannul = nullptr;
    QPushButton *inscription = nullptr;
    QLabel *LperduPass = nullptr;

    bool PourDiffere = false;
    bool PourTournoi = false;
    bool PourEspaceCompetition = false;

    void BokClick();
    void BannulClick();
    void SpassClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
};

// The window, made on first use.
TConnexion *Connexion();

// The reply of the last attempt was not a refusal (the state is stored only then).
extern bool ConnexOk;
// How long a login request may take, in ms.
constexpr int DelaiAuthentificationDefaut = 30000;
extern int DelaiAuthentification;

// Starts a login with the window's pseudo and password; the outcome comes later.
void LanceAuthentification(bool espacecompet);
// The "connexion." request for a pseudo and a password.
Uweb::Requete RequeteConnexion(const QString &pseudo, const QString &motDePasse, bool espacecompet);
// The program file's digest, sent as "ch".
QByteArray DigestProgramme();
// A login request is under way.
bool EnCours();

// ---- Seams to the windows above ---------------------------------------------------------------

// The rules of online play, shown modally; the caller reads Uoptions::averti afterwards.
extern std::function<void()> MontreAvertissement;
// The sign-up window.
extern std::function<void()> MontreInscription;
// The lobby, once logged in (its list was just parsed).
extern std::function<void()> ConnexionEtablie;
// The deferred-tournament upload and the tournament fetch, sent again from the form.
extern std::function<void()> RenvoieDiffere;
extern std::function<void()> RenvoieTournoi;
// A sound of the program (11: the connection).
extern std::function<void(int)> JoueSon;

void reset();

} // namespace Uconnexion
