#include "app/UmainDiffere.h"

#include "app/Umain.h"
#include "app/Uinterface.h"
#include "app/UoptionsFenetre.h"
#include "app/Uregistre.h"
#include "app/Uressources.h"
#include "app/Usons.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uweb.h"
#include "lobby/Udiffere.h"
#include "net/Ureseau.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace Umain {

namespace {

QString marque(const QString &nom) { return QStringLiteral("SOFTWARE\\") + nom; }

// Step 2 of a set's entry: the game is the set's only, until its end or a stop.
void prepareFenetre()
{
    Tmain *m = main;
    if (!m)
        return;
    m->AutoPlay->setEnabled(true);
    m->AutoPlay->hide();
    for (const char *nom : {"JeuSeul1", "JeuenRseaulocal1", "JeusurInternet1", "Tournois1",
                            "Editeurededonnes1", "Rejouer1", "Entrainement1", "Charger2", "Sauvegarder1", "Diffr1"})
        for (QObject *o : m->findChildren<QObject *>(QLatin1String(nom)))
            Active(o, false);
    Active(m->Nouvelle1, Ureseau::IsServ);
    Uressources::AideAuJeuRelease();
}

void cocheIAfft()
{
    if (Uoptions::options && Uoptions::options->IAfft)
        Uoptions::options->IAfft->setChecked(true);
}

void aide(int sujet)
{
    const QString page = CHM_HELPFILE + QString::number(sujet) + QStringLiteral(".html");
    if (QFile::exists(page))
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    else
        Uextensions::AddDebug(QStringLiteral("Aide absente : ") + page);
}

} // namespace

void RaccordeMenuDiffere(QMenu *differe)
{
    QAction *commencer = differe->addAction(QStringLiteral("Commencer"));
    commencer->setObjectName(QStringLiteral("Commencer1"));
    QAction *continuer = differe->addAction(QStringLiteral("Continuer"));
    continuer->setObjectName(QStringLiteral("Continuer1"));
    QAction *resultats = differe->addAction(QStringLiteral("Les résultats"));
    resultats->setObjectName(QStringLiteral("Mesrsultats1"));
    QObject::connect(commencer, &QAction::triggered, differe, [] { Commencer1Click(); });
    QObject::connect(continuer, &QAction::triggered, differe, [] { Commencer1Click(); });
    QObject::connect(resultats, &QAction::triggered, differe, [] { Mesrsultats1Click(); });
    // "Continuer" only when a set lies on disk.
    QObject::connect(differe, &QMenu::aboutToShow, differe,
                     [continuer] { continuer->setEnabled(QFile::exists(Udiffere::FichierDonnes())); });
}

void Commencer1Click()
{
    Usons::joueson(12, 0);
    Uextensions::AddDebug(QStringLiteral("Velmorin ") + Version + QStringLiteral("différé"));
    cocheIAfft();
    Uia::FFT = true;
    Udiffere::DiffereBuff.clear();
    Udiffere::LenDiffereBuff = 0;
    Udiffere::differe_ftp();
}

void Mesrsultats1Click()
{
    const QByteArray pseudo = Uextensions::EnAnsi(Uextensions::MonPseudo);
    QByteArray url;
    if (Udiffere::sqlid.size() < 5)
        url = Uweb::Requete(Uweb::PageSite("differes/differe_liste")).ajoute("pseudo", pseudo).url();
    else
        url = Uweb::Requete(Uweb::PageSite("differes/differe_fiche"))
                  .ajoute("pseudo", pseudo)
                  .ajoute("SQLid", Udiffere::sqlid.left(5))
                  .url();
    if (Uoptions::Navigateur)
        Uoptions::Navigateur(QString::fromLatin1(url));
}

void RaccordeDiffere()
{
    using namespace Uregistre;
    Udiffere::TServices &s = Udiffere::Services;
    s.litProgression = [] { return LitDans(FichierDiffere(), CleDiffere); };
    s.ecritProgression = [](const QList<QPair<QString, QString>> &v) { return EcritDans(FichierDiffere(), CleDiffere, v); };
    s.effaceProgression = [] { EffaceDans(FichierDiffere(), CleDiffere); };
    s.creeMarque = [](const QString &nom) {
        EcritDans(FichierUtilisateur(), marque(nom), {{QStringLiteral("date"), QDate::currentDate().toString(Qt::ISODate)}});
    };
    s.existeMarque = [](const QString &nom) { return ExisteDans(FichierUtilisateur(), marque(nom)); };
    s.effaceMarque = [](const QString &nom) { EffaceDans(FichierUtilisateur(), marque(nom)); };
    s.prepareFenetre = prepareFenetre;
    s.lancemenu = Uinterface::lancemenu;
    s.activeFenetre = [] {
        if (main)
            main->setEnabled(true);
    };
    s.messdiffere = [](const QString &t) {
        if (main) {
            main->messdiffere->setText(t);
            main->messdiffere->adjustSize();
            main->messdiffere->show();
        }
    };
    s.titre = [](const QString &t) {
        if (main)
            main->setWindowTitle(t);
    };
    s.aide = aide;
    s.resultats = Mesrsultats1Click;
    s.creeOptions = Uressources::OptionsCreate;
    s.cocheIAfft = cocheIAfft;
    s.idInstallation = [] { return IDinstallationHex; };
    s.version = [] { return Version; };
    // The login window marked for the deferred tournament comes with the lobby.
    s.cacheConnexion = [] {
        if (Uressources::inscription.instance)
            Uressources::inscription.instance->hide();
    };
    s.rouvreConnexion = nullptr;
    s.ouvreInscription = Uressources::inscriptionShow;
}

} // namespace Umain
