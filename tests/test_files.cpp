// Files, folders and paths: line reading, whole-file writing, walks.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/testing/file_checks.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture for the file tests: each test gets its own new temporary folder, and the helpers below
// write, read and catch errors inside it, so tests never share files.
class FilesTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the trailing X's of the buffer itself and creates the folder. After a fatal
  // failure here gtest skips the test body, so no test runs with an empty folder_.
  void SetUp() override {
    char pattern[] = "/tmp/orvanix-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // Tests chmod folders to 0555 and files to 0. Resetting the folder's permissions first lets
    // remove_all reach and delete the rest.
    std::filesystem::permissions(folder_, std::filesystem::perms::all);
    std::filesystem::remove_all(folder_);
  }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }

  // Parent folders are created, so names such as "sub/z.log" work. The stream is binary, so CR and
  // LF bytes land exactly as given. The temporary ofstream is closed at the end of the statement,
  // so the bytes are on disk before the path is returned.
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::string full = path(name);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
  }

  // Reads the file byte for byte, with no newline handling; a missing file gives an empty string.
  static std::string bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Relies on eof() turning true right after the last line is read; an empty file therefore gives
  // no lines at all.
  static Lines readAll(const std::string& file) {
    TextFileLines reader(file);
    Lines lines;
    while (!reader.eof()) lines.push_back(reader.readLine());
    return lines;
  }

  // Only constructing the reader is tested, because opening is what raises. Returns the message of
  // an EInOutError, or "no error" when the open succeeds.
  static std::string inOutMessage(const std::string& file) {
    try {
      TextFileLines reader(file);
    } catch (const EInOutError& error) {
      EXPECT_STREQ(error.ClassName(), "EInOutError");
      return error.what();
    }
    return "no error";
  }

  // Same as inOutMessage, for a one-line write; any exception other than EInOutError propagates to
  // the test.
  static std::string writeMessage(const std::string& file) {
    try {
      WriteLinesCRLF(file, {"new"});
    } catch (const EInOutError& error) {
      return error.what();
    }
    return "no error";
  }

  // Runs `write` as someone who may write the file `file` but may not add
  // files to `folder`. Root adds files anywhere, so as root a child process
  // runs it as user nobody, who is given the file. False when it raised.
  bool writeAsGuestOfFolder(const std::string& folder, const std::string& file,
                            const std::function<void()>& write) const {
    // Without root, mode 0555 lets the user enter and read the folder but not create entries in
    // it. The mode is restored to 0755 on both outcomes, since the EInOutError is caught before
    // the restore.
    if (geteuid() != 0) {
      chmod(folder.c_str(), 0555);
      bool written = true;
      try {
        write();
      } catch (const EInOutError&) {
        written = false;
      }
      chmod(folder.c_str(), 0755);
      return written;
    }
    constexpr uid_t nobody = 65534;
    // Nobody may reach the folder, not add to it.
    chmod(folder_.c_str(), 0755);
    chmod(folder.c_str(), 0755);
    // The child writes as nobody, so the file must be nobody's. The folder stays owned by root
    // with mode 0755, so nobody can write the file but cannot add entries beside it.
    EXPECT_EQ(chown(file.c_str(), nobody, nobody), 0);
    // The group is dropped before the user, because after setuid the child could no longer change
    // its group. Exit codes: 0 wrote, 1 EInOutError, 2 any other exception, 3 could not drop root.
    // _exit leaves without running the parent's exit handlers or gtest teardown in the child.
    const pid_t child = fork();
    if (child == 0) {
      int code = 0;
      if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(3);
      try {
        write();
      } catch (const EInOutError&) {
        code = 1;
      } catch (...) {
        code = 2;
      }
      _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Codes 2 and 3, or a death by signal, mean the write itself never ran properly, which is a
    // test failure and not a "false" result. Only code 0 counts as written.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "the child did not run its write";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // The path with every '/' written as '\', as the program joins paths.
  static std::string backslashed(std::string p) {
    std::replace(p.begin(), p.end(), '/', '\\');
    return p;
  }

  // Absolute path of the temporary folder, without a trailing '/'; path() adds the separator.
  std::string folder_;
};

TEST_F(FilesTest, CrLfAndLfFilesGiveTheSameLines) {
  struct Case {
    std::string name;
    std::string bytes;
    Lines lines;
  };
  // A run of CRs just before an LF, or at the end of the file, is dropped; a CR followed by other
  // bytes stays in the line. A final break adds no empty line, so "\n" is one empty line and "" is
  // none.
  const std::vector<Case> cases = {
      {"crlf", "a 1\r\n\r\nb 2\r\n", {"a 1", "", "b 2"}},
      {"lf", "a 1\n\nb 2\n", {"a 1", "", "b 2"}},
      {"no final break", "a 1\r\n\r\nb 2", {"a 1", "", "b 2"}},
      {"mixed", "a 1\n\r\nb 2\r\n", {"a 1", "", "b 2"}},
      {"doubled CR", "a 1\r\r\n\r\nb 2\r", {"a 1", "", "b 2"}},
      {"CR inside a line", "a\r1\n", {"a\r1"}},
      {"empty", "", {}},
      {"one break", "\n", {""}},
  };
  // Every case reuses lines.txt; write replaces it, and both readers must agree.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = write("lines.txt", c.bytes);
    EXPECT_EQ(readAll(file), c.lines);
    EXPECT_EQ(ReadLines(file), c.lines);
  }
}

