/*
 * Test helpers for file code. FileSizeLimit lowers this process's soft file size limit and ignores
 * SIGXFSZ until it is destroyed. FailingRead keeps its choice in one function-static record and
 * installs a read check that counts opens of the chosen path and throws an EInOutError at the
 * chosen open or read. EndsInTime runs an action on its own thread and, when the action outlasts
 * five seconds, keeps opening the given pipes until it returns.
 */
#include "platform/testing/file_checks.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/files.h"

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered; the hard limit goes back into setrlimit as it was read.
  savedLimit_ = limit.rlim_cur;
  // The signal would end the test; ignored, the write fails with EFBIG.
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  // The limit is read again so that only rlim_cur changes back, to the value the constructor
  // saved.
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = savedLimit_;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, savedHandler_);
}

namespace {

struct ChosenFailure {
  std::string path;
  int open = 0;
  int read = 0;
  int opens = 0;
  bool failed = false;
  bool set = false;
};

ChosenFailure& chosenFailure() {
  static ChosenFailure failure;
  return failure;
}

// A call with read 0 marks an open and is counted. Example: open 2, read 1 passes the first open
// (opens 1), then the second (opens 2, read 0 is not 1), and throws at the first read of that
// second open.
void failChosenRead(const std::string& nativePath, int read) {
  ChosenFailure& chosen = chosenFailure();
  if (nativePath != chosen.path) return;
  if (read == 0) ++chosen.opens;
  if (chosen.open == 0 || chosen.opens != chosen.open || read != chosen.read) return;
  chosen.failed = true;
  throw EInOutError(InOutErrorText(EIO, nativePath));
}

}  // namespace

FailingRead::FailingRead(const std::string& path, int open, int read) {
  ChosenFailure& chosen = chosenFailure();
  // The record is a single static, so a second FailingRead would overwrite the first one's choice.
  if (chosen.set) throw std::logic_error("one FailingRead at a time");
  // The path is stored in native form because the check compares it with the native path it
  // receives.
  chosen = ChosenFailure{NativePath(path), open, read, 0, false, true};
  SetFileReadCheck(failChosenRead);
}

FailingRead::~FailingRead() {
  SetFileReadCheck(nullptr);
  // Clearing the record resets `set`, so the next FailingRead may be made.
  chosenFailure() = ChosenFailure{};
}

int FailingRead::opens() const { return chosenFailure().opens; }

bool FailingRead::failed() const { return chosenFailure().failed; }

std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  // Errors are ignored: a missing folder gives an empty list.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void makePipe(const std::string& path) {
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("cannot make the pipe " + path);
}

bool EndsInTime(const std::vector<std::string>& pipes, const std::function<void()>& action) {
  using namespace std::chrono_literals;
  std::future<void> done = std::async(std::launch::async, action);
  if (done.wait_for(5s) == std::future_status::ready) {
    done.get();
    return true;
  }
  // A writer freed this way finds no reader left: its write fails instead
  // of ending the test.
  std::signal(SIGPIPE, SIG_IGN);
  while (done.wait_for(50ms) != std::future_status::ready)
    for (const std::string& pipe : pipes) {
      // Read and write at once: frees a blocked open of either kind, and
      // the close gives a blocked read its end of file.
      const int descriptor = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
      if (descriptor < 0) continue;
      char drain[4096];
      while (read(descriptor, drain, sizeof drain) > 0) {
      }
      close(descriptor);
    }
  // get() rethrows whatever the action threw, after the pipes have freed it.
  done.get();
  return false;
}
