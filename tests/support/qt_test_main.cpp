// Entry point of the program's test suites: a QApplication on the offscreen platform exists
// before any test runs, and each run gets its own per-user data folder.
#include "game/UextensionsCoups.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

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
    // A deal that loses or doubles a card stops the run where it happens.
    Uextensions::VerifieDonneFatale = true;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int resultat = RUN_ALL_TESTS();
    // The program's own way out, so that what it frees on leaving is freed here too.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    return resultat;
}
