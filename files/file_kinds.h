// The kinds of file the program opens, in one table: the ending File > Open
// takes a file by, how the file is read into a plain value, whether that
// value puts anything on the plots, and how it is entered into a slot.
// File > Open, File > Open HPLC data, a drop, every Compare and every Add
// item load through here, so that every way in reads a file, decides, and
// only then resets or fills a slot.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "readers/decision.h"

class TForm1;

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

// The kind File > Open, File > Open HPLC data and a drop read a file as, by
// the ending of its name (case-sensitive); none for a name of no kind the
// program opens.
std::optional<FileKind> KindOfFileName(const std::string& name);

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

// How a load of `kind` reads an output file (outputs, sTDA and DFT/MRCI
// files) for `slot`: every reader its picks give, with the settings
// `formalism`, each giving the slot's entry; touches neither the store nor
// a window. Empty for the kinds the program reads itself.
readers::OutputLoad ReadOutputFile(FileKind kind, const std::string& fileName,
                                   const readers::Formalism& formalism, int slot = 1);

// The box of a file that draws nothing: the file's name and why, as in
// "\"x.cd.bil\" draws nothing and was not loaded: it holds only its header
// line."
std::string NothingLoadedMessage(const std::string& fileName, const std::string& reason);
