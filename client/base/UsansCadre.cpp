#include "base/UsansCadre.h"

#include "base/Uplacement.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace UsansCadre {

namespace {

// The caption, at the window's top; the person moves the window by it.
class TTitre : public QLabel {
public:
    explicit TTitre(const QString &texte) : QLabel(texte)
    {
        QFont gras = font();
        gras.setBold(true);
        setFont(gras);
        setAlignment(Qt::AlignCenter);
        setMargin(4);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Highlight);
        setForegroundRole(QPalette::HighlightedText);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
        QLabel::mousePressEvent(e);
    }
};

} // namespace

TSansCadre::TSansCadre(const QString &titre)
    : QFrame(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
{
    setWindowTitle(titre);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    Corps = new QVBoxLayout(this);
    Corps->addWidget(new TTitre(titre));
    create();
    windowHandle()->installEventFilter(this);
    Uplacement::FixeDemande(this);
}

// Qt may take the window manager's first word on a window without a frame for its place (the
// corner of the frame it lies in) while the window is where it was put: a list opened from the
// window would open away from it. Once on the screen, the place it was given is said again.
bool TSansCadre::eventFilter(QObject *o, QEvent *e)
{
    QWindow *h = windowHandle();
    if (o == h && e->type() == QEvent::Show) {
        place = pos();
        recale = true;
    } else if (o == h && e->type() == QEvent::Expose && recale && h->isExposed()) {
        recale = false;
        if (pos() != place)
            move(place);
        if (h->position() != place)
            h->setPosition(place);
    }
    return QFrame::eventFilter(o, e);
}

void TSansCadre::closeEvent(QCloseEvent *e)
{
    if (!e->spontaneous()) {
        QFrame::closeEvent(e);
        return;
    }
    e->ignore();
    FermeeParLeBureau();
}

} // namespace UsansCadre
