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

#include "base/UwebClient.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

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
    // A deal that loses or doubles a card stops the run where it happens.
    Uextensions::VerifieDonneFatale = true;
#endif
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Last, so that the other listeners have seen the failure.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ArretSurEchec);
    const int resultat = RUN_ALL_TESTS();
    // The program's own way out, so that what it frees on leaving is freed here too.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    Uweb::TermineReseau();
    return resultat;
}
