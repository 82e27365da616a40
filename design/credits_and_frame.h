// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Two parts of the window whose look depends on the platform's text and
// frame, laid out here once so that both front-ends draw them alike: the
// credits panel 简单超文本框1 and the group box 分组框1's frame and caption.
// Pixels are design pixels at 96 DPI, scaled with the rest of the window.

#include <string_view>

namespace tavrel::design {

// --- The credits panel ------------------------------------------------------
// The window keeps its outer size of 407 x 387 whatever the window manager's
// caption, so the client area shrinks as the caption grows: a 41-pixel
// caption (the tallest among the desktops' own) leaves client rows 0 to 345,
// and the panel (rows 312 to 353) shows only its first 34 rows. The credits
// are therefore two lines at a fixed pitch from the panel's top-left corner,
// whatever line spacing the face has of its own: at the window's 12-pixel
// text the second line's lowest ink (a descender, the link's underline)
// stays within the two lines' 30 rows, inside the 33 (panel rows 0 to 32)
// that such a caption leaves of the panel above the client's last row.

// Where the first line's top stands in the panel, and how far the text
// stands in from the panel's left edge.
inline constexpr int kCreditsTop = 0;
inline constexpr int kCreditsLeft = 0;
// From one line's top to the next: the line's whole height, leading included.
inline constexpr int kCreditsLinePitch = 15;
inline constexpr int kCreditsLines = 2;
// The lowest panel row that may hold ink, whatever the caption up to 41
// pixels: the client's last visible row (345) less one, less the panel's top.
inline constexpr int kCreditsLowestInkRow = 345 - 1 - 312;
static_assert(kCreditsTop + kCreditsLines * kCreditsLinePitch <= kCreditsLowestInkRow,
              "the credits' lines must end above what a 41-pixel caption leaves");

// The first line names the program; the second what it is built with and
// links to that runtime's licence, as "基于 <runtime> 构建，<licence>". The
// runtime's name (with its version where the front-end knows it) and the
// licence link are each front-end's own.
inline constexpr std::string_view kCreditsProgram = "Tavrel";
inline constexpr std::string_view kCreditsProgramRest = " 1.2 色环电阻计算器";
inline constexpr std::string_view kCreditsBuiltWith = "基于 ";
inline constexpr std::string_view kCreditsBuiltWithEnd = " 构建，";

// --- The group box's frame and caption --------------------------------------
// The caption stands on the box's top edge, its text kCaptionLeft pixels in
// from the box's left edge, with a gap of the face colour kCaptionGap pixels
// wide either side of the text, where the frame's top edge is interrupted.
inline constexpr int kCaptionLeft = 8;
inline constexpr int kCaptionGap = 2;

// The frame's top edge runs through the middle of the caption's line: half
// the line's height below the box's top, rounded down. The labels at the
// box's top (标签4 at 15) stand below it, inside the frame.
constexpr int FrameTop(int captionLineHeight) { return captionLineHeight / 2; }

} // namespace tavrel::design
