// The PROFIBUS GSD step of the main window: the byte counts from the configuration's ParGen.xml,
// the file name from a save dialog, and the description written whole.
#pragma once

#include "app/DescriptionFile.h"

#include <string>

// The byte counts as ParGen.xml names them (from the gateway's side).
struct TGsdCounts {
  int GSD_NB_In = 0;  // PROFINET_NB_IN: the master's output bytes
  int GSD_NB_Out = 0; // PROFINET_NB_OUT: the master's input bytes
};

// Runs the step: ParGen.xml must exist (text 1104 otherwise, no dialog); the name chosen in the
// save dialog gets ".gsd" unless its first ".gsd" ends it; an existing file is replaced only on Yes.
void Create_GSD_File();

// Writes the GSD text of the counts to FileName whole. Nothing is written when the counts are
// refused or the file cannot be written.
TDescriptionResult Write_GSD_Text(const std::string& FileName, const TGsdCounts& counts);

// The chosen name as used: unchanged when its first ".gsd", in any case, ends it.
std::string GSD_File_Name(const std::string& chosen);
