#pragma once

#include "content/pictures/Raster.h"
#include "content/setups/SetUpTable.h"

namespace content::pictures {

// A card of the courtyard's tray: a small drawing of the row's cracker, as its group builds it,
// in the row's own colours, with the set-up's number counted from 1 on a band in the group's
// colour. The pictures "card 0" to "card 51" are these for the rows of the set-up table.
void paintCard(paint::Raster& raster, const SetUpRow& row);

}  // namespace content::pictures
