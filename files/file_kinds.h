// The kinds of file the program opens, in one table: the ending File > Open
// takes a file by, how the file is read into a plain value, whether that
// value puts anything on the plots, and how it is entered into a slot.
// File > Open, File > Open HPLC data, a drop, every Compare and every Add
// item load through here, so that every way in reads a file, decides, and
// only then resets or fills a slot.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "readers/decision.h"


// What a load reads a file as: the reader of one kind of file and slot.
enum class FileKind {
  CdBil,
  UvBil,
  OrdBil,
  VcdBil,
  IrBil,
  CdXy,
  UvXy,
  OrdXy,
  VcdXy,
  IrXy,
  UvChromatogram,
  CdChromatogram,
  Output,  // an output file read for UV, ECD, IR and VCD in turn
  UvOutput,
  EcdOutput,
  IrOutput,
  VcdOutput,
  DftMrciCd,
  DftMrciUv,
  Stda,  // an sTDA table read for UV, then ECD
  StdaUv,
  StdaCd,
};

// ---- Endings ---------------------------------------------------------------------
// The endings of the file kinds are stated once, here: File > Open and a
// drop tell a file's kind by them, the Compare and Add items test names
// against them, the open dialogs filter by them and the boxes list them.
//
// Letter case: an ending is compared with its case ("mol.CD.bil" is of no
// kind), except that an output's ending may also be written all in
// capitals: "mol.LOG" and "mol.OUT" are outputs, "mol.Log" is not.

// The families of kinds that the boxes and the open dialogs name together.
enum class FileFamily { Bil, Measured, Chromatogram, Output, DftMrci, Stda };

// The endings of a kind, in lower case: {"cd.bil"}, {"out", "log"}; none for
// a kind that only reads part of a file of another kind (UvOutput, StdaCd).
std::vector<std::string> EndingsOf(FileKind kind);
// The ending all kinds of a family share ("bil", "exp.xy"), or "" for a
// family without one.
std::string SharedEndingOf(FileFamily family);

// Whether `name` ends with one of the kind's endings, under the letter-case
// rule above.
bool HasEndingOf(const std::string& name, FileKind kind);
// Whether `tail` holds one of the kind's endings after a point (".log" in
// "x.log~"), under the letter-case rule: the test of the Compare items.
bool HoldsEndingOf(const std::string& tail, FileKind kind);

// The kind File > Open, File > Open HPLC data and a drop read a file as, by
// the ending of its name; none for a name of no kind the program opens.
std::optional<FileKind> KindOfFileName(const std::string& name);

// Open-dialog masks: "*.cd.bil" of a kind, "*.out;*.log" of a kind with two
// endings, "*.bil" of a family with a shared ending.
std::string MaskOf(FileKind kind);
std::string MaskOf(FileFamily family);
// The mask of one ending of a kind, `index` counted in EndingsOf's order.
std::string MaskOf(FileKind kind, size_t index);
// Masks joined as one filter: "*.out;*.log;*.dat".
std::string JoinMasks(const std::vector<std::string>& masks);
// Masks listed for people: "*.cuv, *.ccd" or, with `last` = " and ",
// "*.cuv and *.ccd".
std::string ListMasks(const std::vector<std::string>& masks, const std::string& last = ", ");

// The box of a file whose name is of no kind the program opens: the name
// and every kind it opens, by family.
std::string UnknownKindMessage(const std::string& name);

// The box of a file that a Compare or Add item does not open: the item's
// own refusal, then the item (its menu path), the kinds it opens and the
// file's name, as in "Wrong File! ECD > \"Add UV Spectrum\" opens *.uv.bil
// and *.uv.exp.xy files, not \"x.cd.exp.xy\"."
std::string NotOpenedByMessage(const std::string& refusal, const std::string& item,
                               const std::vector<std::string>& masks,
                               const std::string& fileName);

// The kinds the program reads itself (bil files, measured spectra,
// chromatograms), which give a file entry; the others are outputs of
// quantum-chemistry programs, read by the readers.
bool IsOwnKind(FileKind kind);

// How a load of `kind` reads an output file (outputs, sTDA and DFT/MRCI
// files) for `slot`: every reader its picks give, with the settings
// `formalism`, each giving the slot's entry; touches neither the store nor
// a window. Empty for the kinds the program reads itself.
readers::OutputLoad ReadOutputFile(FileKind kind, const std::string& fileName,
                                   const readers::Formalism& formalism, int slot = 1);

// The box of an output that draws nothing the way it came in (`load`, read
// as `kind` for `slot`): the readers of the whole file it has not read yet
// read on, so that the box says why in the same words on every way in, or
// what the file holds instead.
std::string WhyOutputDrawsNothing(FileKind kind, const readers::OutputLoad& load,
                                  const std::string& fileName, int slot,
                                  const readers::Formalism& formalism);

// The box of a file that draws nothing: the file's name and why, as in
// "\"x.cd.bil\" draws nothing and was not loaded: it holds only its header
// line."
std::string NothingLoadedMessage(const std::string& fileName, const std::string& reason);
