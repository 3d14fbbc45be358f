// A message box's caption under the window manager: a short text under a longer caption ("Erreur !"
// under "Connexion impossible") does not make a box so narrow that the window manager cuts the
// caption in its title bar.
#include "BureauEssai.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string>

namespace {

class TitresDesBoites : public BureauEssai {};

TEST_F(TitresDesBoites, LeTitreDUneBoiteTientDansSaBarre)
{
    preferences({});
    demarre();
    // The packaged openbox theme's title font.
    QFont police(QStringLiteral("Sans"), 8);
    police.setBold(true);
    for (const QString &titre : {QStringLiteral("Connexion impossible"), QStringLiteral("Nouvelle version disponible")}) {
        SCOPED_TRACE(titre.toStdString());
        int largeur = -1, barre = -1;
        // The box waits for its OK in its own loop: a timer there reads its frame once the window
        // manager shows it, then answers it (and gives up on it after the bound).
        QElapsedTimer depuis;
        depuis.start();
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *b = qobject_cast<QMessageBox *>(w);
                if (!b || !b->isVisible() || b->windowTitle() != titre)
                    continue;
                const Bureau::Fenetre f = Bureau::De(b);
                const std::vector<std::uint32_t> bords = Bureau::Bords(f);
                if ((f && Bureau::Montree(f) && bords.size() == 4) || depuis.elapsed() > Bureau::AttenteFenetre) {
                    if (bords.size() == 4) {
                        largeur = Bureau::Cadre(f).width();
                        barre = int(bords[2]);
                    }
                    b->buttons().value(0)->click();
                }
            }
        });
        guet.start(10);
        Uboites::Message(QStringLiteral("Erreur !"), titre);
        guet.stop();
        ASSERT_GT(largeur, 0) << "la boîte n'est pas venue à l'écran\n" << Bureau::Etat();
        // The title bar holds the caption beside the window's icon and its three buttons, each
        // about as wide as the bar is high.
        const int texte = QFontMetrics(police).horizontalAdvance(titre);
        EXPECT_GE(largeur, texte + 4 * barre) << "cadre de " << largeur << " px, titre de " << texte << " px, barre de "
                                              << barre << " px";
    }
}

} // namespace
