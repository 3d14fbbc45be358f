#pragma once
// The lobby chat's windows: the chat half of the lobby's first page (text, players list and its
// menu, message line), the chat's part of the Options page (colour, font, beeps, friends, ignore
// list, shortcuts), the invitation windows and the two small input dialogs.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTextEdit;

namespace Uinternet {

class TInternet;

class TSalonChat : public QWidget {
    Q_OBJECT
public:
    explicit TSalonChat(TInternet *lobby);

    QLabel *chatglobal = nullptr;
    QPushButton *ConnectButton = nullptr, *DisconnectButton = nullptr, *SendButton = nullptr;
    QTextEdit *chat = nullptr;
    QListWidget *Joueurs = nullptr;
    QLineEdit *MessageEdit = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Infos1 = nullptr, *Rechercher1 = nullptr, *Beepersecrtement1 = nullptr, *Ignore1 = nullptr,
            *Ajoutermesamis1 = nullptr, *Ajoutermesignore1 = nullptr, *Inviteramatable = nullptr;

    void TellState(int genre, const QString &qui, const QString &quoi);
    void RemplitJoueurs();
    void Etat(int e);
    void SendButtonClic();
    // Tab completion of the word before the caret; true when it was handled.
    void Complete();
    // The selected row's name, empty when none.
    QString Choisi() const;
    void PopupMenu1Popup();
    // Searches the tables for the selected name; nothing without a selection.
    void Rechercher1Click();
    void Ignore1Click();
    void Infos1Click();
    void Ajoutermesamis1Click();
    void Ajoutermesignore1Click();
    void SetFontProperties();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ajouteOuEnleve(bool amis);
    TInternet *m_lobby;
};

class TOptionsChat : public QWidget {
    Q_OBJECT
public:
    explicit TOptionsChat(TInternet *lobby);

    QComboBox *CFTcouleur = nullptr;
    QSpinBox *CFTEtailleChat = nullptr;
    QCheckBox *CFTPasBeep = nullptr, *CFTPasMessBeep = nullptr, *CFTHelper = nullptr, *CFTProfs = nullptr;
    QListWidget *CFTamis = nullptr, *CFTignore = nullptr, *CFTRaccourcis = nullptr;
    // The three lists with their buttons, side by side: the lobby lays them across its page.
    QWidget *Listes = nullptr;
    QPushButton *BAjouterAmi = nullptr, *BEnleverAmi = nullptr, *BAjouterIgnore = nullptr, *BEnleverIgnore = nullptr,
                *BAjouterRaccourci = nullptr, *BModifierRaccourci = nullptr, *BSupprimerRaccourci = nullptr;

    void chargeOptions();
    void sauveOptions();
    void drawAmis();
    void drawIgnore();
    void drawRaccourcis();
    void BAjouterAmiClick();
    void BEnleverAmiClick();
    void BAjouterIgnoreClick();
    void BEnleverIgnoreClick();
    void BAjouterRaccourciClick();
    void BModifierRaccourciClick();
    void BSupprimerRaccourciClick();

private:
    TInternet *m_lobby;
    bool m_chargement = false;
};

// The invitation window ("Invitation"): up to ten at a time.
class TInvitation : public QDialog {
    Q_OBJECT
public:
    explicit TInvitation(int numero, QWidget *parent = nullptr);
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QComboBox *MotifRefus = nullptr;
    QPushButton *Brejoindre = nullptr, *Bannuler = nullptr;

    QString pseudo, port, IP, texteInvitation;
    QByteArray pseudoIRC;
    bool isSpect = false, isTournoi = false, RetourAuChat = false;
    QPointer<QWidget> formChat;
    qint64 first = 0;

    void FormShow();
    void BrejoindreClick();
    void BannulerClick();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void reject() override { BannulerClick(); }

private:
    int m_numero;
};
constexpr int MaxInvitations = 10;
// The game's windows of the table left for the invited one (the hands viewer, the play help),
// closed by "Rejoindre"; set by the main window.
extern std::function<void()> FermeFenetresDuJeu;
// The window of slot i (1..10), null while unused.
TInvitation *Invitation(int i);
// Opens an invitation window; false when all ten show invitations from other pseudos.
bool OuvreFenetre(const QString &pseudo, const QString &ip, const QString &port, bool isSpect,
                  const QByteArray &pseudoIRC, bool retour, QWidget *formChat, bool tournoi, const QString &texte);

// The shortcut dialog ("Ajouter un raccourci"): r 0 for a new shortcut, else the one changed.
class TAjouterRaccourci : public QDialog {
    Q_OBJECT
public:
    explicit TAjouterRaccourci(QWidget *parent = nullptr);
    QLineEdit *Ede = nullptr, *Ea = nullptr;
    QPushButton *Bok = nullptr, *Bannul = nullptr;
    void setTextes(int r);
    // True when the dialog closes (the shortcut is stored).
    bool BokClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    int m_remplace = 0;
};

// The add-a-pseudo dialog ("Ajouter un pseudo"); its answer goes to AjouterPseudo.
class TAjouterQqn : public QDialog {
    Q_OBJECT
public:
    explicit TAjouterQqn(QWidget *parent = nullptr);
    QLineEdit *Epseudo = nullptr;
    QLabel *desc = nullptr;
    QPushButton *Bok = nullptr, *Bannul = nullptr;
    void SetDesc(bool ignore);
    void BokClick();
    void BannulClick();

protected:
    void showEvent(QShowEvent *e) override;
};
extern QString AjouterPseudo;

// How the lobby opens the two dialogs (tests replace them): the pseudo dialog fills
// AjouterPseudo, the shortcut dialog edits shortcut r (0: a new one).
extern std::function<void(bool ignore)> AjouterQqnShowModal;
extern std::function<void(int r)> AjouterRaccourciShowModal;

// The beep box (message 0x440).
void WMBeep();

// Connects the chat's hooks to the lobby window (made once with it).
void InstalleChat(TInternet *lobby);
void resetChatFenetre();

} // namespace Uinternet
