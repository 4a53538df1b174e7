#include "readers/banners.h"

#include <stdexcept>

namespace readers {

const std::vector<Banner>& outputBanners() {
  using enum OutputProgram;
  static const std::vector<Banner> table = {
      {Gaussian03, {"Gaussian 03"}, {"Gaussian 03:"}},
      {Gaussian98, {"Gaussian 98"}, {}},
      {Gaussian09, {"Gaussian 09"}, {"Gaussian 09:"}},
      {Gaussian16, {"Gaussian 16"}, {"Gaussian 16:"}},
      {Orca, {"* O   R   C   A *"}, {"O   R   C   A"}},
      {Escf, {"escf", "TURBOMOLE"}, {"escf", "TURBOMOLE"}},
      {Ricc2, {"ricc2", "TURBOMOLE"}, {"ricc2", "TURBOMOLE"}},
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

bool holdsBanner(std::string_view line, const BannerTexts& texts) {
  if (texts.empty()) return false;
  for (std::string_view text : texts)
    if (line.find(text) == std::string_view::npos) return false;
  return true;
}

}  // namespace readers
