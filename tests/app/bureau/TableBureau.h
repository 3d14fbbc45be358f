#pragma once
// A network table on the real desktop, reached as a player does it: the table hosted from the
// "Connexion" window of the local network (F11), the windows answered by clicks on their buttons;
// and a modal window looked at from inside its own loop.

#include "BureauEssai.h"

#include "net/Ureseau.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

class TableBureau : public BureauEssai {
protected:
    // xdotool waits long for a pointer move that is not needed: two clicks in a row never land
    // on the same pixel.
    static int decalage()
    {
        static int n = 0;
        return n++ % 2;
    }
    static void clic(const QWidget *w, QPoint dedans = QPoint(-1, -1))
    {
        Bureau::CliqueSur(w, (dedans == QPoint(-1, -1) ? w->rect().center() : dedans) + QPoint(decalage(), 0));
    }

    // A button of a window by its caption, as the player reads it; null when there is none.
    static QAbstractButton *bouton(QWidget *w, const QString &texte)
    {
        if (w)
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                if (b->text() == texte && b->isVisible())
                    return b;
        return nullptr;
    }

    // The window of that caption once the window manager shows it.
    static QWidget *attendFenetre(const QString &titre)
    {
        QWidget *w = nullptr;
        attendQue([&] { return (w = fenetre(titre)) && Bureau::Montree(Bureau::De(w)); });
        return w && Bureau::Montree(Bureau::De(w)) ? w : nullptr;
    }

    // A click on a window's button of that caption, when the window and the button are there.
    static bool clique(QWidget *w, const QString &texte)
    {
        QAbstractButton *b = bouton(w, texte);
        if (!b)
            return false;
        clic(b);
        return true;
    }

    // F11, then "Créer un serveur" and "O K" in the "Connexion" window: the table this program
    // hosts, on a port the system chooses. Null when "Votre table" did not come.
    QWidget *heberge()
    {
        Ureseau::MonPort = QStringLiteral("0");
        Bureau::Touches(QStringLiteral("F11"));
        QWidget *connexion = attendFenetre(QStringLiteral("Connexion"));
        if (!clique(connexion, QStringLiteral("Créer un &serveur")) || !clique(connexion, QStringLiteral("&O K")))
            return nullptr;
        return attendFenetre(QStringLiteral("Votre table"));
    }
};

// Runs a look at each modal window of that caption from inside its own loop, as soon as the window
// manager shows it as the modal one. A window the look left up is closed then, as by its title
// bar, so that a failed look never holds the test in the window's loop.
class DansLaModale {
public:
    DansLaModale(const QString &titre, std::function<void(QWidget *)> regard)
        : DansLaModale([titre](QWidget *w) { return w->windowTitle() == titre; }, std::move(regard))
    {
    }
    DansLaModale(std::function<bool(QWidget *)> laquelle, std::function<void(QWidget *)> regard)
    {
        QObject::connect(&m_t, &QTimer::timeout, [this, laquelle, regard] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || vues.contains(w) || !laquelle(w) || !Bureau::Montree(Bureau::De(w)))
                return;
            vues.append(w);
            vue = true;
            const QPointer<QWidget> p(w);
            regard(w);
            if (p && p->isVisible())
                p->close();
        });
        m_t.start(20);
    }
    bool vue = false;
    QList<QPointer<QWidget>> vues;

private:
    QTimer m_t;
};
