// Which entries of the band-width and x-correction edits the curves can be
// broadened or drawn with. The change handlers take such an entry into the
// store's record of what the curves are drawn with; the exit handlers of the
// edits say when an entry was refused and show the one in use again.
#pragma once

#include <optional>
#include <string>

#include "display/ranges.h"
#include "store/drawn_with.h"

// A band width the grid can draw (display/broadening.h): sigma in eV from
// narrowestUvEcdBandWidth up, gamma in 1/cm from narrowestIrVcdBandWidth up.
std::optional<double> UvEcdBandWidthEntry(const std::string& text);
std::optional<double> IrVcdBandWidthEntry(const std::string& text);
// A shift in whole nm (32-bit).
std::optional<double> ShiftEntry(const std::string& text);
// An x scale factor: a number above 0.
std::optional<double> ScaleFactorEntry(const std::string& text);
// The x correction of a UV/ECD curve in `unit`: a shift in nm, or in the
// wavenumber unit an x scale factor.
std::optional<double> UvEcdCorrectionEntry(UvEcdUnit unit, const std::string& text);

// Takes `text` (without white space at its ends) and `value` into `taken`
// when `value` holds; true when that changed what is taken.
bool TakeEntry(TakenEntry& taken, const std::string& text, std::optional<double> value);

// The box of a refused entry, in the words of its edit: the text as typed,
// what the edit takes (for a band width, from the narrowest the grid
// draws), and what the curves keep.
std::string RefusedBandWidthText(const std::string& typed, const std::string& kept, bool lorentzian);
std::string RefusedGammaText(const std::string& typed, const std::string& kept);
std::string RefusedCorrectionText(const std::string& typed, const std::string& kept, int curve, bool scaleFactor);
