// The main window's unit: the folders the program works in, the card size, the start-up
// decisions taken from the command line, and the main window itself: its creation, first
// showing and closing, the card pictures and the seat panels' widgets.
#pragma once

#include "game/Types.h"
#include "base/UmainModele.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class TIniFile;

namespace Umain {

// Card size in pixels and the lift of a raised card, from the window size 1..3.
extern std::uint8_t lX;
extern std::uint8_t lY;
extern std::uint8_t decY;
void TailleCartes(std::uint8_t resolution);

// The screen's size in pixels; tests may impose one (an empty size goes back to the screen).
QSize TailleEcran();
void FixeTailleEcran(QSize taille);

// The listening port of a hosted table when none is set.
inline const QString PortDefaut = QStringLiteral("2201");

// Installs Qt's French translations, so that the standard dialogs and buttons speak French;
// false when they are not installed (the dialogs stay in English).
bool ChargeTraductionsQt();

// Command line, program name first (as QCoreApplication::arguments()).
// The address of the last "/IP=" argument (any case), empty when there is none.
QString ArgumentIP(const QStringList &arguments);
// The saved deal named by the first argument when it ends in ".don" (any case), else empty.
QString DonneEnArgument(const QStringList &arguments);
// The options the program takes (those of the automated tables and lobby, UmainReseau.h and
// UmainSalon.h). --help (-h) and --version answer in `sortie` with the code 0; with `toutes`, an
// option the program does not take, one without its value, or a --pseudo that shows nothing (as
// Ureseau::PseudoInvisible reads a guest's), is told in `erreur` with the code 2.
// -1: the program starts. Run first on the raw command line without `toutes` (the window system
// is not needed to answer), then on QCoreApplication::arguments(), which Qt's own options left.
int LigneDeCommande(const QStringList &arguments, bool toutes, QString &sortie, QString &erreur);

// ---- The main window -------------------------------------------------------------------------

// A picture with a drawing surface of its own: the seat panels' played cards and photos, the
// person's hand, the dog, the start-menu pictures. Areas cleared to transparent show the table.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
    QImage &canvas() { return m_canvas; }
    const QImage &canvas() const { return m_canvas; }
    // Resizes the widget and its surface (cleared).
    void setTaille(int largeur, int hauteur);
    // Shows a loaded picture at its own size, or scaled to the widget when stretched.
    void setImage(const QImage &image);
    // Clears a rectangle (the whole surface without argument): transparent, or the table's
    // colour when drawing without transparency.
    void efface(const QRect &r);
    void efface();
    // Draws a picture (or part of it) at a point of the surface.
    void dessine(int x, int y, const QImage &image, const QRect &source = QRect());
    bool transparent = true;
signals:
    void clic(Qt::MouseButton bouton, QPoint position);
    void appui(Qt::MouseButton bouton, QPoint position);
    void deplace(Qt::MouseButtons boutons, QPoint position);
protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
private:
    QImage m_canvas;
};

// The widgets of one seat panel.
struct Tens {
    TImage *cart = nullptr;     // the card the seat played
    TImage *latete = nullptr;   // the player's photo
    QLabel *nom = nullptr;
    QLabel *l0 = nullptr;       // recorded score total
    QLabel *l1 = nullptr;       // bid and announcements
    QLabel *l2 = nullptr;       // the taker's announcements
    QLineEdit *memo = nullptr;  // chat bubble
};

class Tmain;
// The table area of the main window: paints the table colour and the theme's textures.
class TTapis : public QWidget {
    Q_OBJECT
public:
    explicit TTapis(Tmain *fenetre);
protected:
    void paintEvent(QPaintEvent *) override;
private:
    Tmain *m_fenetre;
};

