// Entry point of the program's test suites: a QApplication on the offscreen platform exists
// before any test runs, and each run gets its own per-user data folder.
#ifndef VELMORIN_TESTS_SANS_MODELE
#include "game/UextensionsCoups.h"
#endif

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
    return resultat;
}
