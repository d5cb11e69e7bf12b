#pragma once

#include <QImage>

class Picture;

// The whole photograph's pixels, decoded from the content the picture already
// holds (no file is read). A damaged JPEG gives the rows decoded before the
// damage, the rest transparent, and a null image when nothing decodes. Never
// reports an error: the slot that loaded the picture has reported it once.
// The one place where the photo viewer and the review decode.
QImage DecodePhotograph(const Picture& picture);
