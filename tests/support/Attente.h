#pragma once
// Waiting in the tests: the event loop runs until the condition holds. The bound is generous, for
// a machine loaded by other builds and tests, under the sanitizers or valgrind: a passing test
// never waits for it, a failing one gives up after it. No test waits for a fixed time to see
// something happen.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <functional>

inline constexpr int AttenteMax = 120000;

// Runs the event loop until the condition holds (true) or the bound is reached (false). The thread
// sleeps until the next event: a wait that spun would take a core from the programs, servers and
// timers it waits for. A short tick wakes it to look again at what no event announces (a file
// another program writes, the X server's state, a value another thread sets).
inline bool attendQue(const std::function<bool()> &condition, int ms = AttenteMax)
{
    QElapsedTimer t;
    t.start();
    QTimer tic;
    tic.start(10);
    QAbstractEventDispatcher *const boucle = QAbstractEventDispatcher::instance();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        if (boucle)
            boucle->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        else
            QThread::msleep(10);
    }
    return true;
}

// Lets the event loop run for a while, to show that something does NOT happen: on a slow machine
// the check can only miss a fault, never report one that is not there.
inline void laisseTourner(int ms)
{
    attendQue([] { return false; }, ms);
}
