#pragma once
// Waiting in the tests: the event loop runs until the condition holds. The bound is generous, for
// a machine loaded by other builds and tests, under the sanitizers or valgrind: a passing test
// never waits for it, a failing one gives up after it. No test waits for a fixed time to see
// something happen.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

inline constexpr int AttenteMax = 120000;

// Runs the event loop until the condition holds (true) or the bound is reached (false).
inline bool attendQue(const std::function<bool()> &condition, int ms = AttenteMax)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets the event loop run for a while, to show that something does NOT happen: on a slow machine
// the check can only miss a fault, never report one that is not there.
inline void laisseTourner(int ms)
{
    attendQue([] { return false; }, ms);
}
