#pragma once
// A program a test starts ends with the test program, whatever way that one ends (a failure that
// stops it, a crash, a sanitizer's report, the test runner's time-out): the system kills it then,
// so that no program of a finished test runs on beside the next ones.
//
// It also has a process group of its own. What the system sends the test program's group does not
// reach it: a terminal's hang-up, job control, or the hang-up and continue the kernel sends a group
// whose last link to its shell ends while one of its members is stopped. So a program a test holds
// (SIGSTOP) stays held until the test lets it go, whatever becomes of the shell that started the
// tests.

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// In the started program, between the fork and its start.
inline void PrepareLeProgrammeDuTest(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::setpgid(0, 0);
    // Gone already between the fork and here.
    if (::getppid() != parent)
        ::_exit(1);
}

inline void MeurtAvecLeTest(QProcess &p)
{
    const pid_t parent = ::getpid();
    p.setChildProcessModifier([parent] { PrepareLeProgrammeDuTest(parent); });
}
