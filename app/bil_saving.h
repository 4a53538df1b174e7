// The main window's bil writers and the choice of the VCD curve they and
// the xy exports write.
#pragma once

class TForm1;

// The VCD curve the writers take: true, with the mirror choice, when exactly
// one of "normal VCD" and "enantiomeric VCD" is ticked; otherwise shows
// NoVcdSpectrumSelectedText and gives false.
bool ChosenVcdSpectrum(const TForm1& form, bool& mirrored);
