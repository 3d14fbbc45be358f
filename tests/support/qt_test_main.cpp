// Entry point of the program's test suites: a QApplication on the offscreen platform exists
// before any test runs, and each run gets its own per-user data folder.
#ifndef VELMORIN_TESTS_SANS_MODELE
#include "game/UextensionsCoups.h"
#endif
#ifdef VELMORIN_TESTS_BUREAU
#include "Bureau.h"

#include <cstdlib>
#include <cstring>
#endif

#include "Attente.h"

#include "base/Uboites.h"
#include "base/UmainModele.h"
#include "base/UwebClient.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#else
#include <execinfo.h>
#include <unistd.h>
#endif

namespace {

// Counts the events being delivered on this thread: an exception must never cross Qt's event
// delivery.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *o, QEvent *e) override
    {
        ++profondeur;
        const bool r = QApplication::notify(o, e);
        --profondeur;
        return r;
    }
    static inline thread_local int profondeur = 0;
};

// A failed ASSERT in a helper function stops the test that called it: by itself GoogleTest only
// leaves the helper, and the test goes on with what the helper did not make (an empty list read,
// a null window used) and can bring the whole program down with the tests after it. Inside an
// event handler, or on another thread, the failure stays where it is, as before.
class ArretSurEchec : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult &r) override
    {
        if (r.type() == ::testing::TestPartResult::kFatalFailure && Application::profondeur == 0
            && QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            throw ::testing::AssertionException(r);
    }
};

// A window in a line: its class and title, and for a dialog what its labels say.
std::string decrit(const QWidget *w)
{
    std::string s = std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + '"';
    if (qobject_cast<const QDialog *>(w))
        for (const QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                s += " : " + l->text().simplified().left(300).toStdString();
    return s;
}

// What the program showed when a test failed: its windows on screen, the modal one and the popup,
// the boxes it met, the end of its debug log, and on the desktop what the X server shows.
std::string ceQueMontreLeProgramme()
{
    std::string s;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            s += "\n  " + decrit(w);
    s = "fenêtres montrées :" + (s.empty() ? std::string(" aucune") : s);
    if (const QWidget *w = QApplication::activeModalWidget())
        s += "\nmodale : " + decrit(w);
    if (const QWidget *w = QApplication::activePopupWidget())
        s += "\nmenu ou liste ouverts : " + decrit(w);
    if (!Uboites::historique().empty()) {
        s += "\nboîtes :";
        for (const Uboites::Boite &b : Uboites::historique())
            s += "\n  " + b.titre.toStdString() + " | " + b.texte.simplified().toStdString();
    }
    if (!Umain::appdatapath.isEmpty()) {
        QFile f(Umain::appdatapath + QStringLiteral("debug.txt"));
        if (f.open(QIODevice::ReadOnly)) {
            QList<QByteArray> l = f.readAll().split('\n');
            l = l.mid(std::max<qsizetype>(0, l.size() - 30));
            s += "\nfin du journal :\n" + l.join('\n').toStdString();
        }
    }
#ifdef VELMORIN_TESTS_BUREAU
    s += '\n' + Bureau::Etat();
#endif
    return s;
}

// At a test's first failure, what the program showed: a wait that ran out says what it saw.
class CeQuiEtaitMontre : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { m_dit = false; }
    void OnTestPartResult(const ::testing::TestPartResult &r) override
    {
        if (!r.failed() || m_dit || !qobject_cast<QApplication *>(QCoreApplication::instance())
            || QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        m_dit = true;
        std::fprintf(stderr, "---- ce que montrait le programme ----\n%s\n", ceQueMontreLeProgramme().c_str());
    }
    bool m_dit = false;
};

// No test waits without bound on a modal window: one that stays the active modal window for the
// tests' whole bound (nothing answered it, or a window came over the one the test answers) is
// closed, as by Escape, and the test fails with what it showed and where the test was.
// VELMORIN_ATTENTE_MODALE sets another bound, in ms (the harness's own test).
class GardeModales {
public:
    GardeModales()
    {
        if (const int ms = qEnvironmentVariableIntValue("VELMORIN_ATTENTE_MODALE"); ms > 0)
            m_borne = ms;
        QObject::connect(&m_t, &QTimer::timeout, [this] { regarde(); });
        m_t.start(250);
    }

private:
    void regarde()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w != m_vue) {
            m_vue = w;
            m_depuis.start();
            return;
        }
        if (!w || m_depuis.elapsed() < m_borne)
            return;
        m_vue = nullptr;
        ADD_FAILURE() << "la fenêtre modale " << decrit(w) << " est restée sans réponse " << m_borne / 1000.0
                      << " s : elle est fermée ; le test en était là :";
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_print_stack_trace();
#else
        void *pile[64];
        backtrace_symbols_fd(pile, backtrace(pile, 64), STDERR_FILENO);
#endif
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    }

    QTimer m_t;
    QPointer<QWidget> m_vue;
    QElapsedTimer m_depuis;
    int m_borne = AttenteMax;
};

} // namespace

int main(int argc, char **argv)
{
#ifdef VELMORIN_TESTS_BUREAU
    // The desktop tests run under an X server and a window manager of their own, of the screen
    // size given by --ecran=WxH.
    QSize ecran(1280, 1024);
    for (int i = 1; i < argc; ++i)
        if (!std::strncmp(argv[i], "--ecran=", 8)) {
            const QList<QByteArray> l = QByteArray(argv[i] + 8).split('x');
            if (l.size() == 2)
                ecran = QSize(l[0].toInt(), l[1].toInt());
        }
    if (!Bureau::Demarre(ecran))
        return 1;
    // After the QApplication has gone, so that it leaves its display in order.
    std::atexit(Bureau::Arrete);
    qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir appData;
    if (qEnvironmentVariableIsEmpty("VELMORIN_APPDATA"))
        qputenv("VELMORIN_APPDATA", appData.path().toLocal8Bit());
    // The photo cache too.
    QTemporaryDir cache;
    if (qEnvironmentVariableIsEmpty("VELMORIN_CACHE"))
        qputenv("VELMORIN_CACHE", cache.path().toLocal8Bit());
    // No test reaches the real online engine service: a closed loopback port unless a test sets one.
    if (qEnvironmentVariableIsEmpty("VELMORIN_IAO"))
        qputenv("VELMORIN_IAO", "http://127.0.0.1:1/");
    // Nor the game's web server: every web request goes to a closed port unless a test starts
    // the stand-in server (ServeurWebEssai.h).
    if (qEnvironmentVariableIsEmpty("VELMORIN_WEB"))
        qputenv("VELMORIN_WEB", "https://127.0.0.1:1/");
    // Nor the lobby's chat server: a closed loopback port unless a test starts its own.
    if (qEnvironmentVariableIsEmpty("VELMORIN_IRC"))
        qputenv("VELMORIN_IRC", "127.0.0.1:1");
#ifndef VELMORIN_TESTS_SANS_MODELE
    // A deal that loses or doubles a card stops the run where it happens, in every build.
    Uextensions::VerifieDonneActive = true;
    Uextensions::VerifieDonneFatale = true;
#endif
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CeQuiEtaitMontre);
    // Last, so that the other listeners have seen the failure.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ArretSurEchec);
    const GardeModales garde;
    const int resultat = RUN_ALL_TESTS();
    // The program's own way out, so that what it frees on leaving is freed here too.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    Uweb::TermineReseau();
    return resultat;
}
