// The Options dialog: six pages of the option variables. Showing it loads every control from the
// variables; OK stores them back, saves the preferences and asks to restart when the theme, the
// use of textures or the start-menu style changed. A few buttons act at once (the card order,
// clearing the scores, the server settings, the system proxy, the purge of queued messages):
// Annuler leaves those done.
#pragma once

#include "game/Types.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace Uoptions {

class Toptions : public QDialog {
    Q_OBJECT
public:
    explicit Toptions(QWidget *parent = nullptr);

    QTabWidget *pages = nullptr;
    QWidget *TabGeneral = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet5 = nullptr,
            *TabSheet4 = nullptr, *TabSons = nullptr;
    QPushButton *Bok = nullptr, *Bannul = nullptr;

    // Généralités
    QLineEdit *pseudo = nullptr;
    QCheckBox *sauvelesscores = nullptr, *petites = nullptr, *miseres = nullptr, *montante = nullptr;
    QPushButton *RAZ = nullptr;
    QRadioButton *IAclass = nullptr, *IAfft = nullptr, *IAexterne = nullptr;
    QLineEdit *NomsBots2 = nullptr, *NomsBots3 = nullptr, *NomsBots4 = nullptr, *NomsBots5 = nullptr;
    // Interface
    QRadioButton *ContratClick = nullptr, *ContratDelai = nullptr, *CartClick = nullptr, *CartDelai = nullptr,
                 *PliClick = nullptr, *PliDelai = nullptr;
    QLineEdit *Edelaicontrats = nullptr, *Edelaicartes = nullptr, *Edelaiplis = nullptr;
    QSpinBox *UpDown4 = nullptr, *UpDown2 = nullptr, *UpDown1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QToolButton *haut = nullptr, *bas = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *cercle = nullptr, *ligne = nullptr, *Horaire = nullptr, *AntiHoraire = nullptr;
    QCheckBox *personne = nullptr, *autoplay = nullptr, *erreur = nullptr, *afficherscores = nullptr;
    QSlider *TrackBar1 = nullptr;
    // Apparence
    QRadioButton *MenuGraphique = nullptr, *MenuTextuel = nullptr;
    QCheckBox *dos = nullptr, *PbGraphiques = nullptr, *photosurtapis = nullptr, *textur = nullptr;
    QRadioButton *tailleauto = nullptr, *t800 = nullptr, *t1024 = nullptr, *t1200 = nullptr;
    QLabel *Label9 = nullptr, *Label4 = nullptr;
    QListWidget *skinliste = nullptr;
    QPushButton *Button1 = nullptr;
    QColor couleurChoisie;   // the colour dialog's colour
    // Internet
    QCheckBox *Spass = nullptr, *ConD = nullptr, *chaton = nullptr, *bascule = nullptr, *CPasMajAuto = nullptr,
              *Craz = nullptr;
    QLineEdit *pass = nullptr, *ip = nullptr;
    QComboBox *ips = nullptr, *Eport = nullptr;
    QPushButton *miseAjour = nullptr, *Button11 = nullptr;
    // Proxy && Socks
    QCheckBox *Cproxy = nullptr, *Csocks = nullptr;
    QLineEdit *EProxyURL = nullptr, *Eproxyport = nullptr, *Eproxyuser = nullptr, *Eproxypwd = nullptr,
              *ESocksURL = nullptr, *ESocksPort = nullptr, *ESocksUser = nullptr, *ESockspwd = nullptr,
              *ESocksLevel = nullptr;
    QPushButton *BGetIEProxyParam = nullptr;
    // Sons
    QCheckBox *CSouverture = nullptr, *CScarte = nullptr, *CSpli = nullptr, *CSautreBruitage = nullptr,
              *CScontrat = nullptr, *CSPrime = nullptr, *CSVoix = nullptr, *CSReussite = nullptr,
              *CDesactiverSons = nullptr;
    QListWidget *ListeSons = nullptr;
    QLabel *LtelechSons = nullptr;

public slots:
    // Page 1 general, 2 sounds.
    void setPage(int page);
    void FormShow();
    void BokClick();
    void BannulClick();
    void SpassClick();
    void IAclassClick();
    void RAZClick();
    void hautClick();
    void basClick();
    void ListBox1Click();
    void CheckBox1Click();
    void Button1Click();
    void Label9Click();
    void Label4Click();
    void ipsClick();
    // No sender: the automatic refresh asked by the lobby's server list.
    void miseAjourClick(bool avecSender = true);
    void Button11Click();
    void BGetIEProxyParamClick();
    void TrackBar1Change();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    // The pages, in the order of their tabs, and the handlers' connections.
    void pageGeneralites();
    void pageInterface();
    void pageApparence();
    void pageInternet();
    void pageProxy();
    void pageSons();
    void relieSignaux();
    void FormClose();
};

// The dialog's name edits by seat (2..5), its theme files by line (0..49), the textures option
// when it was shown.
extern Arr<QLineEdit *, 2, 5> EditNomsBots;
extern Arr<QString, 0, 49> ListeSkins;
extern bool OldTextures;
extern QPointer<Toptions> options;

// Seams. Restart: starts the program again and ends this one. ProxySysteme: the system's HTTP
// proxy as "host:port" (empty when none is set). TesteMoteur: whether the engine library loads.
// Navigateur: opens an http(s) address.
extern std::function<void()> Redemarre;
extern std::function<QString()> ProxySysteme;
extern std::function<bool()> TesteMoteur;
extern std::function<void(const QString &adresse)> Navigateur;

// The addresses of this computer a hosted table may announce, and the one chosen by DetectIP
// (0 the first of them).
QStringList AllLocalIP();
extern std::optional<QStringList> AdressesImposees;   // tests: the computer's addresses
QString LocalIP();

// Registers the dialog with the on-demand windows; back to the start state (tests).
void InstalleOptions();
void resetFenetre();

} // namespace Uoptions
