// The hands viewer: every player's hand, the dog as dealt and the discard, drawn with the card
// pictures. A player seated at an Internet table, or playing a deferred tournament, sees
// nothing until the deal has ended.
#pragma once

#include "game/Types.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

namespace UVoirLesJeux {

// One card of the drawing and where it goes.
struct TPlaceCarte {
    Tcarte carte;
    QPoint position;
};
// One name, written upwards in the left margin, centred on its row.
struct TPlaceNom {
    QString nom;
    int centreY;
};

class TVoirLesJeux : public QWidget {
    Q_OBJECT
public:
    explicit TVoirLesJeux(QWidget *parent = nullptr);
    ~TVoirLesJeux() override;

    // Lays the drawing out for the current state (empty when nothing may be shown) and paints.
    void afficheJeux();
    const QVector<TPlaceCarte> &cartes() const { return m_cartes; }
    const QVector<TPlaceNom> &noms() const { return m_noms; }
    // Whether the last layout was allowed to show the hands.
    bool montre() const { return m_montre; }
    // The steps across and down of the last layout.
    int pasX = 0, pasY = 0;

    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void dispose();
    bool drawing = false;
    bool m_montre = false;
    QVector<TPlaceCarte> m_cartes;
    QVector<TPlaceNom> m_noms;
    QFont m_police;
};

extern QPointer<TVoirLesJeux> VoirLesJeux;

// Shows the viewer (made on first use when start-up did not make it).
void Montre();
void Ferme();

void Installe();

} // namespace UVoirLesJeux
