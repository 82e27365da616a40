// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <Qt>

class QWindow;

namespace tavrel {

// Requests sent straight to a window's xdg_toplevel on native Wayland, for
// the two things Qt 6.4's xdg-shell plug-in gets wrong for a fixed-size
// window with a caption that Qt draws itself. Each does nothing (and
// returns false) on any other platform or shell, and when built with Qt
// 6.8 or later, whose plug-in gets both right by itself (see the .cpp).

// Declares the minimum and maximum size, both `windowGeometry`, in the
// units of xdg-shell's window geometry (caption and borders that Qt draws
// included), and commits them. Qt itself declares the client size there,
// which lets a compositor think the window can be resized.
bool DeclareFixedWindowGeometry(QWindow* window, QSize windowGeometry);

// Asks the compositor to take the window out of those of `states` that are
// maximized or full screen. Sent right after Qt's caption has asked for
// maximized, in the same batch of requests, it keeps the compositor from
// ever configuring the window maximized: a configure the window could not
// follow (it keeps its size), for which a strict compositor ends the
// program.
bool WithdrawStates(QWindow* window, Qt::WindowStates states);

} // namespace tavrel
