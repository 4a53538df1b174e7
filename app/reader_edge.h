// The window's edge of a load of an output: the closing steps each reader
// family runs once its entry is in the store (broadening, title, menus, tab
// page, gnuplot labels, redraw), the one decision every output load takes,
// and the window's readers of the names the program's documents give.
#pragma once

#include <functional>
#include <string>

#include "readers/decision.h"
#include "readers/parsing.h"

class TForm1;

namespace readers {

// The formalism ticked in the settings window now, which a load reads once
// and hands to its parses. Without the settings window (start-up order,
// benchmarks) the length formalism holds.
Formalism chosenFormalism();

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
void finishUvEcd(TForm1& form, const UvEcdClosing& closing, const Entry& entry,
                 const std::string& fileName, int slot);
// The closing steps of the ECD readers whose strengths are in esu² cm²: for
// slot 1 the count and the lowest and highest non-zero bin ("--" when the
// spectrum has no line), then broadening, page, gnuplot labels and redraw.
void finishEsuEcd(TForm1& form, const Entry& entry, const std::string& fileName, int slot,
                  int states);

// The first steps of a reader of an output: for slot 1 the caption becomes
// the file's name, and the slot's line spectrum is cleared.
void beginReading(TForm1& form, const std::string& fileName, int slot, Spectrum spectrum);

// When the slot is computed, its menu (slot 1), state and lines.
void enterTable(TForm1& form, const Entry& entry, Spectrum spectrum, const std::string& fileName,
                int slot);

// The slot-1 labels beside "first value at:" and "last value at:": the
// lowest and the highest bin of ECD slot 1 that holds a line ("--" when the
// spectrum has none).
void showLineBinLabels(TForm1& form);

// The slot-1 labels of a table: count, first and last wavelength ("--" when
// the table is empty).
void showStateLabels(TForm1& form, const Reading& reading);
void showStateCount(TForm1& form, int states);

// Broadening, title, page, menus and redraw of a computed IR or VCD slot.
void finishLineList(TForm1& form, LineList list, const Entry& entry, const std::string& fileName,
                    int slot);

// How the reader's family closes its entry, once it is in the store. The
// entry of a reading that ended in an error is never entered, and the
// load has shown the reading's boxes already.
void enterWith(TForm1& form, const Reader& reader, const Reading& reading, const Entry& entry,
               const std::string& fileName, int slot);

// ---- Entering a reading ---------------------------------------------------------

// Every entry of a load, in the order it was read. A slot other than the
// main one that the file has nothing for keeps its curve.
void enterLoad(TForm1& form, const OutputLoad& load, const std::string& fileName, int slot);
// The one way an output load changes anything: from what its entries draw
// it decides, and shows the boxes of its reading once, before anything
// changes (a file error met on the way is one box, which names what was not
// read when the rest of the file draws); a load that draws nothing, or
// whose reading ended in an error other than a file error, changes nothing
// and tells why (`whyNothing` gives the box of a file that draws nothing and
// says no more); else `before` runs and every entry is entered. True when
// the load entered.
bool decideAndEnter(TForm1& form, const OutputLoad& load, const std::string& fileName, int slot,
                    const std::function<void()>& before,
                    const std::function<std::string()>& whyNothing);
// One reader on its own, as the window's reader of its name: read, decided
// and entered as any load.
void readWith(TForm1& form, const Reader& reader, const std::string& fileName, int slot,
              const Formalism& formalism);

}  // namespace readers