// After the last line, every further read gives an empty result: the bool overload returns false
// and clears its argument, overwriting "stale".
TEST_F(FilesTest, ReadingPastTheEndGivesEmptyLines) {
  TextFileLines reader(write("short.txt", "only\r\n"));
  EXPECT_FALSE(reader.eof());
  EXPECT_EQ(reader.readLine(), "only");
  EXPECT_TRUE(reader.eof());
  EXPECT_EQ(reader.readLine(), "");
  EXPECT_EQ(reader.readLine(), "");
  std::string line = "stale";
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(reader.readLineView().empty());
  EXPECT_TRUE(reader.eof());
}

// Bytes 0..9 form the first line, and the LF at index 10 ends it. Line two runs from index 11
// through 255, keeping the CR at index 13 because an '\x0e' follows it. The three NULs join line
// two, and "\r\n" ends it, giving lines[1] of 245 + 3 bytes.
TEST_F(FilesTest, BinaryBytesAreJustBytes) {
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  binary += std::string(3, '\0') + "\r\n" + "tail";
  const Lines lines = ReadLines(write("binary.bin", binary));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], binary.substr(0, 10));  // up to the LF at code 10
  EXPECT_EQ(lines[1], binary.substr(11, 256 - 11) + std::string(3, '\0'));
  EXPECT_EQ(lines[2], "tail");
}

TEST_F(FilesTest, LinesCrossingTheBufferBoundaryStayWhole) {
  // One CR LF split across the first buffer boundary, a line longer than two
  // buffers, then many short lines.
  const size_t size = TextFileLines::BufferSize;
  // The first line has size-1 characters, so its CR is the last byte of the first buffer and its
  // LF the first byte of the second. The second line of 2*size+17 bytes spans more than two
  // buffers.
  Lines expected = {std::string(size - 1, 'a'), std::string(2 * size + 17, 'b')};
  for (int i = 0; i < 100000; ++i) expected.push_back("line " + std::to_string(i));
  std::string content;
  for (const std::string& line : expected) content += line + "\r\n";
  // Guards the layout above: if BufferSize changed how the content splits, the split case would no
  // longer be tested.
  ASSERT_EQ(content[size - 1], '\r');
  ASSERT_EQ(content[size], '\n');
  EXPECT_EQ(readAll(write("large.txt", content)), expected);
}

// Each failure names its cause and the file; a pipe, a device or a socket
// is refused at once, without waiting for the pipe's other end.
TEST_F(FilesTest, OpenFailuresNameTheirCauseAndTheFile) {
  // Named pipe with no writer; the check further down shows makePipe leaves a FIFO at the path.
  makePipe(path("x.log"));
  const std::string socketPath = path("s.log");
  // Binding a UNIX socket leaves a socket entry at socketPath. The zeroed address and the copy
  // limit of size-1 keep sun_path NUL-terminated.
  const int socketDescriptor = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(socketDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Messages read "cause (path)". A missing file and a missing parent folder have different
  // causes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {path("missing.txt"), "File not found (" + path("missing.txt") + ")"},
      {path("no-folder/missing.txt"), "Path not found (" + path("no-folder/missing.txt") + ")"},
      // A folder is no text file, and the message says so.
      {folder_, "Is a folder (" + folder_ + ")"},
      {path("x.log"), "Not a regular file (" + path("x.log") + ")"},
      {socketPath, "Not a regular file (" + socketPath + ")"},
      {"/dev/zero", "Not a regular file (/dev/zero)"},
  };
  for (const auto& [file, message] : cases) {
    SCOPED_TRACE(file);
    // ReadFileHead must refuse every case too, not only the line reader.
    ASSERT_TRUE(EndsInTime({path("x.log")}, [&] {
      EXPECT_EQ(inOutMessage(file), message);
      EXPECT_THROW(ReadFileHead(file, 100), EInOutError);
    }));
  }
  close(socketDescriptor);
}

