// Sharing independent pieces of work among threads: each index is done by
// exactly one thread, and the caller's thread takes part, so a result never
// depends on how many threads there were.
//
// The helping threads belong to one pool of the program. Calls may nest (a
// piece may share work of its own) and may come from several threads at
// once. A process may fork while other threads share work: the child finds
// the pool whole and starts threads of its own when it shares work. A child
// forked inside a piece (or a watch) of work that other threads were sharing
// at the fork must end with exec or _exit, as a started child process does:
// the pieces those threads held stayed in the parent, so the child cannot
// finish the work. One that returns from the piece into the shared work is
// ended with a message on stderr (abort). Where the calling thread had the
// work to itself at the fork, the child goes on with it.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <thread>

// The CPUs this process may run on: its affinity mask, cut to the CPU quota
// of its control group (cgroup v2 cpu.max or v1 cfs quota) when it has one.
// Never less than 1. Taken once, and again in a forked child.
std::size_t AvailableCpus();

// The threads worth using for `count` pieces of `work` units in all, when
// one thread should get at least `workPerThread` units; never more than `cap`
// or the CPUs this process may use.
inline std::size_t UsefulThreads(std::size_t count, double work, double workPerThread, std::size_t cap) {
  return std::min<std::size_t>({cap, AvailableCpus(), count, static_cast<std::size_t>(work / workPerThread) + 1});
}

// Stops the threads that help with shared work, once the program's work is
// done and before its objects are destroyed, and returns when they have
// ended; work they had been lent is finished first. Shared work asked for
// later is done on the calling thread alone. Call it from a thread outside
// the pool, as the program's main thread does as it ends (from a piece that
// thread does is fine too). On one of the pool's threads, in a piece done by
// a helper, it would wait for threads that wait for it: there it throws
// std::logic_error and stops nothing.
void StopSharingThreads();

namespace parallel_detail {

// One call of ShareWork as the threads that help with it see it.
struct SharedJob {
  SharedJob(void (*run_)(const void*, std::size_t), const void* work_, std::size_t count_)
      : run(run_), work(work_), count(count_) {}

  void (*run)(const void* work, std::size_t k);
  const void* work;
  std::size_t count;
  // Called on the calling thread after each of its own pieces, then each
  // time it wakes to find that other threads have ended more; none when null.
  void (*watch)(const void* watcher) = nullptr;
  const void* watcher = nullptr;
  // The forks seen by the process when the job began (see stayInOneProcess).
  unsigned generation = 0;

  std::atomic<std::size_t> next{0};
  // Pieces ended, raised by `count` at the first failure so that a waiting
  // caller wakes.
  std::atomic<std::size_t> settled{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;  // the first failure, written only by the thread that set `failed`
  std::size_t helping = 0;   // helpers not yet done, under the pool's lock

  // Takes indexes until none is left or a piece has failed. A failure is
  // kept, not thrown: the caller rethrows it once every helper is done.
  void takePart(bool onCaller) noexcept;
  // Keeps the exception being handled, if it is the first, and hands out no
  // further piece.
  void fail() noexcept;
  // After a piece or the watch: returns at once unless the process forked
  // inside it and this is the child. There the caller goes on when no other
  // thread was working on the job at the fork; otherwise the child ends with
  // a message (see the top of this file).
  void stayInOneProcess(bool onCaller) noexcept;
};

// The CPUs a control group's quota of `quota` per `period` grants, rounded
// up; 0 when it grants no limit (no quota, -1, "max", or nonsense).
std::size_t CpusOfQuota(double quota, double period);

// The tightest CPU limit of the control groups that `cgroups` (the text of
// /proc/self/cgroup) names, cgroup v2 and v1, read from the folders under
// `root` (/sys/fs/cgroup) and every folder above them; 0 when none is set.
std::size_t CgroupCpuLimit(std::string_view cgroups, const std::string& root);

// Runs the job on the calling thread and up to `helpers` idle threads of the
// program's pool; returns once every thread is done with it, rethrowing the
// first failure of any of them.
void RunSharedJob(SharedJob& job, std::size_t helpers);

}  // namespace parallel_detail

// Runs work(0) .. work(count - 1) on up to `threads` threads, this one
// included, and returns when all are done. A throw from any piece, on any
// thread, ends the call with that exception (the first, when several throw)
// once every other thread has left the work: after the throw no index is
// handed out, but a piece that another thread took just before it still runs
// to its end.
template <class Work>
void ShareWork(std::size_t count, std::size_t threads, const Work& work) {
  if (threads <= 1 || count <= 1) {
    for (std::size_t k = 0; k < count; ++k) work(k);
    return;
  }
  parallel_detail::SharedJob job{[](const void* w, std::size_t k) { (*static_cast<const Work*>(w))(k); }, &work,
                                 count};
  parallel_detail::RunSharedJob(job, std::min(threads, count) - 1);
}

// As ShareWork; `watch()` is called on the calling thread alone, so that the
// caller can show how far the work has come while it is under way: after
// each piece that thread does, and then, once it has no piece left to take,
// each time it wakes to find that other threads have ended more pieces, until
// all have ended. Pieces that end while the calling thread is in a piece of
// its own are seen at its next call; one call may follow several ends. A
// throw from `watch()` ends the call as a throw from a piece does.
template <class Work, class Watch>
void ShareWatchedWork(std::size_t count, std::size_t threads, const Work& work, const Watch& watch) {
  if (threads <= 1 || count <= 1) {
    for (std::size_t k = 0; k < count; ++k) {
      work(k);
      watch();
    }
    return;
  }
  parallel_detail::SharedJob job{[](const void* w, std::size_t k) { (*static_cast<const Work*>(w))(k); }, &work,
                                 count};
  job.watch = [](const void* w) { (*static_cast<const Watch*>(w))(); };
  job.watcher = &watch;
  parallel_detail::RunSharedJob(job, std::min(threads, count) - 1);
}
