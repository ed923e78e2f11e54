#pragma once

#include <sys/types.h>

// Figures of a running process read from /proc. Both throw std::runtime_error when the
// process is gone.

// The peak resident memory of the process so far (VmHWM), in KiB.
long PeakResidentKib(pid_t pid);

// The CPU time the process has used so far, in ms, by all its threads, also those that have
// ended (its POSIX CPU-time clock). Unlike the time since launch it hardly grows with the load
// on the machine, as time spent waiting for a CPU is not in it.
double CpuMs(pid_t pid);

// How often the threads of the process have gone to sleep of their own accord (waiting for
// an event, a timer or a lock) since they started: the sum of voluntary_ctxt_switches over
// /proc/PID/task/*. A thread that wakes up, works and waits again adds one, so the growth of
// this sum over an idle stretch counts the process's wake-ups. Being preempted by a busy
// neighbour counts as an involuntary switch and is left out, which keeps the count
// independent of the load on the machine (unlike the run count in /proc/PID/schedstat).
long VoluntarySleeps(pid_t pid);
