// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdint>

namespace tavrel {
namespace {

struct IconImage {
    int size;
    const std::uint32_t* argb; // size x size pixels, 0xAARRGGBB, row by row
};

#include "window_icon_pixels.inc"

// The compiled-in pixels of one size, without a copy.
QImage ImageOf(const IconImage& image) {
    return QImage(reinterpret_cast<const uchar*>(image.argb), image.size, image.size,
                  QImage::Format_ARGB32);
}

// The image that serves a request best: the exact size, else the smallest
// larger one, else the largest.
const IconImage& BestFor(const QSize& size) {
    const int wanted = qMax(size.width(), size.height());
    const IconImage* best = nullptr;
    for (const IconImage& image : kIconImages) {
        if (image.size >= wanted && (best == nullptr || image.size < best->size)) {
            best = &image;
        }
    }
    return best != nullptr ? *best : kIconImages[std::size(kIconImages) - 1];
}

// Hands out pixmaps made from the compiled-in pixels when they are asked
// for, and keeps none: the X11 window icon reads every size once, when it is
// set, and a copy of all of them kept for the window's life would only add to
// the program's memory.
class WindowIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->drawImage(rect, ImageOf(BestFor(rect.size())));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        QImage image = ImageOf(BestFor(size));
        if (image.size() != size) {
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return QPixmap::fromImage(image);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const IconImage& image : kIconImages) {
            sizes << QSize(image.size, image.size);
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new WindowIconEngine; }
    QString key() const override { return QStringLiteral("tavrel-window-icon"); }
};

} // namespace

QIcon WindowIcon() {
    return QIcon(new WindowIconEngine);
}

} // namespace tavrel
