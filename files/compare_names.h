// The name tests of the Compare items: the kind a file given to one is read
// as, and the masks its refusal names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/file_kinds.h"

// The kinds one Compare item reads files as.
struct ComparedKinds {
  FileKind output;
  std::vector<FileKind> bilKinds;  // the bil files it reads, by the `bil` reader
  FileKind bil;
  FileKind xy;
  std::optional<FileKind> sTda;  // none: .dat files are refused
};

// The masks of the files a Compare item opens.
std::vector<std::string> comparedMasks(const ComparedKinds& kinds);

// The kind a Compare item reads a file as, by the last 6 characters of its
// name; none when the name passes no test.
std::optional<FileKind> comparedKind(const ComparedKinds& kinds, const std::string& name);
