// The column definitions as the runtime streams a component: one image ("TPF0") of the class
// "TProColumnGridIO" whose one published property, the collection "Items", holds per column every
// published setting that differs from a fresh column's. Colour and fonts are always written: a
// fresh column takes them from its grid.
#pragma once

#include "grid/GridColumns.h"
#include "platform/Streams.h"

#include <string>

// The image of every column of the collection.
std::string WriteColumnStream(const TGridColumnCollection& Columns);
// Reads one image at the stream's position, adding its columns to Into as fresh columns of Into's
// grid with the streamed settings. Anything else raises EReadError; Into may then hold some of
// the columns, so a caller reads into a collection of its own first.
void ReadColumnStream(TStream& S, TGridColumnCollection& Into);
