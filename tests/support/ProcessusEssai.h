#pragma once
// A program a test starts ends with the test program, whatever way that one ends (a failure that
// stops it, a crash, a sanitizer's report, the test runner's time-out): the system kills it then,
// so that no program of a finished test runs on beside the next ones.

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

inline void MeurtAvecLeTest(QProcess &p)
{
    const pid_t parent = ::getpid();
    p.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Gone already between the fork and here.
        if (::getppid() != parent)
            ::_exit(1);
    });
}
