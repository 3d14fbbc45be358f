/*
 * Shows the description a tournament server gives of its next tournament, and lets the player
 * register or cancel. One dialog is built on first use and kept; Montre fills its value labels and
 * shows it. Registering sends a request on the connection held in MaTable.ServSock, while
 * cancelling or closing the dialog closes that connection. The buttons only hide the dialog, so
 * the same object serves for the next description.
 */
#include "net/UdescTournoi.h"

#include "base/Uboites.h"
#include "base/Utitre.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "net/Ureseau.h"
#include "net/UreseauAdresses.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauSockets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace UdescTournoi {

QPointer<TdescTournoi> descTournoi;

namespace {

// Same order as valeurs and as the texts given to Montre: row k pairs Titres[k] with value k. The
// strings hold accents and are decoded as UTF-8.
const char *const Titres[9] = {
    "Nombre de joueurs par table : ", "Mode de tournoi : ", "Nombre de joueurs déjà inscrits : ",
    "Petites autorisées : ",          "Misères autorisées : ", "Heure du début : ",
    "Durée prévue : ",                "Nombre de donnes par rotation : ", "Annonces FFT :"};

// A connection to the server exists on this slot.
bool slotServeur(std::uint8_t nb)
{
    // Slots count from 1, so 0 and anything above NbSlots is refused.
    return nb >= 1 && nb <= Ureseau::NbSlots;
}

} // namespace

TdescTournoi::TdescTournoi(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("descTournoi"));
    setWindowTitle(QStringLiteral("Description du tournoi"));
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    QFont gras = font();
    gras.setBold(true);
    for (int k = 0; k < 9; ++k) {
        g->addWidget(new QLabel(QString::fromUtf8(Titres[k])), k, 0);
        valeurs[std::size_t(k)] = new QLabel;
        valeurs[std::size_t(k)]->setFont(gras);
        g->addWidget(valeurs[std::size_t(k)], k, 1);
    }
    // A second name for the ninth label, whose text BokClick reads to decide whether to warn.
    annoncesFFT = valeurs[8];
    v->addLayout(g);
    auto *b = new QHBoxLayout;
    Bok = new QPushButton(QStringLiteral("&M'inscrire !"));
    Bok->setDefault(true);
    Bannul = new QPushButton(QStringLiteral("&Annuler"));
    b->addStretch();
    b->addWidget(Bok);
    b->addWidget(Bannul);
    v->addLayout(b);
    Utitre::TitreEntier(this);
    connect(Bok, &QPushButton::clicked, this, [this] { BokClick(); });
    connect(Bannul, &QPushButton::clicked, this, [this] { BannulClick(); });
}

// QDialog sends Escape and the window's close button here. Going through BannulClick makes them
// close the server connection too, where the inherited version would only hide the dialog.
void TdescTournoi::reject()
{
    BannulClick();
}

void TdescTournoi::BokClick()
{
    Ureseau::Fenetres.ActiveMain(true);
    // The label's text is the only record of the rule, so Montre must have filled it before.
    // Upper-casing makes the test ignore case. The question is asked only for this value, and a
    // refusal leaves before anything is sent.
    if (Uextensions::UpString(Uextensions::EnAnsi(annoncesFFT->text())) == "OBLIGATOIRES"
        && !Uboites::OuiNon(QStringLiteral("Vous devez connaitres les annonces FFT pour participer à ce tournoi.\n\r"
                                           "Souhaitez-vous continuer ?"),
                            QStringLiteral("Tournoi avec annonces FFT"), this, Uboites::Bouton::Oui)) {
        hide();
        return;
    }
    Uinterface::StartMess(1, QStringLiteral("Envoi de la demande de connexion"));
    Ureseau::TEntreeServeur e;
    // The name is cut to its first 30 characters before it goes into the request.
    e.nom = Uextensions::MonPseudo.left(30);
    e.ip = Ureseau::LocalIP();
    e.id = Ureseau::DeId(Ureseau::IdInstallation());
    e.version = Uextensions::ApplicationVersion();
    e.sexe = Uextensions::moi.sexe;
    Ureseau::EcritSurSlot(Ureseau::MaTable.ServSock,
                          Ureseau::LigneEntreeServeur(Ureseau::MsgDemandeInscriptionTournoi, e));
    hide();
}

void TdescTournoi::BannulClick()
{
    Ureseau::Fenetres.ActiveMain(true);
    // ServSock may hold no slot when the player cancels, so its range is tested before closing.
    if (slotServeur(Ureseau::MaTable.ServSock))
        Ureseau::FermeSocket(Ureseau::MaTable.ServSock);
    hide();
}

TdescTournoi *cree(QWidget *owner)
{
    // The owner counts only on the call that builds the dialog; later calls return the existing
    // one and ignore it.
    if (!descTournoi)
        descTournoi = new TdescTournoi(owner);
    return descTournoi;
}

void Montre(const Ureseau::TDescTournoi &d)
{
    TdescTournoi *f = cree();
    for (std::size_t k = 0; k < 9; ++k)
        f->valeurs[k]->setText(d[k]);
    // The new texts may be longer or shorter than the last ones, so the size is computed again
    // once they are all in place.
    f->adjustSize();
    f->show();
    f->raise();
}

bool Visible()
{
    return descTournoi && descTournoi->isVisible();
}

void reset()
{
    delete descTournoi.data();
    descTournoi = nullptr;
}

} // namespace UdescTournoi
