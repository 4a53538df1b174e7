// The window's edge of a load of a bil file, measured spectrum or
// chromatogram: the one decision, then the entry into the store and what
// the window shows of it (caption, menus, page, gnuplot labels, boxes,
// broadening and redraw).
#pragma once

#include <functional>
#include <string>

#include "files/file_entries.h"
#include "files/file_kinds.h"

class TForm1;

// A file that draws nothing changes nothing: one box names it and says why,
// and false is returned. Otherwise `before` runs, the entry goes into the
// store and the window shows it.
bool DecideAndEnterFile(TForm1& form, const FileEntry& entry, const std::function<void()>& before);

// What a load does once it knows the file draws something, before the file
// is entered: the reset of an open, an Add item disabling itself.
using BeforeEntering = std::function<void()>;

// Reads `fileName` as `kind` and decides whether it draws anything; only
// then runs `before` and enters the file into `slot`. A file that draws
// nothing changes nothing: one box names it and says why, and false is
// returned. A file that cannot be read (missing, a folder, a pipe) or a
// number the kind reads strictly that does not convert ends the load with
// its error before anything changed.
bool LoadFileKind(TForm1& form, FileKind kind, const std::string& fileName, int slot,
                  const BeforeEntering& before = {});
