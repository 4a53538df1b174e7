// The banners that name the program which wrote an output file, stated once
// for every way an output comes in: the load's detectors (File > Open, a
// drop, the Compare and Add loaders) and the walks of the spectra and heat
// extractions.
//
// The two test a line for different texts on purpose: a load knows more
// programs and takes the name wherever a line prints it ("Gaussian 09"); the
// walks know the programs they have an extractor for and take the version
// line ("Gaussian 09:") or, for ORCA, the spaced name without its frame of
// stars. Both rules are columns of the one table below.
#pragma once

#include <string_view>
#include <vector>

namespace readers {

// The programs a banner names.
enum class OutputProgram {
  Gaussian03,
  Gaussian98,
  Gaussian09,
  Gaussian16,
  Orca,
  Escf,
  Ricc2,
  Adf,
  NwChem,
  Dalton,
};

// Texts that must all stand in one line, each a case-sensitive part of it
// (blanks count). No text: the banner names no line.
using BannerTexts = std::vector<std::string_view>;

// One program's banner as each way in tests a line.
struct Banner {
  OutputProgram program;
  BannerTexts load;
  // No text: no extraction reads the program's outputs.
  BannerTexts extraction;
};

// Every banner, in the order the load's detectors test a line: the first
// that matches decides.
const std::vector<Banner>& outputBanners();

// The banner of one program.
const Banner& bannerOf(OutputProgram program);

// The line holds every text of the banner (never for a banner of no text).
bool holdsBanner(std::string_view line, const BannerTexts& texts);

}  // namespace readers
