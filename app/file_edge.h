// The window's edge of a load of a bil file, measured spectrum or
// chromatogram: the one decision, then the entry into the store and what
// the window shows of it (caption, menus, page, gnuplot labels, boxes,
// broadening and redraw).
#pragma once

#include <functional>

#include "files/file_entries.h"

class TForm1;

// A file that draws nothing changes nothing: one box names it and says why,
// and false is returned. Otherwise `before` runs, the entry goes into the
// store and the window shows it.
bool DecideAndEnterFile(TForm1& form, const FileEntry& entry, const std::function<void()>& before);
