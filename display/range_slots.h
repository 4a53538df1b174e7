// The slots of the store as the range rules take them. The pages' redraws
// and the pictures read them alike, so that both measure the same curves.
#pragma once

#include <array>

#include "display/ranges.h"

struct Store;

// The chromatograms: their points, detector flags, and the maxima, minima
// and factors they were last drawn with.
std::array<HplcTrace, CURVE_SLOTS> HplcTracesOf(const Store& store);
HplcScales HplcScalesOf(const Store& store);

// The VCD or IR slots: state, band, measured points, and the x scale factor
// each computed curve is drawn with.
std::array<RangeSlot, CURVE_SLOTS> IrVcdRangeSlotsOf(const Store& store, bool vcd);
