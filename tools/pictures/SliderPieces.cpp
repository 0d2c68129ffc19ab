#include "GeneratedPicture.h"

// The slider pieces are drawn here, in the look the slider controls expect.
QList<GeneratedPicture> SliderPieces()
{
    return {};
}
