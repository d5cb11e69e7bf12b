#include "windows/PhotoDecode.h"

#include "picture/PictureDisplay.h"
#include "picture/PictureFile.h"

QImage DecodePhotograph(const Picture& picture, QSize)
{
    return DecodeForDisplay(picture).image;
}
