// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks of the window's look read from a grab of its client area, as the
// user sees it, at whatever scale the window is drawn: the group box's
// inside and the labels' backgrounds in the face colour, the group box's
// top edge whole and through the middle of its caption, and the credits'
// ink above the rows that a tall caption takes from the client area. Each
// answers an empty text when the look holds, else what it saw.
// Places are the window's, written out: the group box at (28, 16), 344 x
// 288; 标签4, 标签2 and 标签3 at (40, 15), (40, 68) and (40, 188) in it,
// 120 x 24; the credits at (100, 312), 220 x 42.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace looks {

inline int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

inline QString Rgb(QRgb c) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The window's client area as drawn, in device pixels.
inline QImage Client(QWidget* window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour at the centre of the window's pixel (x, y).
inline QRgb At(const QImage& client, int x, int y) {
    const qreal r = client.devicePixelRatio();
    return client.pixel(static_cast<int>(std::floor((x + 0.5) * r)),
                        static_cast<int>(std::floor((y + 0.5) * r))) &
           0xFFFFFF;
}

// Window pixels inside the group box where only its inside shows, and the
// corners of the three labels (just inside them, where no text reaches):
// all must be the face colour.
inline QString InsideIsTheFace(const QImage& client, QRgb face) {
    struct Spot {
        const char* what;
        QPoint inGroup;
    };
    const Spot spots[] = {
        {"group box, left of 标签4", {20, 20}},
        {"group box, between its top edge and 标签4", {100, 12}},
        {"group box, right of 五环", {300, 50}},
        {"group box, right of the lead wire", {330, 134}},
        {"group box, between 标签3 and the result box", {100, 215}},
        {"group box, right of the result box", {320, 240}},
        {"group box, below the result box", {150, 275}},
        {"group box, left of the body", {8, 160}},
        {"标签4, top left", {41, 16}},
        {"标签4, bottom right", {158, 37}},
        {"标签2, top right", {158, 69}},
        {"标签2, bottom left", {41, 90}},
        {"标签3, top right", {158, 189}},
        {"标签3, bottom left", {41, 210}},
    };
    QStringList wrong;
    for (const Spot& spot : spots) {
        const QPoint p = spot.inGroup + QPoint(28, 16);
        const QRgb seen = At(client, p.x(), p.y());
        if (seen != (face & 0xFFFFFF)) {
            wrong << QStringLiteral("%1 (window %2, %3) is %4")
                         .arg(QString::fromUtf8(spot.what))
                         .arg(p.x())
                         .arg(p.y())
                         .arg(Rgb(seen));
        }
    }
    return wrong.isEmpty() ? QString()
                           : QStringLiteral("not the face colour %1: %2")
                                 .arg(Rgb(face), wrong.join(QStringLiteral("; ")));
}

// The group box's top edge: in the band above 标签4 (group rows 0 to 14),
// the edge is any dot off the face colour outside the caption, and the
// caption the ink at least half as strong as its text colour on the rows
// where the edge does not run at the box's right end. The edge must be
// whole from a few pixels right of the caption to the box's right end, and
// from its left end to a few pixels left of the caption; its top row must
// cross the caption between the caption's top and bottom ink, and all of it
// stand above 标签4 (group row 15).
inline QString TopEdgeIsWhole(const QImage& client, QRgb face, QRgb text) {
    const qreal r = client.devicePixelRatio();
    // Device pixels wholly inside the box: at a fractional scale the box's
    // first and last ones also hold some of the window around it.
    const int left = qCeil(28 * r);
    const int top = qCeil(16 * r);
    const int right = qFloor((28 + 344) * r) - 1;
    const int bandBottom = qCeil((16 + 15) * r) - 1; // the last device row above 标签4
    const int strong = std::max(60, Distance(text, face) / 2);
    // The edge's rows as a column near the box's right end has them; the
    // caption is the strong ink in the first sixth on the other rows (a
    // high-contrast theme may draw the edge in the text's own colour).
    QList<int> edgeRows;
    for (int y = top; y <= bandBottom; ++y) {
        if (Distance(client.pixel(right - qCeil(10 * r), y), face) >= 8) {
            edgeRows << y;
        }
    }
    int captionLeft = -1, captionRight = -1, inkTop = -1, inkBottom = -1;
    for (int x = left + qCeil(3 * r); x <= left + qFloor(344 * r / 6); ++x) {
        for (int y = top; y <= bandBottom; ++y) {
            if (!edgeRows.contains(y) && Distance(client.pixel(x, y), face) >= strong) {
                captionLeft = captionLeft < 0 ? x : captionLeft;
                captionRight = x;
                inkTop = inkTop < 0 ? y : std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    if (captionLeft < 0) {
        return QStringLiteral("no caption in the group box's top band (window rows 16 to 30)");
    }
    // Edge rows of a column; -1 where the column has none.
    const auto edge = [&](int x, int* lowest) {
        int first = -1;
        for (int y = top; y <= bandBottom; ++y) {
            if (Distance(client.pixel(x, y), face) >= 8) {
                first = first < 0 ? y : first;
                *lowest = y;
            }
        }
        return first;
    };
    const int allowance = qCeil(5 * r); // the gap either side, and a glyph's bearing
    QList<int> gaps;
    int edgeTop = -1, edgeLowest = -1;
    const auto walk = [&](int from, int to) {
        for (int x = from; x <= to; ++x) {
            int lowest = -1;
            const int first = edge(x, &lowest);
            if (first < 0) {
                gaps << x;
                continue;
            }
            edgeTop = edgeTop < 0 ? first : std::min(edgeTop, first);
            edgeLowest = std::max(edgeLowest, lowest);
        }
    };
    // From just inside the box's corners, where a frame may round off.
    walk(left + qCeil(3 * r), captionLeft - allowance);
    walk(captionRight + allowance, right - qCeil(3 * r));
    const auto logical = [r](int device) { return QString::number(device / r, 'f', 1); };
    const QString seen =
        QStringLiteral("caption ink at window x %1 to %2, rows %3 to %4; edge rows %5 to %6")
            .arg(logical(captionLeft), logical(captionRight + 1), logical(inkTop),
                 logical(inkBottom + 1), edgeTop < 0 ? QStringLiteral("none") : logical(edgeTop),
                 edgeLowest < 0 ? QStringLiteral("none") : logical(edgeLowest + 1));
    if (!gaps.isEmpty()) {
        return QStringLiteral("the top edge is broken in %1 device columns above 标签4, the "
                              "first at window x %2 (%3)")
            .arg(gaps.size())
            .arg(logical(gaps.first()), seen);
    }
    if (edgeTop <= inkTop || edgeTop >= inkBottom) {
        return QStringLiteral("the top edge does not run through the caption: ") + seen;
    }
    return {};
}

// The rows of the credits' ink: any dot in the panel's columns, from its
// top down to the end of the client area, off the face colour by 24 or
// more (faint edges of glyphs included). Answers an empty text when every
// such row lies above window row `lastShown` + 1 and there are at least two
// lines of text.
inline QString CreditsEndBy(const QImage& client, QRgb face, int lastShown) {
    const qreal r = client.devicePixelRatio();
    const int left = qFloor(100 * r);
    const int right = qCeil(320 * r) - 1;
    QList<int> rows;
    for (int y = qFloor(312 * r); y < client.height(); ++y) {
        for (int x = left; x <= right; ++x) {
            if (Distance(client.pixel(x, y), face) >= 24) {
                rows << y;
                break;
            }
        }
    }
    if (client.height() < qCeil(354 * r)) {
        return QStringLiteral("the client area is %1 rows high, not the whole panel")
            .arg(client.height() / r);
    }
    int lines = rows.isEmpty() ? 0 : 1;
    for (int i = 1; i < rows.size(); ++i) {
        lines += rows[i] > rows[i - 1] + 1 ? 1 : 0;
    }
    const QString seen = rows.isEmpty()
                             ? QStringLiteral("no ink")
                             : QStringLiteral("ink from window row %1 to %2 (device rows %3 to %4, "
                                              "%5x), %6 line(s)")
                                   .arg(rows.first() / r, 0, 'f', 1)
                                   .arg((rows.last() + 1) / r, 0, 'f', 1)
                                   .arg(rows.first())
                                   .arg(rows.last())
                                   .arg(r)
                                   .arg(lines);
    if (lines < 2) {
        return QStringLiteral("the credits do not show two lines: ") + seen;
    }
    // The last device row with ink must end by the end of window row lastShown.
    if (rows.last() + 1 > (lastShown + 1) * r + 1e-6) {
        return QStringLiteral("the credits reach below window row %1: ").arg(lastShown) + seen;
    }
    return {};
}

} // namespace looks
