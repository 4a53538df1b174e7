// What the computed curves are broadened and drawn with: the band widths,
// the band shape and the x corrections the program took from their edits.
//
// An edit's entry is taken when it is one the curves can be drawn with; an
// entry that is refused leaves the one in use. The broadening, the painters,
// the range methods and every picture read these, never an edit's text, so
// that what a picture prints is what its curves were drawn with.
#pragma once

#include <string>

#include "store/bounded.h"

// The UV/ECD band shape ticked in the settings window; None when neither
// radio is ticked, which leaves the bands at 0.
enum class BandShape { None, Gaussian, Lorentzian };

// An entry taken from an edit: its value, and its text as typed without
// white space at its ends, which the pictures print.
struct TakenEntry {
  double value = 0;
  std::string text;
};

struct DrawnWith {
  DrawnWith() {
    for (long slot = 1; slot <= 5; ++slot) {
      uvEcdCorrection[slot] = {0, "0"};
      irVcdScale[slot] = {1, "1.0"};
    }
  }
  // UV/ECD band width in eV ("sigma/gamma"), and the shape of the last UV or
  // ECD broadening.
  TakenEntry uvEcdBandWidth{0.16, "0.16"};
  BandShape uvEcdBandShape = BandShape::Gaussian;
  // IR/VCD band width gamma in 1/cm.
  TakenEntry irVcdBandWidth{4, "4"};
  // x correction of UV/ECD curves 1 to 5: a whole-number shift in nm, or in
  // the wavenumber unit an x scale factor.
  Bounded1<TakenEntry, 1, 5> uvEcdCorrection;
  // x scale factor of IR/VCD curves 1 to 5.
  Bounded1<TakenEntry, 1, 5> irVcdScale;
};