TEST_F(FilesTest, UnreadableFileIsAccessDenied) {
  // Only here is the expected message the bare cause, with no path in parentheses.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file; the folder case covers the text";
  const std::string file = write("locked.txt", "x\r\n");
  // Mode 0 removes every permission, so opening fails with a permission error rather than
  // not-found.
  chmod(file.c_str(), 0);
  EXPECT_EQ(inOutMessage(file), "Access denied");
}

// Every line, the last included, ends in CR LF. Each call rewrites the whole file, and an empty
// list leaves an empty file.
TEST_F(FilesTest, WritesEveryLineWithCrLfInOneGo) {
  const std::string file = path("out.txt");
  WriteLinesCRLF(file, {"first", "", "third 1.5"});
  EXPECT_EQ(bytes(file), "first\r\n\r\nthird 1.5\r\n");
  WriteLinesCRLF(file, {"x"});
  EXPECT_EQ(bytes(file), "x\r\n") << "an existing file is replaced, not appended to";
  WriteLinesCRLF(file, {});
  EXPECT_EQ(bytes(file), "");
}

TEST_F(FilesTest, FailedWriteRaisesInOutError) {
  try {
    WriteLinesCRLF(path("no-folder/out.txt"), {"x"});
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.what(), "Path not found (" + path("no-folder/out.txt") + ")");
  }
  EXPECT_EQ(writeMessage(folder_), "Is a folder (" + folder_ + ")");
}

TEST_F(FilesTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = "Orvanix bil-file\r\n245.3\t-12.345678\r\n";
  const std::string file = write("mol.cd.bil", old);
  // 2000 lines of 14 characters plus CR LF make 32000 bytes, far over the 1000-byte limit held by
  // diskFull while its scope lasts.
  const Lines long_(2000, "300.0\t1.000000");
  std::string message;
  {
    const FileSizeLimit diskFull(1000);
    try {
      WriteLinesCRLF(file, long_);
    } catch (const EInOutError& error) {
      message = error.what();
    }
  }
  EXPECT_EQ(message, "File too large (" + file + ")");
  EXPECT_EQ(bytes(file), old) << "the old file keeps every byte";
  // Only the target's name remains, so the failed write removed its temporary file. After the
  // later successful write there is still one name, so the temporary file was renamed over the
  // target.
  EXPECT_EQ(folderNames(folder_), Lines{"mol.cd.bil"});
  WriteLinesCRLF(file, long_);
  EXPECT_EQ(readAll(file).size(), long_.size()) << "without the limit the same write succeeds";
  EXPECT_EQ(folderNames(folder_), Lines{"mol.cd.bil"});
}

TEST_F(FilesTest, AReadOnlyFileKeepsItsContent) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes every file; the full-disk case covers the rest";
  const std::string file = write("mol.cd.bil", "old\r\n");
  // The folder stays writable, so a rename over the file would succeed; the expected "Access
  // denied" shows the file's own mode is respected.
  chmod(file.c_str(), 0444);
  EXPECT_EQ(writeMessage(file), "Access denied (" + file + ")") << "a read-only file is not replaced";
  EXPECT_EQ(bytes(file), "old\r\n");
  EXPECT_EQ(folderNames(folder_), Lines{"mol.cd.bil"});
}

// Where no temporary file can be made, a file that may be written is written
// in place, as the user could do by hand; a new file cannot be made there.
TEST_F(FilesTest, AFolderThatTakesNoNewFilesHasItsFilesWrittenInPlace) {
  const std::string file = write("locked/mol.cd.bil", "old content\r\n");
  const std::string folder = path("locked");
  // An existing file the user may write is rewritten in place, and no stray entry is left. A new
  // file in the same folder cannot be created, so the second call reports failure.
  EXPECT_TRUE(writeAsGuestOfFolder(folder, file, [&] { WriteLinesCRLF(file, {"new"}); }));
  EXPECT_EQ(bytes(file), "new\r\n");
  EXPECT_EQ(folderNames(folder), Lines{"mol.cd.bil"});
  EXPECT_FALSE(writeAsGuestOfFolder(folder, file, [&] { WriteLinesCRLF(folder + "/new.cd.bil", {"x"}); }));
  EXPECT_EQ(folderNames(folder), Lines{"mol.cd.bil"});
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissionsAndLinksKeepTheirTarget) {
  const std::string file = write("data/mol.cd.bil", "old\r\n");
  // Mode 0640 must survive the replacement; a temporary file made with default permissions would
  // change it.
  chmod(file.c_str(), 0640);
  WriteLinesCRLF(file, {"new"});
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  const std::string link = path("link.cd.bil");
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  // The write goes to the link's target and the link itself stays. The data folder holds only the
  // one file afterwards.
  WriteLinesCRLF(link, {"through the link"});
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link is not replaced by a file";
  EXPECT_EQ(bytes(file), "through the link\r\n");
  EXPECT_EQ(folderNames(path("data")), Lines{"mol.cd.bil"});
}

