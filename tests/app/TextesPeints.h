/*
 * Lets a test read back the texts a QPainter draws, without comparing pixels. The painter takes
 * its engine from paintEngine(), asks metric() for size and resolution, and hands its text to
 * drawTextItem(), which appends to the public list textes. Shapes and pixmaps are dropped. Nothing
 * here empties the list, so successive paintings add up.
 */
#pragma once

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTextItem>

// A paint device that keeps the texts painted on it, each with its baseline, its extent and its
// font.
class TTextesPeints : public QPaintDevice {
public:
    struct Texte {
        QString texte;
        QPointF point;
        qreal largeur;
        QFont police;
    };
    QList<Texte> textes;
    QPaintEngine *paintEngine() const override { return &m_moteur; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The ratio 1 in Qt's fixed-point form; a 0 here would make devicePixelRatioF() 0 as
            // well.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Moteur : public QPaintEngine {
    public:
        explicit Moteur(TTextesPeints *d) : m_d(d) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &t) override
        {
            // The point is mapped to device coordinates: after translate(10, 5), a text drawn at
            // (0, 0) is kept at (10, 5). The width is kept unscaled.
            m_d->textes.append({t.text(), state->transform().map(p), t.width(), t.font()});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        TTextesPeints *m_d;
    };
    mutable Moteur m_moteur{this};
};
