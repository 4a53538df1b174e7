/*
 * Answers a Compare item's two name questions from its ComparedKinds: which dialog masks it lists,
 * and which kind a chosen file is read as.
 */
#include "files/compare_names.h"

#include "platform/files.h"

std::vector<std::string> comparedMasks(const ComparedKinds& kinds) {
  std::vector<std::string> masks = {MaskOf(FileFamily::Measured)};
  for (size_t e = 0; e < EndingsOf(FileKind::Output).size(); ++e)
    masks.push_back(MaskOf(FileKind::Output, e));
  if (kinds.sTda) masks.push_back(MaskOf(FileKind::Stda));
  for (const FileKind bil : kinds.bilKinds) masks.push_back(MaskOf(bil));
  return masks;
}

std::optional<FileKind> comparedKind(const ComparedKinds& kinds, const std::string& name) {
  // Bil endings such as "cd.bil" and the measured "exp.xy" are six characters, so they must equal
  // the tail. The output test only needs ".out" or ".log" inside it.
  const std::string tail = LastCharacters(name, 6);
  if (HoldsEndingOf(tail, FileKind::Output)) return kinds.output;
  for (const FileKind bil : kinds.bilKinds)
    if (tail == EndingsOf(bil).front()) return kinds.bil;
  if (tail == SharedEndingOf(FileFamily::Measured)) return kinds.xy;
  if (kinds.sTda && HoldsEndingOf(tail, FileKind::Stda)) return kinds.sTda;
  return std::nullopt;
}
