#include "base/UsansCadre.h"

#include "base/Uplacement.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

namespace UsansCadre {

namespace {

// The caption, at the window's top; the person moves the window by it.
class TTitre : public QLabel {
public:
    explicit TTitre(const QString &texte) : QLabel(texte)
    {
        setObjectName(QStringLiteral("UsansCadre.titre"));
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

// Qt may take the window manager's first word on a window without a frame for its place (the
// corner of the frame it lies in) while the window is where it was put: a list opened from the
// window would open away from it. Once on the screen, the place it was given is said again.
class TRecale : public QObject {
public:
    explicit TRecale(QWidget *w) : QObject(w), m_w(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The native window exists once the widget is being shown, and is shown after it.
        if (o == m_w && e->type() == QEvent::Show && !e->spontaneous()) {
            QWindow *h = m_w->windowHandle();
            if (h && h != m_h) {
                m_h = h;
                h->installEventFilter(this);
            }
        } else if (o == m_h && e->type() == QEvent::Show) {
            m_place = m_w->pos();
            m_recale = true;
        } else if (o == m_h && e->type() == QEvent::Expose && m_recale && m_h->isExposed()) {
            m_recale = false;
            if (m_w->pos() != m_place)
                m_w->move(m_place);
            if (m_h->position() != m_place)
                m_h->setPosition(m_place);
        }
        return QObject::eventFilter(o, e);
    }

private:
    QWidget *m_w;
    QPointer<QWindow> m_h;
    QPoint m_place;        // where it was put as it was shown
    bool m_recale = false; // that place is to be said again once on the screen
};

} // namespace

QWidget *Habille(QWidget *w)
{
    w->setWindowFlags(w->windowFlags() | Qt::FramelessWindowHint);
    auto *dehors = new QVBoxLayout(w);
    dehors->setContentsMargins(0, 0, 0, 0);
    // The window is as large as its content asks.
    dehors->setSizeConstraint(QLayout::SetFixedSize);
    auto *cadre = new QFrame;
    cadre->setObjectName(QStringLiteral("UsansCadre.cadre"));
    cadre->setFrameStyle(QFrame::Panel | QFrame::Raised);
    cadre->setLineWidth(2);
    dehors->addWidget(cadre);
    auto *v = new QVBoxLayout(cadre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *titre = new TTitre(w->windowTitle());
    QObject::connect(w, &QWidget::windowTitleChanged, titre, &QLabel::setText);
    v->addWidget(titre);
    auto *corps = new QWidget;
    corps->setObjectName(QStringLiteral("UsansCadre.corps"));
    v->addWidget(corps);
    new TRecale(w);
    return corps;
}

void ActiveTaille(QWidget *w)
{
    // The border's layout first, then the window's, which a posted request would lay out only at
    // the next event: a window minimised meanwhile would come back for its new size.
    QWidget *cadre =
        w ? w->findChild<QWidget *>(QStringLiteral("UsansCadre.cadre"), Qt::FindDirectChildrenOnly) : nullptr;
    for (QWidget *x : {cadre, w})
        if (x && x->layout()) {
            x->layout()->invalidate();
            x->layout()->activate();
        }
}

TSansCadre::TSansCadre(const QString &titre) : QFrame(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(titre);
    Corps = new QVBoxLayout(Habille(this));
    Uplacement::FixeDemande(this);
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