class Tmain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation steps (FormCreate). When the required files are missing, the window is
    // left unshown and ManqueDesFichiers is set.
    explicit Tmain(QWidget *parent = nullptr);
    ~Tmain() override;

    void FormShow();
    bool FormCloseQuery();
    void FormClose();

    // The logical client area (the table and the status bar).
    int ClientWidth() const;
    int ClientHeight() const;
    // The window's size when not maximised: the table, its status panels and the menu bar.
    QSize TaillePropre() const;
    QColor Color;                        // the table colour

    TTapis *tapis = nullptr;
    QLabel *barre[2] = {nullptr, nullptr};   // status panels 0 and 1
    int hauteurBarre = 20;
    QLabel *mess = nullptr;              // greeting line
    TImage *jeu = nullptr;               // the person's hand
    TImage *Ichien = nullptr;            // dog, discard and handfuls
    QGroupBox *contrat = nullptr, *Gspectateur = nullptr, *Gpoignee = nullptr, *Gchien = nullptr,
              *misere = nullptr, *poignee = nullptr, *appel = nullptr;
    QPushButton *poigneeFaite = nullptr;  // the handful's "&Finie !"
    QLabel *CoulAppelee = nullptr, *LabelTempsRestant = nullptr, *DeclarePoignee = nullptr,
           *messdiffere = nullptr, *votretexte = nullptr;
    QLabel *Lattente[3] = {nullptr, nullptr, nullptr};   // the close-wait notice
    QPushButton *PliPrec = nullptr, *revoirChien = nullptr, *AutoPlay = nullptr, *Bquitter = nullptr;
    QTimer *AttenteFermeture = nullptr;  // close wait, 1 s
    QTimer *Tempo = nullptr;             // time limit of timed tables
    QTimer *TempoRestant = nullptr;      // its one-second countdown
    QTimer *Timer1 = nullptr;            // status banner scroll, 100 ms
    QTimer *TimerAttente = nullptr;      // the deal's one-shot continuation
    // The engine light at the table's top right corner: hidden until the online engine service
    // is used, then olive while a question is on its way, green answered, red failed.
    QLabel *IAled = nullptr;
    void MajIAled();

    // Game input: the contract buttons Cpasse .. Ccontre (index = contract code) and the slam box,
    // the call buttons Acoeur .. Atrefle (index = suit) and the queen box, the discard's buttons.
    QPushButton *Ccontrat[5] = {};
    QCheckBox *Cchelem = nullptr;
    QPushButton *Aappel[4] = {};
    QCheckBox *appeldame = nullptr;
    QPushButton *chienfait = nullptr;
    QCheckBox *Cchelem2 = nullptr;
    // The handful buttons Prien .. Ptriple (index = 0 none, 1 simple .. 3 triple), the misere
    // buttons Mrien, Matout, Mtete (index 0 .. 2).
    QPushButton *Ppoignee[4] = {};
    QPushButton *Mmisere[3] = {};

    QMenu *Jeu = nullptr, *MPartie = nullptr, *MOptions = nullptr, *MAide = nullptr, *MWeb = nullptr,
          *MDiscussions = nullptr, *Mapropos = nullptr;
    QAction *JeuSeul1 = nullptr, *Jouer3 = nullptr, *Jouer4 = nullptr, *Jouer5 = nullptr,
            *JeusurInternet1 = nullptr, *JeuenRseaulocal1 = nullptr, *Tournois1 = nullptr,
            *Diffr1 = nullptr, *Editeurededonnes1 = nullptr, *Nouvelle1 = nullptr, *Rejouer1 = nullptr,
            *Charger2 = nullptr, *Entrainement1 = nullptr, *MaideAuJeu = nullptr, *MConseil = nullptr,
            *Discussions1 = nullptr, *Listedesspectateurs1 = nullptr, *Quitter1 = nullptr,
            *Aucune1 = nullptr, *Spare1 = nullptr, *Surletapis1 = nullptr, *Lesdeux1 = nullptr,
            *Bisous = nullptr, *OptionsMenu = nullptr, *Arrter1 = nullptr;
    // The network table's controls (UmainTable.cpp): the player menu of another person's seat,
    // the greetings menu of one's own name, the speaker picture beside a greeting's seat, the
    // spectator's box, and the hidden log box and developer buttons.
    QMenu *PopupMenu = nullptr, *PopupMenuVoix = nullptr;
    QAction *Infos1 = nullptr, *Beep1 = nullptr, *Prierdejouer1 = nullptr, *Ping1 = nullptr, *Kick1 = nullptr,
            *Ajouter1 = nullptr, *Ajoutermesignore1 = nullptr, *Infos2 = nullptr;
    QLabel *Ison = nullptr;
    QTimer *TimerSon = nullptr;
    QComboBox *PlaceSpectateur = nullptr;       // "être à la place de :"
    QPushButton *BVoirLesJeux = nullptr, *BAideAuJeu = nullptr;
    QCheckBox *Logres = nullptr;                // "Logger les données réseau"
    QPushButton *Blocalhost = nullptr, *BlocalhostLive = nullptr;
    // The "S&ons" menu's entries that follow the sound switch.
    QAction *SonsActiver = nullptr, *SonsDesactiver = nullptr;

    // The "Partie" menu's deal files.
    QAction *Sauvegarder1 = nullptr;
