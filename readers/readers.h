// Every reader of quantum-chemistry output the program has, and how a load
// picks one: the detectors read an output's banner, while sTDA tables and
// DFT/MRCI spectrum files name their reader by their ending.
#pragma once

#include <string>
#include <vector>

#include "readers/decision.h"

namespace readers {

// Gaussian 09 and 16 (UV, ECD with optical rotations, IR, VCD), Gaussian 03
// and 98 (UV, ECD with optical rotations).
extern const Reader gaussian09Uv, gaussian09Cd, gaussian09Ir, gaussian09Vcd;
extern const Reader gaussian03Uv, gaussian03Cd;
// ORCA before version 4 and from version 4 on.
extern const Reader orcaUv, orcaCd, orca4Uv, orca4Cd;
// TURBOMOLE escf and ricc2.
extern const Reader escfUv, escfCd, ricc2Uv, ricc2Cd;
// ADF, NWChem and Dalton.
extern const Reader adfUv, adfCd, nwchemUv, nwchemCd, daltonUv, daltonCd;
// sTDA tables and DFT/MRCI spectrum files, read without a detector.
extern const Reader stdaUv, stdaCd, dftMrciUv, dftMrciCd;

// The reader the detector of `kind` hands an output file to: the earliest
// line that holds a program's banner decides (the IR and VCD detectors know
// only Gaussian 09 and 16), ORCA's readers by its version; none without a
// banner. Raises EInOutError when the file cannot be read and EConvertError
// for an ORCA version that is no number.
const Reader* detectedReader(const std::string& fileName, Kind kind);

// The detector of one kind, as a load picks its reader.
Pick detector(Kind kind);
// The four detectors in the order File > Open runs them: UV, ECD, IR, VCD.
std::vector<Pick> everyDetector();
// The sTDA and DFT/MRCI readers of one kind, as a load picks them.
Pick stdaReader(Kind kind);
Pick dftMrciReader(Kind kind);

}  // namespace readers
