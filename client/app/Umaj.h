#pragma once
// The program update window: asks the game server which version is current, downloads the
// installer it announces over verified TLS, checks its announced length (and its digest when the
// server gives one), and saves it in the per-user data folder. The program never runs what it
// downloaded: the player is told where the file is and its folder is opened.

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Uweb {
struct Reponse;
}

namespace Umaj {

// What the version reply announces: "version#size#path", optionally followed by "#md5".
struct TAnnonce {
    QString version;
    qint64 taille = 0;
    QByteArray chemin;   // below the web site's base
    QString md5;         // lower-case hexadecimal; empty when the server gave none
};
// False when a field is missing or not what it must be.
bool LitAnnonce(const QByteArray &reponse, TAnnonce &annonce);

class Tmaj : public QDialog {
    Q_OBJECT
public:
    explicit Tmaj(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr;
    QPushButton *arreter = nullptr;
    QProgressBar *PB = nullptr;

    void FormShow();
    void WMetape1(const QByteArray &reponse);
    void MAJsauve(qint64 recus);
    void MAJetape2(const QByteArray &corps);
    // A request of the step whose state label is given failed: said once, the window kept.
    void echec(QLabel *etape, const QString &quoi, const Uweb::Reponse &rep);
public slots:
    void arreterClick();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
};

extern QPointer<Tmaj> maj;
extern std::uint8_t MajState;   // 1 the version question, 2 the installer's download
extern qint64 MajSize;
extern TAnnonce Annonce;
// Where the last download was saved; empty when none.
extern QString Enregistre;
// Opens the folder the installer was saved in (tests record it).
extern std::function<void(const QString &dossier)> OuvreDossier;

// Registers the window with Uressources (MajShow).
void Installe();
void reset();

} // namespace Umaj