public slots:
    void Sauvegarder1Click();
    void Charger2Click();
public:

public slots:
    void Quitter1Click();
    void BquitterClick();
    void AttenteFermetureTimer();
    void Timer1Timer();
    // Game input and the continuation timer.
    void attenteTimer();
    void FormClick(QPoint position);
    void jeuMouseUp(Qt::MouseButton bouton, QPoint position);
    void ChoisiContrat(int tag);
    void AcoeurClick(int tag);
    void chienfaitClick();
    void PrienClick(int tag);
    void poigneeFaiteClick();
    void MrienClick(int tag);
    void AutoPlayClick(bool enfonce);
    void PliPrecClick();
    void revoirChienClick();
    // The time limit of timed tables ran out: acts for the person.
    void TempoTimer();
    // The "Partie" menu's game commands.
    void Nouvelle1Click();
    void Arrter1Click();
    void Rejouer1Click();
    // Enables and ticks the game buttons from the table's state.
    void MajBoutonsJeu();
    // The menus' own commands (UmainMenus.cpp): the advice, the competition space, the deferred
    // tournament's start, and the right-button look at a card of the hand.
    void MConseilClick();
    void Tournois1Click();
    void DiffereClick();
    void jeuMouseDown(Qt::MouseButton bouton, QPoint position);
    void jeuMouseMove(Qt::MouseButtons boutons, QPoint position);
    // Maximise (0xF030, 0xF032) and restore (0xF120, 0xF122): the table is laid out again for
    // the desktop's client size (the screen's when none is given).
    void WMSYSCOMMAND(int commande, QSize bureau = QSize());
    // The network table's handlers (UmainTable.cpp). A right press on a seat's name or photo
    // opens its menu: the greetings on one's own seat, the player menu on another person's.
    bool PbPopUp(std::uint8_t seat, QPoint global);
    void Kick1Click();
    void Beep1Click();
    void Prierdejouer1Click(int genre);
    void Ping1Click();
    void Infos1Click();
    void Ajouter1Click();
    void Ajoutermesignore1Click();
    void VoixClick(int tag);
    // A greeting of a seat: the speaker picture beside its name for a while.
    void MontreSon(std::uint8_t seat);
    void TimerSonTimer();
    // The spectator watches from another seat (index 0 = seat 1).
    void PlaceSpectateurChange(int index);
    // Enter in one's own chat bubble sends its text to the table.
    void Memo1KeyPress();
    // The spectator's box, shown to a spectator only, lists the seats with its own selected.
    void MajBoiteSpectateur();
    void reaffiche(int largeur, int hauteur);
    void suitAgrandissement();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void creeComposants();
    void creeMenus();
    void creeComposantsTable();
    void chargeCartes();
    void creeBoutonsJeu();
    void raccordeMenus();
    // The slot of the person's hand under a point of the hand picture; 0 when none. The band of
    // the lowered cards only, unless a raised card may be clicked again.
    int CarteSous(QPoint position, bool avecLevees) const;
