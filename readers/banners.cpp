/*
 * Holds the one banner table and the lookup of a program's banner in it. bannerOf walks the table
 * in order and throws std::logic_error for a program with no row, so every OutputProgram value
 * needs a row.
 */
#include "readers/banners.h"

#include <stdexcept>

namespace readers {

// "TURBOMOLE" is rarer in a line than "escf" or "ricc2", so it comes first.
const std::vector<Banner>& outputBanners() {
  using enum OutputProgram;
  // Built on the first call. An empty `{}` leaves both texts empty, so that row names no line for
  // its way in.
  static const std::vector<Banner> table = {
      {Gaussian03, {"Gaussian 03"}, {"Gaussian 03:"}},
      {Gaussian98, {"Gaussian 98"}, {}},
      {Gaussian09, {"Gaussian 09"}, {"Gaussian 09:"}},
      {Gaussian16, {"Gaussian 16"}, {"Gaussian 16:"}},
      {Orca, {"* O   R   C   A *"}, {"O   R   C   A"}},
      {Escf, {"TURBOMOLE", "escf"}, {"TURBOMOLE", "escf"}},
      {Ricc2, {"TURBOMOLE", "ricc2"}, {"TURBOMOLE", "ricc2"}},
      {Adf, {"Amsterdam Density Functional", "(ADF)"}, {}},
      {NwChem, {"Northwest Computational Chemistry Package", "(NWChem)"}, {}},
      {Dalton, {"Dalton - An Electronic Structure Program"}, {}},
  };
  return table;
}

const Banner& bannerOf(OutputProgram program) {
  for (const Banner& banner : outputBanners())
    if (banner.program == program) return banner;
  throw std::logic_error("a program without a banner");
}

}  // namespace readers
