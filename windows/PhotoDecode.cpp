#include "windows/PhotoDecode.h"

#include "picture/PictureDisplay.h"
#include "picture/PictureFile.h"

QImage DecodePhotograph(const Picture& picture)
{
    return DecodeForDisplay(picture).image;
}