// A link to a missing file makes that file, as a plain write through the
// link would; the link stays. A ring of links is refused.
TEST_F(FilesTest, ALinkToAMissingFileMakesThatFile) {
  std::filesystem::create_directories(path("data"));
  // The relative target is resolved from the link's own folder, folder_, so "data/new.cd.bil"
  // lands in folder_/data.
  const std::vector<std::pair<std::string, std::string>> links = {
      {path("relative.cd.bil"), "data/new.cd.bil"},
      {path("absolute.cd.bil"), path("data/other.cd.bil")},
  };
  for (const auto& [link, target] : links) {
    SCOPED_TRACE(link);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    WriteLinesCRLF(link, {"through the link"});
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link is not replaced by a file";
    EXPECT_EQ(bytes(link), "through the link\r\n");
  }
  EXPECT_EQ(folderNames(path("data")), (Lines{"new.cd.bil", "other.cd.bil"}));

  // Two links pointing at each other; the write fails with the system's text for a link loop, and
  // ring-a remains a link.
  ASSERT_EQ(symlink("ring-b", path("ring-a").c_str()), 0);
  ASSERT_EQ(symlink("ring-a", path("ring-b").c_str()), 0);
  EXPECT_EQ(writeMessage(path("ring-a")), "Too many levels of symbolic links (" + path("ring-a") + ")");
  EXPECT_TRUE(std::filesystem::is_symlink(path("ring-a")));
}

