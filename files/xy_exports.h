// The xy exports' lines: the band of slot 1 as a two-column text for other
// programs, and the boxes and questions of the exports.
#pragma once

#include <string>

#include "display/ranges.h"
#include "platform/controls.h"
#include "store/Store.h"
#include "store/bounded.h"
#include "store/constants.h"

extern const char* const NoCdSpectrumSelectedText;  // "No CD-Spectrum selected"
extern const char* const StepTooSmallText;          // "The step size must be more than 0.05 nm!"

// The UV export asks in words of its own.
std::string UvOverwriteQuestion(const std::string& fileName);

// The lines of a UV or ECD export: bins from `firstBin` up to `lastBin` in
// steps of `step` bins; bins off the grid are left out, so the lines are
// those of the full walk that fall on the grid.
void AddWavelengthLines(Memo& buffer, const Grid2<MINLAMBDA, MAXLAMBDA, 5>& band,
                        long long firstBin, double lastBin, long long step, bool mirrored,
                        UvEcdUnit unit);

// The VCD export of slot 1 over the whole wavenumber grid, under its header
// (the band width only for the spectrum as computed, not its mirror image).
void AddVcdLines(Memo& buffer, const Store& store, bool mirrored);

// The IR export of slot 1 over the whole wavenumber grid, under its header.
void AddIrLines(Memo& buffer, const Store& store);
