// The store side of what a load enters: an entry's lines, modes and
// rotations into its slot, and the texts and unit labels a slot is shown
// with. Nothing here knows a window; the window's edge is app/reader_edge.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "readers/decision.h"
#include "readers/parsing.h"
#include "store/Store.h"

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

// ---- Unit labels ----------------------------------------------------------------

// The rotatory-strength unit labels of the ECD gnuplot plots.
inline constexpr const char* gaussianUnitLabel = "CD [erg \\327 cm^3 \\327 10^{-40}]";
inline constexpr const char* orcaUnitLabel = "CD [sgs units \\327 10^{-40}]";
inline constexpr const char* esuUnitLabel = "CD [esu^2 \\327 cm^2 \\327 10^{-40}]";
// The y1 label every computed ECD load writes for slot 1.
inline constexpr const char* deltaEpsilonLabel = "{/Symbol De} [M^{-1}{/Symbol \\327}cm^{-1}]";

// ---- Writing an entry ------------------------------------------------------------
// Each writes what the entry says and nothing else; none throws, none reads
// what the slot held.

// The line spectrum of an entry into its slot of the grid: the slot is
// cleared and holds the entry's bins and nothing else.
void writeLines(Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, const Entry& entry);
// The optical rotations of an entry into its ORD curve: points, count,
// state and title.
void writeRotations(Store& store, const Entry& entry, const std::string& fileName);
// The line list of an entry into its slot: rows from 0 hold its modes, the
// rows after them are cleared.
void writeModes(LineGrid& grid, const Entry& entry);
// The entry into its slot, all the store keeps of it: the line spectrum or
// the line list, the computed state when the entry is computed, and the
// optical rotations with their ORD curve.
void writeEntry(Store& store, const Entry& entry, const std::string& fileName);
// The computed optical rotations of an entry into its ORD curve, the
// points after them cleared: an ORD curve read whole (an or.bil).
void writeRotationCurve(Store& store, const Entry& entry, const std::string& fileName);
// The points of an entry into its slot, the points after them cleared, with
// the count, the title and, for a spectrum or ORD curve, the state "exp";
// a chromatogram's slot becomes a trace of its detector and not the other.
void writePoints(Store& store, const PointsEntry& entry, const std::string& fileName);
// The title of the slot an entry of `kind` fills.
std::string& titleOf(Store& store, Kind kind, int slot);

}  // namespace readers
