#include "app/UmainDiffere.h"

#include "app/Umain.h"
#include "app/Uinterface.h"
#include "app/UmainAide.h"
#include "app/UmainMenus.h"
#include "app/UoptionsFenetre.h"
#include "app/Uregistre.h"
#include "app/Uressources.h"
#include "app/Usons.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "base/Uweb.h"
#include "lobby/Uconnexion.h"
#include "lobby/Udiffere.h"
#include "lobby/UinternetFenetre.h"
#include "net/Ureseau.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace Umain {

namespace {

QString marque(const QString &nom) { return QStringLiteral("SOFTWARE\\") + nom; }

// Step 2 of a set's entry: the game is the set's only, until its end or a stop.
void prepareFenetre()
{
    Tmain *m = main;
    if (!m)
        return;
    // The set's deals are drawn on the table, as a game against the computer is. The set is
    // played alone: the lobby, which would stand above the table, is left as its "Annuler" does.
    if (Uinternet::LobbyVisible())
        Uinternet::Internet()->BannulClick();
    Uinterface::cacheMenu();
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

} // namespace

void RaccordeMenuDiffere(QMenu *differe)
{
    // The entries' handlers are the main window's menu wiring (by caption).
    differe->addAction(QStringLiteral("Commencer"))->setObjectName(QStringLiteral("Commencer1"));
    QAction *continuer = differe->addAction(QStringLiteral("Continuer"));
    continuer->setObjectName(QStringLiteral("Continuer1"));
    differe->addAction(QStringLiteral("Les résultats"))->setObjectName(QStringLiteral("Mesrsultats1"));
    // "Continuer" only when a set lies on disk.
    QObject::connect(differe, &QMenu::aboutToShow, differe,
                     [continuer] { continuer->setEnabled(QFile::exists(Udiffere::FichierDonnes())); });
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
    s.aide = AfficheAide;
    s.resultats = [] { OuvreAdresse(AdresseResultatsDiffere()); };
    s.creeOptions = Uressources::OptionsCreate;
    s.cocheIAfft = cocheIAfft;
    s.version = [] { return Version; };
    // The login window serves the score upload: its OK sends the upload again.
    s.cacheConnexion = [] {
        if (Uressources::inscription.instance)
            Uressources::inscription.instance->hide();
        Uconnexion::Connexion()->hide();
    };
    s.rouvreConnexion = [] {
        Uconnexion::TConnexion *c = Uconnexion::Connexion();
        c->PourDiffere = true;
        c->Bok->setEnabled(true);
        if (!c->isVisible())
            c->show();
    };
    Uconnexion::RenvoieDiffere = [] { Udiffere::differe_sql(); };
    s.ouvreInscription = Uressources::inscriptionShow;
    // The menu entries "Commencer" and "Continuer" and the hidden reset code.
    ChargeDiffere = [] {
        cocheIAfft();
        Udiffere::differe_ftp();
    };
    ReactiveDiffere = Udiffere::reactive;
}

} // namespace Umain
