// Entering what a reader read into its slot: the lines into the grid, the
// labels of slot 1 and the closing steps of a reader (broadening, title,
// menus, tab page, gnuplot labels, redraw), described by data.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "readers/decision.h"
#include "readers/parsing.h"
#include "store/Store.h"

class TForm1;

namespace readers {

// The slot state of a computed line spectrum.
inline constexpr const char* computed = "calc";

// Adds `value` into the bin of `wavelength` of one slot: two lines in one bin
// both count. False when the line has no bin.
bool addLine(Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, int slot, double wavelength, double value,
             RangeTest test);

// ---- Label texts ----------------------------------------------------------------

// "212.90 nm": two decimals.
std::string nanometreLabel(double wavelength);
// "291.6 nm", "300 nm": a bin in the general number form.
std::string binLabel(long bin);

// ---- Closing steps ------------------------------------------------------------------

// The rotatory-strength unit labels of the ECD gnuplot plots.
inline constexpr const char* gaussianUnitLabel = "CD [erg \\327 cm^3 \\327 10^{-40}]";
inline constexpr const char* orcaUnitLabel = "CD [sgs units \\327 10^{-40}]";
inline constexpr const char* esuUnitLabel = "CD [esu^2 \\327 cm^2 \\327 10^{-40}]";
// The y1 label every computed ECD load writes for slot 1.
inline constexpr const char* deltaEpsilonLabel = "{/Symbol De} [M^{-1}{/Symbol \\327}cm^{-1}]";

// How a UV or ECD reader ends, once it has filled its line spectrum.
struct UvEcdClosing {
  Spectrum spectrum;
  // Marks the slot computed whatever was read (sTDA tables).
  bool alwaysComputed = false;
  // The title is set for every load, computed or not.
  bool titleEveryLoad = false;
  // "Compare", the tab page and the IR/VCD edits for every slot, not only 1.
  bool pageStepsEverySlot = false;
  // Disables the IR/VCD band width and scale-factor edits (Edit17, Edit26).
  bool disableIrVcdEdits = true;
  // Slot 1 also enables the kind menu and the Add item of the companion kind.
  bool kindMenuAndAddItem = false;
  // The ECD gnuplot unit label, or nullptr to leave both labels alone.
  const char* cdUnitLabel = nullptr;
  // Redraws also when the slot is not computed.
  bool redrawAlways = false;
};

// Broadening, title, menus, tab page, edits, gnuplot labels and redraw by
// the record, when the slot is computed (or as the record says).
void finishUvEcd(TForm1& form, const UvEcdClosing& closing, const std::string& fileName, int slot);
// The closing steps of the ECD readers whose strengths are in esu² cm²: for
// slot 1 the count and the lowest and highest non-zero bin ("--" when the
// spectrum has no line), then broadening, page, gnuplot labels and redraw.
void finishEsuEcd(TForm1& form, const std::string& fileName, int slot, int states);

// The first steps of a reader of an output: for slot 1 the caption becomes
// the file's name, and the slot's line spectrum is cleared.
void beginReading(TForm1& form, const std::string& fileName, int slot, Spectrum spectrum);

// The error the reading of a table ended in, raised; else the boxes of the
// reading, then, when the slot is computed, its menu (slot 1) and state and
// its lines.
void enterTable(TForm1& form, const Reading& reading, Spectrum spectrum, int slot);

// The slot-1 labels beside "first value at:" and "last value at:": the
// lowest and the highest bin of ECD slot 1 that holds a line ("--" when the
// spectrum has none).
void showLineBinLabels(TForm1& form);

// The slot-1 labels of a table: count, first and last wavelength ("--" when
// the table is empty).
void showStateLabels(TForm1& form, const Reading& reading);
void showStateCount(TForm1& form, int states);

// The lines of a reading into one slot of its grid, through its range test.
void enterLines(Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, int slot, const Reading& reading);
// Raises the error the reading ended in, where the reader's reading stopped.
void raiseFailure(const Reading& reading);

// Broadening, title, page, menus and redraw of a computed IR or VCD slot.
void finishLineList(TForm1& form, LineList list, const std::string& fileName, int slot);

// ---- Entering a reading ---------------------------------------------------------

// The reader enters its reading into `slot`; behind a detector a file error
// the reading ended in is one box.
void enterRead(TForm1& form, const Reader& reader, const Reading& reading,
               const std::string& fileName, int slot);
// A reader on its own: its parse, then its enter; an error its reading
// ended in is raised by the enter where the reading stopped.
void readWith(TForm1& form, const Reader& reader, const std::string& fileName, int slot,
              const Formalism& formalism);
// Every reading of a load, entered in the order it was read.
void enterLoad(TForm1& form, const OutputLoad& load, const std::string& fileName, int slot);

}  // namespace readers
