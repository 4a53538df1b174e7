// The chromatograms of the store as the range rules take them: their points,
// detector flags, and the maxima, minima and factors they were last drawn
// with. The page's redraw and the HPLC pictures read them alike.
#pragma once

#include <array>

#include "display/ranges.h"

struct Store;

std::array<HplcTrace, CURVE_SLOTS> HplcTracesOf(const Store& store);
HplcScales HplcScalesOf(const Store& store);
