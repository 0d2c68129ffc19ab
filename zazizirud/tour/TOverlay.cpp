#include "TOverlay.h"

#include "TIndicatorsOverLay.h"

bool TOverlay::Event_MouseDown(int, int)
{
    // Only this bubble goes away: the tour goes on with its next step.
    if (Owner)
        Owner->Stop();
    return false;
}
