#pragma once
// The lobby window ("Jeu sur Internet"): the list of open tables with the buttons to create,
// join, watch, search and refresh, the lobby chat beside it, and the lobby's options page.

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace Uinternet {

class TSalonChat;
class TOptionsChat;

class TInternet : public QDialog {
    Q_OBJECT
public:
    explicit TInternet(QWidget *parent = nullptr);

    QTabWidget *pages = nullptr;
    QListWidget *tables = nullptr;
    QPushButton *Blegende = nullptr, *Brechercher = nullptr, *Brafraichir = nullptr;
    QPushButton *Bcreer = nullptr, *Brejoindre = nullptr, *Bspectateur = nullptr, *Bannul = nullptr;
    QTimer *Timer1 = nullptr;
    // Options page.
    QCheckBox *CFTjoinquitte = nullptr, *CFTfermerFenetre = nullptr, *CFT3joueurs = nullptr,
              *CFT4joueurs = nullptr, *CFT5joueurs = nullptr, *CFTlibre = nullptr, *CFTConnexChatAuto = nullptr;
    QRadioButton *CFTclassement[3] = {}, *CFTSignalisation[3] = {};
    QSpinBox *CFTEtailleListe = nullptr;
    QPushButton *Bmontrer = nullptr;
    // The chat's half of the first page and its part of the Options page.
    TSalonChat *Salon = nullptr;
    TOptionsChat *OptionsChat = nullptr;

    bool Initialized = false;

    void BrejoindreClick();
    void BspectateurClick();
    void BcreerClick();
    void BannulClick();
    void BmontrerClick();
    void chargeOptions();
    void sauveOptions();
    void setButtonsEnabled(bool actif);
    // The player sits down at a table (joined or created) while the lobby shows: the lobby hides
    // when its option says so; otherwise its table buttons are disabled and, in the competition
    // space, its chat closes.
    void VersUneTable();
    // The rows of the list, redrawn from the store.
    void RemplitTables();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void reject() override;

private:
    void optionChangee();
    bool m_chargement = false;
};

// The player search ("Recherche de joueurs"): selects the row of the table where a player sits.
class TRechercheJoueur : public QDialog {
    Q_OBJECT
public:
    explicit TRechercheJoueur(QWidget *parent = nullptr);
    QLineEdit *Epseudo = nullptr;
    QLabel *etat = nullptr;
    QPushButton *Bok = nullptr, *Bfermer = nullptr;
    void BokClick();

protected:
    void showEvent(QShowEvent *e) override;
};
TRechercheJoueur *RechercheJoueur();
// The selected table's page: its results page, else its statistics page (a server's entry has
// none).
void InfosTablePopupClick();

// The window, made on first use.
TInternet *Internet();
bool LobbyVisible();
// The login has just delivered the list: the lobby opens without asking for it again.
extern bool VientDeSeConnecter;
void ConnexionEtablie();
// Entering Internet play from the main window (the ordinary or the competition space).
void connexionInternet(bool compet);

// Seams to the windows above: the table notices (true: go on), the welcome windows, the
// table-creation window and the legend.
extern std::function<bool()> AvertissementFFT;
extern std::function<bool()> AvertissementMessageriesInterdites;
extern std::function<void(bool espaceCompet)> MontreBienvenue;
extern std::function<void()> MontreCreerTable;
extern std::function<void()> MontreLegende;
// The competition-space command of the main window (a tournament's entry).
extern std::function<void()> EspaceCompetition;

void resetFenetre();

} // namespace Uinternet
