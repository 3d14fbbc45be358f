#pragma once
// The windows the platform activated, by title and in order, while the record lives: a test sees
// that a window took the focus before something gave it back, without activating it itself.

#include <QGuiApplication>
#include <QMetaObject>
#include <QStringList>
#include <QWindow>

class Activations {
public:
    Activations()
    {
        m_c = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [this](QWindow *w) {
            if (w)
                titres << w->title();
        });
    }
    ~Activations() { QObject::disconnect(m_c); }
    Activations(const Activations &) = delete;
    Activations &operator=(const Activations &) = delete;
    // `avant` was activated, then `apres` after it.
    bool puis(const QString &avant, const QString &apres) const
    {
        const qsizetype i = titres.indexOf(avant);
        return i >= 0 && titres.lastIndexOf(apres) > i;
    }
    QStringList titres;

private:
    QMetaObject::Connection m_c;
};
