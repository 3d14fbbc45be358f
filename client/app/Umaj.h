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
    void WMetape1(const Uweb::Reponse &rep);
    void MAJsauve(qint64 recus);
    void MAJetape2(const Uweb::Reponse &rep);
    // The step whose state label is given failed (quoi: the step, pourquoi: what failed and
    // where): said once, the window kept until the player closes it.
    void echec(QLabel *etape, const QString &quoi, const QString &pourquoi);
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
// The longest the download waits for its next byte, in ms, before it gives up (tests shorten
// it); a download that keeps coming goes on, up to half an hour in all.
extern int SilenceMax;

// Registers the window with Uressources (MajShow).
void Installe();
void reset();

} // namespace Umaj
