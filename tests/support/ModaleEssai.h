#pragma once
// Answers a modal window as the player does, from inside its modal loop: whenever a window of the
// given title is the active modal one, an optional look at it runs (a key pressed in it, a check),
// then its button of the given text is clicked. Counts the windows answered.

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class ReponseModale {
public:
    ReponseModale(const QString &titre, const QString &bouton, std::function<void(QWidget *)> avant = {})
    {
        QObject::connect(&m_t, &QTimer::timeout, [this, titre, bouton, avant] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->windowTitle() != titre)
                return;
            if (avant)
                avant(w);
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                if (b->text() == bouton) {
                    ++vues;
                    b->click();
                    return;
                }
        });
        m_t.start(10);
    }
    int vues = 0;

private:
    QTimer m_t;
};
