#pragma once
// The file window (QFileDialog) answered as a player answers it: the path typed in its name field,
// then Return. One way for every test, on the offscreen platform (keys handed to the program as
// the window system hands them) and on the real desktop (keys through the X server): the caller
// gives the hands.
//
//   ReponseFichiers choix(chemin, MainsHorsEcran());   // each file window that comes, answered
//   bouton->click();                                   // opens it, in its own loop
//   EXPECT_EQ(choix.vues, 1);

#include "Attente.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// How the player's keys reach the program.
struct MainsFichiers {
    // The window has the keyboard.
    std::function<bool(QWidget *)> aLeClavier;
    // Text typed where the keyboard is; keys by their xdotool names ("ctrl+a", "Return", "Escape").
    std::function<void(const QString &)> tape;
    std::function<void(const QString &)> touches;
    // What the screen shows, for a failure.
    std::function<std::string()> ecran;
};

// The keys handed to the window that has the keyboard, as the window system hands them: a list of
// completions popped up over the field gets them first, as it would.
inline MainsFichiers MainsHorsEcran()
{
    const auto touche = [](Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        if (QWindow *f = QGuiApplication::focusWindow())
            QTest::keyClick(f, k, mod);
    };
    MainsFichiers m;
    m.aLeClavier = [](QWidget *w) {
        return QApplication::activeWindow() == w && QApplication::focusWidget()
               && QApplication::focusWidget()->window() == w && QGuiApplication::focusWindow();
    };
    m.tape = [](const QString &texte) {
        for (const QChar c : texte)
            if (QWindow *f = QGuiApplication::focusWindow()) {
                const Qt::Key k = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key(0);
                QTest::sendKeyEvent(QTest::Press, f, k, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, f, k, QString(c), Qt::NoModifier);
            }
    };
    m.touches = [touche](const QString &t) {
        if (t == QLatin1String("Return"))
            touche(Qt::Key_Return);
        else if (t == QLatin1String("Escape"))
            touche(Qt::Key_Escape);
        else if (t == QLatin1String("ctrl+a"))
            touche(Qt::Key_A, Qt::ControlModifier);
        else
            ADD_FAILURE() << "touche inconnue : " << t.toStdString();
    };
    m.ecran = [] {
        std::string s = "fenêtres :";
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                s += std::string(" ") + w->metaObject()->className() + " \"" + w->windowTitle().toStdString() + '"';
        const QWidget *a = QApplication::activeWindow();
        const QWidget *f = QApplication::focusWidget();
        s += std::string("\nactive : ") + (a ? '"' + a->windowTitle().toStdString() + '"' : "aucune") + " ; clavier : "
             + (f ? std::string(f->metaObject()->className()) + " \"" + f->objectName().toStdString() + '"' : "aucun");
        return s;
    };
    return m;
}

namespace FichiersEssai {

// A window in a line: its title and what its labels say.
inline QString decrit(const QWidget *w)
{
    QString s = QLatin1Char('"') + w->windowTitle() + QLatin1Char('"');
    for (const QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisible() && !l->text().isEmpty())
            s += QStringLiteral(" : ") + l->text().simplified();
    return s;
}

inline void ferme(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w))
        d->reject();
    else
        w->close();
}

} // namespace FichiersEssai

// Answers a file window as a player does: the path typed, then Return. A Return that lands on the
// list of completions the window pops up meanwhile only closes that list. A box the window raises
// over itself (a name it did not find) is read and closed from inside its own loop, and the path
// typed again over the field. Still there after `ms`, the window is closed and the test fails with
// what the window showed and what the screen shows.
inline void RepondFichiers(QWidget *w, const QString &chemin, const MainsFichiers &mains, int ms = 30000)
{
    const QPointer<QWidget> p(w);
    QStringList boites;
    QTimer garde;
    QObject::connect(&garde, &QTimer::timeout, [&] {
        QWidget *b = QApplication::activeModalWidget();
        if (!p || !p->isVisible() || !b || b == p)
            return;
        for (QWidget *parent = b->parentWidget(); parent; parent = parent->parentWidget())
            if (parent == p) {
                boites << FichiersEssai::decrit(b);
                FichiersEssai::ferme(b);
                return;
            }
    });
    garde.start(20);
    const auto champ = [&]() -> QString {
        const QLineEdit *l = p ? p->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        return l ? l->text() : QStringLiteral("(pas de champ)");
    };
    const auto ouverte = [&] { return p && p->isVisible(); };

    if (!attendQue([&] { return !ouverte() || mains.aLeClavier(p); }, ms)) {
        ADD_FAILURE() << "la fenêtre des fichiers " << FichiersEssai::decrit(p).toStdString()
                      << " n'a pas le clavier après " << ms << " ms\n"
                      << mains.ecran();
        FichiersEssai::ferme(p);
        return;
    }
    mains.tape(chemin);
    qsizetype lues = 0;
    attendQue([&] {
        if (!ouverte())
            return true;
        if (boites.size() > lues) {
            lues = boites.size();
            mains.touches(QStringLiteral("ctrl+a"));
            mains.tape(chemin);
        }
        if (QApplication::activePopupWidget()) {
            mains.touches(QStringLiteral("Escape"));
            attendQue([] { return !QApplication::activePopupWidget(); }, 3000);
        } else {
            mains.touches(QStringLiteral("Return"));
            attendQue([&] { return !ouverte() || QApplication::activePopupWidget() || boites.size() > lues; }, 3000);
        }
        return !ouverte();
    }, ms);
    garde.stop();
    if (ouverte()) {
        ADD_FAILURE() << "la fenêtre des fichiers est encore ouverte après " << ms << " ms ; son champ lit \""
                      << champ().toStdString() << "\" au lieu de \"" << chemin.toStdString() << '"'
                      << (boites.isEmpty() ? std::string()
                                           : "\nelle a montré : " + boites.join(QStringLiteral(" ; ")).toStdString())
                      << '\n'
                      << mains.ecran();
        FichiersEssai::ferme(p);
    }
}

// Answers each file window that comes up as the active modal window, from inside its own loop,
// with that path; counts them.
class ReponseFichiers {
public:
    ReponseFichiers(const QString &chemin, MainsFichiers mains)
    {
        QObject::connect(&m_t, &QTimer::timeout, [this, chemin, mains] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || m_vues.contains(d))
                return;
            m_vues.append(d);
            ++vues;
            RepondFichiers(d, chemin, mains);
        });
        m_t.start(10);
    }
    int vues = 0;

private:
    QTimer m_t;
    QList<QPointer<QWidget>> m_vues;
};
