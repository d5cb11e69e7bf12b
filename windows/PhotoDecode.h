#pragma once

#include <QImage>
#include <QSize>

class Picture;

// The photograph's pixels, decoded from the content the picture already holds
// (no file is read). A damaged JPEG gives the rows decoded before the damage,
// the rest transparent, and a null image when nothing decodes. Never reports
// an error: the slot that loaded the picture has reported it once.
// `shownAt`, when given, is the largest size the caller will draw it at: a
// decoder that can decode at a reduced size may stop at the least size that
// still covers it. Today the whole photograph is decoded.
// The one place where the photo viewer and the review decode.
QImage DecodePhotograph(const Picture& picture, QSize shownAt = {});
