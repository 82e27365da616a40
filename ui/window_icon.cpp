#include "window_icon.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace tavrel {
namespace {

struct IconImage {
    int size;
    const std::uint32_t* argb; // size x size pixels, 0xAARRGGBB, row by row
};

#include "window_icon_pixels.inc"

} // namespace

QIcon WindowIcon() {
    // The X11 window icon carries every size, so all of them are needed as
    // soon as the window is created; from pixels that are already decoded
    // this takes a fraction of a millisecond.
    QIcon icon;
    for (const IconImage& image : kIconImages) {
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.argb),
                                                 image.size, image.size,
                                                 QImage::Format_ARGB32)));
    }
    return icon;
}

} // namespace tavrel
