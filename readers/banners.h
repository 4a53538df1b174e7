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

#include <cstddef>
#include <cstring>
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

// One or two texts that must both stand in one line, each a case-sensitive
// part of it (blanks count). Where there are two, the rarer comes first: the
// test of a line stops at the first text it lacks.
struct BannerTexts {
  // Empty: the banner names no line.
  std::string_view first = {};
  // Empty for a banner of one text.
  std::string_view second = {};
};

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

// Whether the line holds the text: the first character found with memchr,
// the rest compared in place. A banner text is short, and most lines hold
// none of its first characters.
inline bool holdsText(std::string_view line, std::string_view text) {
  if (text.empty()) return true;
  if (text.size() > line.size()) return false;
  const char* at = line.data();
  const char* const last = line.data() + (line.size() - text.size());
  while (at <= last) {
    at = static_cast<const char*>(
        std::memchr(at, text.front(), static_cast<std::size_t>(last - at) + 1));
    if (at == nullptr) return false;
    std::size_t k = 1;
    while (k < text.size() && at[k] == text[k]) ++k;
    if (k == text.size()) return true;
    ++at;
  }
  return false;
}

// The line holds every text of the banner (never for a banner of no text).
// Every line until a banner is tested, so the test stays inline.
inline bool holdsBanner(std::string_view line, const BannerTexts& texts) {
  return !texts.first.empty() && holdsText(line, texts.first) &&
         (texts.second.empty() || holdsText(line, texts.second));
}

}  // namespace readers