// Only regular files are written: a pipe without a reader, a device, a
// folder or a link to one of them are refused untouched, and never block.
TEST_F(FilesTest, NothingButARegularFileIsWritten) {
  makePipe(path("x.cd.bil"));
  ASSERT_EQ(symlink(path("x.cd.bil").c_str(), path("to-pipe.cd.bil").c_str()), 0);
  // Opening a pipe with no reader for writing could block, and writing to /dev/full fails; each
  // must be refused before any write.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {path("x.cd.bil"), "Not a regular file (" + path("x.cd.bil") + ")"},
      {path("to-pipe.cd.bil"), "Not a regular file (" + path("to-pipe.cd.bil") + ")"},
      {"/dev/null", "Not a regular file (/dev/null)"},
      {"/dev/full", "Not a regular file (/dev/full)"},
      {folder_, "Is a folder (" + folder_ + ")"},
  };
  for (const auto& [file, message] : cases) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(EndsInTime({path("x.cd.bil")}, [&] { EXPECT_EQ(writeMessage(file), message); }));
  }
  struct stat status {};
  // Neither the device nor the pipe was replaced; lstat checks the pipe entry itself, not whatever
  // it would lead to.
  ASSERT_EQ(stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  ASSERT_EQ(lstat(path("x.cd.bil").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  // Only the two entries made here remain, so no temporary file was left behind.
  EXPECT_EQ(folderNames(folder_), (Lines{"to-pipe.cd.bil", "x.cd.bil"}));
}

// The new content is never readable by more people than the old: watched
// while it is written, the temporary file has no permission the target
// lacks, whatever the umask.
TEST_F(FilesTest, TheTemporaryFileNeverHasMorePermissionsThanTheTarget) {
  const std::string file = write("secret.cd.bil", "old\r\n");
  chmod(file.c_str(), 0600);
  // With umask 0, only the mode the write code picks limits the temporary file's permissions.
  const mode_t savedMask = umask(0);
  // 64 MiB keeps each write running long enough for the watcher to see the temporary file.
  const std::string content(64 << 20, 'x');
  std::atomic<bool> writing{true};
  std::atomic<unsigned> seen{0};
  std::atomic<unsigned> wider{0};
  std::thread watcher([&] {
    while (writing) {
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
        if (entry.path().filename() == "secret.cd.bil") continue;
        struct stat status {};
        // A stat failure means the entry disappeared between listing and stat, so it is skipped.
        if (stat(entry.path().c_str(), &status) != 0) continue;
        ++seen;
        // 0777 & ~0600 is 0177: any group or other bit, or owner execute, counts as wider than the
        // 0600 target.
        if ((status.st_mode & 0777 & ~0600u) != 0) ++wider;
      }
    }
  });
  // Up to 20 rounds, stopping as soon as the watcher has seen a temporary file at least once.
  for (int round = 0; round < 20 && seen == 0; ++round) WriteFileSafely(file, content);
  writing = false;
  watcher.join();
  umask(savedMask);
  EXPECT_GT(seen, 0u) << "the temporary file was never seen";
  EXPECT_EQ(wider, 0u);
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(FilesTest, BackslashesAreFolderSeparators) {
  write("sub/data.log", "one\r\ntwo\r\n");
  // The whole absolute path uses backslashes, so every call below must treat '\' as a folder
  // separator.
  const std::string folder = backslashed(folder_);
  EXPECT_TRUE(FileExists(folder + "\\sub\\data.log"));
  EXPECT_TRUE(FileExists(folder + "\\sub\\\\data.log")) << "two backslashes read as one";
  EXPECT_TRUE(DirectoryExists(folder + "\\sub\\"));
  EXPECT_EQ(ReadLines(folder + "\\sub\\data.log"), (Lines{"one", "two"}));
  WriteLinesCRLF(folder + "\\sub\\written.txt", {"w"});
  EXPECT_EQ(bytes(path("sub/written.txt")), "w\r\n");
  EXPECT_TRUE(ForceDirectories(folder + "\\deep\\er"));
  EXPECT_TRUE(DirectoryExists(path("deep/er")));
  // Results come back with '/' separators, whatever separator the query used.
  EXPECT_EQ(FindFiles(folder + "\\", "*.log", true), (Lines{folder_ + "/sub/data.log"}));
  EXPECT_EQ(NativePath("C:\\a\\b.log"), "C:/a/b.log");
}

TEST_F(FilesTest, ExistenceTestsTellFilesFromFolders) {
  write("file.txt", "");
  EXPECT_TRUE(FileExists(path("file.txt")));
  // A folder is not a file, and the empty path is neither a file nor a folder.
  EXPECT_FALSE(FileExists(folder_));
  EXPECT_FALSE(FileExists(path("none.txt")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(folder_));
  EXPECT_FALSE(DirectoryExists(path("file.txt")));
  EXPECT_FALSE(DirectoryExists(""));
}

TEST_F(FilesTest, CreatesFolders) {
  EXPECT_FALSE(CreateDir(path("a/b"))) << "CreateDir makes one level only";
  EXPECT_TRUE(CreateDir(path("a")));
  EXPECT_FALSE(CreateDir(path("a"))) << "an existing folder is not created again";
  EXPECT_TRUE(ForceDirectories(path("x/y/z/")));
  EXPECT_TRUE(DirectoryExists(path("x/y/z")));
  EXPECT_TRUE(ForceDirectories(path("x/y"))) << "an existing folder counts as success";
  write("plain", "");
  // Fails when a component of the path is a plain file.
  EXPECT_FALSE(ForceDirectories(path("plain/sub")));
}

TEST_F(FilesTest, CurrentFolderGetAndSet) {
  const std::string before = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(folder_));
  // Compared through canonical, so a /tmp reached by a link still matches.
  EXPECT_EQ(std::filesystem::canonical(GetCurrentDir()), std::filesystem::canonical(folder_));
  EXPECT_NE(GetCurrentDir().back(), '/');
  EXPECT_FALSE(SetCurrentDir(path("missing")));
  // The test restores the old current folder, so later tests do not run inside a folder TearDown
  // deletes.
  ASSERT_TRUE(SetCurrentDir(before));
}

TEST_F(FilesTest, WalksWithMasksAndSubfolders) {
  for (const char* name : {"b.log", "a.out", "c.txt", "D.LOG", "e.log.bak", "sub/z.log", "sub/deeper/y.out",
                           "sub/x.dat", "other/w.log"})
    write(name, "x");
  const std::string f = folder_ + "/";
  // Masks ignore case, and "e.log.bak" matches no mask. Results are sorted byte-wise, so "D.LOG"
  // comes before "a.out".
  EXPECT_EQ(FindFiles(folder_, "*.log;*.out", false), (Lines{f + "D.LOG", f + "a.out", f + "b.log"}));
  // A space after ';' is ignored. A folder's own files come before its subfolders, so sub/z.log
  // precedes sub/deeper/y.out; a missing folder gives an empty list.
  EXPECT_EQ(FindFiles(folder_ + "/", "*.log; *.out", true),
            (Lines{f + "D.LOG", f + "a.out", f + "b.log", f + "other/w.log", f + "sub/z.log",
                   f + "sub/deeper/y.out"}));
  EXPECT_EQ(FindFiles(folder_, "*.dat", false), Lines{});
  EXPECT_EQ(FindFiles(path("missing"), "*.*", true), Lines{});
  EXPECT_EQ(ListFileNames(folder_, "*.*"), (Lines{"D.LOG", "a.out", "b.log", "c.txt", "e.log.bak"}));
  EXPECT_EQ(ListFileNames(path("sub"), "*.dat"), Lines{"x.dat"});
  EXPECT_EQ(ListFolderNames(folder_), (Lines{"other", "sub"}));
}

// A walk lists regular files and links to them; a pipe, a socket or a link
// to nothing is listed apart, so nobody opens it.
TEST_F(FilesTest, WalksListOnlyRegularFilesAsFiles) {
  write("a.log", "x");
  write("sub/b.log", "x");
  makePipe(path("x.log"));
  makePipe(path("sub/y.log"));
  ASSERT_EQ(symlink("a.log", path("to-a.log").c_str()), 0);
  ASSERT_EQ(symlink("missing", path("dangling.log").c_str()), 0);
  // A link to a regular file counts as a file; a dangling link and a pipe go to
  // ListOtherEntryNames instead. The recursive walk skips the pipe in sub as well.
  EXPECT_EQ(ListFileNames(folder_, "*.log"), (Lines{"a.log", "to-a.log"}));
  EXPECT_EQ(ListOtherEntryNames(folder_, "*.log"), (Lines{"dangling.log", "x.log"}));
  EXPECT_EQ(ListOtherEntryNames(folder_, "*.out"), Lines{});
  EXPECT_EQ(FindFiles(folder_, "*.log", true),
            (Lines{path("a.log"), path("to-a.log"), path("sub/b.log")}));
}

TEST_F(FilesTest, WalkSurvivesALinkBackToAFolderAbove) {
  write("sub/a.log", "x");
  // sub/loop points back at the top folder; the walk must end and list a.log only once.
  std::filesystem::create_directory_symlink(folder_, path("sub/loop"));
  const Lines found = FindFiles(folder_, "*.log", true);
  EXPECT_EQ(found, Lines{folder_ + "/sub/a.log"});
}

TEST(MatchesMask, Wildcards) {
  // '?' is exactly one character and matching ignores case. An empty or blank mask list matches
  // nothing, "*.*" matches a name without a dot, and "a*b*" needs a 'b' somewhere.
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"mol.log", "*.log", true},      {"mol.LOG", "*.log", true},   {"mol.log", "*.out;*.log", true},
      {"mol.logx", "*.log", false},    {"mol.cd.bil", "*.bil", true}, {"noext", "*.*", true},
      {"a1.dat", "a?.dat", true},      {"a12.dat", "a?.dat", false}, {"x.log", "", false},
      {"x.log", " ; ", false},         {"abc", "*", true},           {"a.out", "a*b*", false},
  };
  for (const auto& [name, masks, matches] : cases) {
    SCOPED_TRACE(name + " / " + masks);
    EXPECT_EQ(MatchesMask(name, masks), matches);
  }
}

TEST(FileNames, SplitOnBothSeparators) {
  // Splits at the last '/' or '\'. The folder part keeps that separator, and a name with no
  // separator has an empty folder part.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"C:\\data\\mol.log", "mol.log", "C:\\data\\"},
      {"/home/x/mol.cd.bil", "mol.cd.bil", "/home/x/"},
      {"C:\\data/sub\\mol.log", "mol.log", "C:\\data/sub\\"},
      {"mol.log", "mol.log", ""},
      {"folder\\", "", "folder\\"},
      {"", "", ""},
  };
  for (const auto& [path, name, folder] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ExtractFileName(path), name);
    EXPECT_EQ(ExtractFilePath(path), folder);
  }
}

TEST(ExecutableFolder, HoldsThisProgram) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // The test binary's own name, test_files, must be found in that folder.
  EXPECT_TRUE(FileExists(folder + "test_files"));
}

}  // namespace