public:
    // A start-menu entry chosen (1 quit .. 8 competition space).
    void menuClic(int entree);
private:
    bool m_montree = false;
    bool m_fermee = false;
};

// Enables or disables an entry (a menu action or a widget).
void Active(QObject *entree, bool actif);

// Whether a seat's name opens a menu at this table: one's own the greetings, another person's
// the player menu.
bool MenuDePlace(std::uint8_t seat);

// The main window; null until created.
extern QPointer<Tmain> main;

// Program version, the Windows-folder stand-in and the help file.
extern QString Version;
extern QString WinPath;
extern QString CHM_HELPFILE;

// Card pictures: the back, the 78 faces by card number, a scratch picture of card size.
extern QImage dosB;
extern Arr<QImage, 1, 78> cartes2;
extern QImage tmpB;
// What must show of a card in a hand: its rank and the suit under it, in its top-left corner.
QSize IndexCarte();

// The start menu, in the order quit, options, 5, 3, 4 players, Internet, local network,
// competition space.
extern Arr<QLabel *, 1, 8> TAbLabels;
extern Arr<TImage *, 1, 8> TAbImages;
extern Arr<QString, 1, 8> Smessages;

extern Arr<Tens, 1, 5> ens;                  // the seat panels, by seat
extern std::uint8_t NumPopUp;                // the seat whose player menu was opened last, 0 none
extern QStringList lestetesacharger;
extern bool ManqueDesFichiers;
extern bool PremiereFois;
// The server settings were asked for by the lobby's server list, not by the Options button.
extern bool MAJauto;
extern bool QuitterAnyway;
extern int AttenteAvantFermeture;            // tenths of a second waited before closing; limit 300
// The main window's locks: receive slots, closed connections, update download, early table
// messages, the previous trick's display.
extern std::unique_ptr<QRecursiveMutex> CS1, CS2, CS3, CSa, CSb;

// An installation id that cannot serve: not 8 characters, or one the web's escaping would change.
bool PasBonID(const QByteArray &id);

// Theme: the textures' pictures and the entries used by skinned controls.
extern Arr<QImage, 1, 10> bob;
extern std::uint8_t moncompteur;
struct Ticoneinfo {
    std::int32_t xsize = 0, ysize = 0, xpos = 0, ypos = 0;
    QString xalign, yalign;
    bool transparent = false;
};
extern Arr<Ticoneinfo, 1, 20> Skin_Icones_Infos;
void skin_me();
int alignement(bool vertical, const QString &mot, int decalage, int largeur, int hauteur);
QColor cc(const QString &texte, const QColor &defaut);
// A button inside a themed box keeps the text colours of its own face: the theme colours the
// box's text, which would vanish on a light button.
void CouleursDeFace(QWidget *controle);

// Required data files in pgdatapath: places.ini with its nine layouts of numbers, and the
// back and faces of at least one card size. False with the reason for the debug log.
bool FichiersPresents(QString *raison = nullptr);
// The card size used for a window size: its own when its pictures are there, else the nearest
// that has them (smaller first). False when none has.
bool ChoisitTailleCartes(std::uint8_t resolution);

// Start-up steps of the windows built at start-up, in the order the program creates them; each
// window's unit fills its step when the program is wired. The guarded block stops at the first
// that throws.
struct EtapeCreation {
    const char *nom;
    std::function<void()> cree;
};
extern std::vector<EtapeCreation> CreationsGardees;
extern std::function<void()> CreeTiaDebug;
void CreeFenetresDemarrage();

// Outside services the closing waits for or tells; set by the network units.
extern std::function<bool()> RequetesWebEnCours;    // table removal or score upload running
extern std::function<void()> FermeTousLesSockets;

bool peutquitter();

// Puts the unit's state back (tests); deletes the main window when one exists.
void reset();

} // namespace Umain
