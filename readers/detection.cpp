// Which program wrote an output file: the earliest line of the file that
// holds a program's banner decides, and that program's reader for the
// spectrum kind gets the file.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "readers/banners.h"
#include "readers/entering.h"
#include "readers/lines.h"
#include "readers/parse.h"
#include "readers/readers.h"

namespace {

using readers::Kind;
using readers::Reader;

// The readers a banner's program gives, in the order of Kind; a null reader
// means the program gives no such spectrum. ORCA picks its readers by
// version, see orcaReader.
struct Detected {
  const readers::Banner* banner;
  std::array<const Reader*, 4> byKind;
};

std::array<const Reader*, 4> readersOf(readers::OutputProgram program) {
  using namespace readers;
  switch (program) {
    case OutputProgram::Gaussian03:
    case OutputProgram::Gaussian98: return {&gaussian03Uv, &gaussian03Cd, nullptr, nullptr};
    case OutputProgram::Gaussian09:
    case OutputProgram::Gaussian16:
      return {&gaussian09Uv, &gaussian09Cd, &gaussian09Ir, &gaussian09Vcd};
    case OutputProgram::Orca: return {nullptr, nullptr, nullptr, nullptr};
    case OutputProgram::Escf: return {&escfUv, &escfCd, nullptr, nullptr};
    case OutputProgram::Ricc2: return {&ricc2Uv, &ricc2Cd, nullptr, nullptr};
    case OutputProgram::Adf: return {&adfUv, &adfCd, nullptr, nullptr};
    case OutputProgram::NwChem: return {&nwchemUv, &nwchemCd, nullptr, nullptr};
    case OutputProgram::Dalton: return {&daltonUv, &daltonCd, nullptr, nullptr};
  }
  return {nullptr, nullptr, nullptr, nullptr};
}

// The banners in the order the detectors test them, each with its readers.
const std::vector<Detected>& banners() {
  static const std::vector<Detected> table = [] {
    std::vector<Detected> detected;
    for (const readers::Banner& banner : readers::outputBanners())
      detected.push_back({&banner, readersOf(banner.program)});
    return detected;
  }();
  return table;
}

// The major version from "Program Version 4.2.1 -  RELEASE  -": blanks, the
// words up to the "n" of "Version", blanks, and everything from the first
// point on go.
int orcaMajorVersion(const std::string& versionLine) {
  std::string text = TrimLeft(versionLine);
  const size_t n = text.find('n');
  if (n != std::string::npos) text.erase(0, n + 1);
  text = TrimLeft(text);
  const size_t point = text.find('.');
  if (point != std::string::npos) text.erase(point);
  return StrToInt(text);
}

bool fourOrLater(int majorVersion) { return majorVersion > 3; }

// The ORCA version line that follows the banner; the current line counts.
std::optional<std::string> versionLineFrom(readers::LineSource& source) {
  while (!source.has("Program Version") && !source.eof()) source.next();
  if (!source.has("Program Version")) return std::nullopt;
  return source.line();
}

const Reader* orcaReader(Kind kind, int majorVersion) {
  const bool fourOrLater = ::fourOrLater(majorVersion);
  switch (kind) {
    case Kind::Uv: return fourOrLater ? &readers::orca4Uv : &readers::orcaUv;
    case Kind::Ecd: return fourOrLater ? &readers::orca4Cd : &readers::orcaCd;
    default: return nullptr;
  }
}

}  // namespace

// Reads the file until a banner decides and closes it. The IR and VCD
// detectors know only Gaussian 09 and 16: for them the other banners are no
// banners at all.
const Reader* readers::detectedReader(const std::string& fileName, Kind kind) {
  const size_t index = static_cast<size_t>(kind);
  const bool vibrational = kind == Kind::Ir || kind == Kind::Vcd;
  std::optional<std::string> orcaVersionLine;
  {
    LineSource source(fileName);
    const Detected* found = nullptr;
    while (found == nullptr && !source.eof()) {
      const std::string& line = source.next();
      for (const Detected& banner : banners()) {
        if (vibrational && banner.byKind[index] == nullptr) continue;
        if (readers::holdsBanner(line, banner.banner->load)) {
          found = &banner;
          break;
        }
      }
    }
    if (found == nullptr) return nullptr;
    if (found->banner->program != OutputProgram::Orca) return found->byKind[index];
    orcaVersionLine = versionLineFrom(source);
    if (!orcaVersionLine) return nullptr;
  }
  // The file is closed before the version is converted.
  return orcaReader(kind, orcaMajorVersion(*orcaVersionLine));
}

std::optional<readers::OrcaVersion> readers::orcaVersionOf(const std::string& fileName) {
  std::optional<std::string> versionLine;
  {
    // The line that names ORCA as the extraction's walk recognised it.
    const BannerTexts& orca = bannerOf(OutputProgram::Orca).extraction;
    LineSource source(fileName);
    while (!holdsBanner(source.line(), orca) && !source.eof()) source.next();
    versionLine = versionLineFrom(source);
  }
  if (!versionLine) return std::nullopt;
  // The file is closed before the version is converted.
  return fourOrLater(orcaMajorVersion(*versionLine)) ? OrcaVersion::FourOrLater
                                                     : OrcaVersion::BeforeFour;
}

namespace {

template <Kind kind>
const Reader* detect(const std::string& fileName) {
  return readers::detectedReader(fileName, kind);
}

template <Kind kind>
const Reader* stda(const std::string&) {
  return kind == Kind::Ecd ? &readers::stdaCd : &readers::stdaUv;
}

template <Kind kind>
const Reader* dftMrci(const std::string&) {
  return kind == Kind::Ecd ? &readers::dftMrciCd : &readers::dftMrciUv;
}

}  // namespace

readers::Pick readers::detector(Kind kind) {
  switch (kind) {
    case Kind::Uv: return {kind, detect<Kind::Uv>};
    case Kind::Ecd: return {kind, detect<Kind::Ecd>};
    case Kind::Ir: return {kind, detect<Kind::Ir>};
    case Kind::Vcd: return {kind, detect<Kind::Vcd>};
  }
  return {kind, detect<Kind::Uv>};
}

std::vector<readers::Pick> readers::everyDetector() {
  return {detector(Kind::Uv), detector(Kind::Ecd), detector(Kind::Ir), detector(Kind::Vcd)};
}

readers::Pick readers::stdaReader(Kind kind) {
  return kind == Kind::Ecd ? Pick{kind, stda<Kind::Ecd>} : Pick{Kind::Uv, stda<Kind::Uv>};
}

readers::Pick readers::dftMrciReader(Kind kind) {
  return kind == Kind::Ecd ? Pick{kind, dftMrci<Kind::Ecd>} : Pick{Kind::Uv, dftMrci<Kind::Uv>};
}
