// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How data flows through the program: the state of the calculator lives in
// the controls. Each band's colour is the BandColor stored in its BandBox
// (图片框1 to 图片框5), the band count is whether 单选框1 ("四环") is
// checked. A left press on a band runs BandPressed, which pops up the colour
// menu; the chosen item runs ColorChosen after the pop-up has closed, which
// paints the pressed band and runs RefreshResult. The radio buttons run
// SwitchToFourBands / SwitchToFiveBands, which move the bands and run
// RefreshResult too. RefreshResult is the one path to EvaluateBands: it reads
// the five bands and writes the text into 编辑框1.
// Without the mouse the same handlers run. Ctrl+1 to Ctrl+5 press the first
// to fifth band shown, from left to right, and a screen reader's Press on a
// band (BandAccessible) does the same: both go through
// BandBox::pressWithoutMouse, which raises the band's leftPressed, so
// BandPressed runs as for a click but opens the pop-up at the band with the
// band's colour highlighted, and ColorChosen then gives 编辑框1 the focus so
// that the new result is read out. A pop-up item's Press closes the pop-up
// before ColorChosen runs, as a click does. A change of the checked radio
// button runs its handler once however it was made (click, arrow key, a
// screen reader's Toggle); a click on the checked button runs it too.
// Before any of this, the start (app/platform_choice) picks the window
// system: X11 through XWayland when a Wayland session offers both and the
// user chose neither, or one line on stderr and status 1 when there is no
// display. ShowCentred then places the window itself only where it can (not
// on Wayland); on X11 it first asks the window manager what frame it will
// give the window (x11_frame), so that the window maps once, at its final
// client size, and it refits the client whenever the frame changes. On
// Wayland the window's state never becomes maximized or full screen:
// RefuseLargerStates withdraws both as they appear, and the size and place
// stay as they were. The desktop's look reaches the window
// in one place each: before the window exists the start zooms the whole
// program for the desktop's larger text (app/desktop_zoom, TextZoom), the
// window takes the desktop's face at the design's size (WindowFont), and
// FollowDesktopColours takes the theme's colours with every text made
// readable on its background, again whenever the theme changes.

#include "band_box.h"
#include "window_layout.h"

#include <QPointer>

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace Ui {
class MainWindow;
}

namespace tavrel {

class FrameExtentsWatch;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The outer size, frame and caption bar included.
    static constexpr QSize kOuterSize{design::kOuterWidth, design::kOuterHeight};

    // `created` runs once all controls exist, before the constructor returns.
    explicit MainWindow(const std::function<void(MainWindow&)>& created = {},
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Band 1 to 5 (图片框1 to 图片框5).
    BandBox* band(int number) const;
    // The colour item of table position 1 to 13.
    QAction* colorItem(int position) const;
    QMenu* colorMenu() const { return m_colorMenu; }

    BandBox* selectedBand() const { return m_selectedBand; }
    BandColor currentColor() const { return m_currentColor; }

    // The outer top-left corner that centres the window on a screen.
    static QPoint CentredCorner(const QRect& screen);
    // Shows the window at its outer size, centred on the primary screen
    // where the window places itself (X11); on Wayland the compositor
    // places it, and the outer size is the window geometry.
    void ShowCentred();

    // The credits' text and the window icon are filled in when the window
    // is first exposed (see FillOnFirstExpose).
    void setVisible(bool visible) override;

    // The band layouts: left edges of bands 1 to 5 in the body.
    static constexpr const std::array<int, 5>& kFourBandLefts = design::kFourBandLefts;
    static constexpr const std::array<int, 5>& kFiveBandLefts = design::kFiveBandLefts;

public slots:
    void BandPressed();
    void ColorChosen();
    void SwitchToFourBands();
    void SwitchToFiveBands();
    void RefreshResult(int bandMode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildColorMenu();
    void BuildCredits();
    void FollowDesktopColours();
    void FillOnFirstExpose();
    void ShowCredits();
    void DescribeForScreenReaders();
    void BindBandKeys();
    void NameBandKeys();
    void FollowRadioButtons();
    void ForgetItemInterfaces();
    void AskForFrame();
    void WatchFrame(int looks);
    void FitOuterFrame(int attemptsLeft, unsigned watch);
    QSize FittedClientSize(const QMargins& frame) const;
    void RefuseLargerStates(Qt::WindowState state);
    void OpenLink(const QUrl& url);

    std::unique_ptr<Ui::MainWindow> m_ui;
    QMenu* m_colorMenu = nullptr;
    QPointer<BandBox> m_selectedBand;
    BandColor m_currentColor = 0;
    // The pop-up was opened without the mouse: its choice moves the focus
    // to the result box.
    bool m_choiceMovesFocus = false;
    // The radio button whose check changed outside a click, until its
    // handler has run.
    const QObject* m_checkedWithoutClick = nullptr;
    QPoint m_corner;
    // False on Wayland, where the compositor places the window.
    bool m_placesItself = true;
    // On X11 a window manager may frame the window at any time: one that
    // starts after the program, or is slow on a busy machine, or replaces
    // another. Framing unmaps and maps the window again, and each time the
    // frame is watched for anew; the newest watch is the one that counts.
    bool m_watchesFrame = false;
    bool m_exposed = false;
    unsigned m_frameWatch = 0;
    // The frame extents that the window manager sets on the window, each
    // time it sets them: before the map, when asked; later, when it frames
    // the window or changes its frame, however late that is.
    std::unique_ptr<FrameExtentsWatch> m_frameExtentsWatch;
    bool m_filledOnExpose = false;
};

} // namespace tavrel
