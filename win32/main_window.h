// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How data flows through the Windows program: as in the Qt window, the
// state of the calculator lives in the controls. Each band's colour is the
// BandColor kept by its band window (图片框1 to 图片框5), the band count is
// whether 单选框1 ("四环") is checked. A left press on a band sends the
// main window a WM_COMMAND whose source is that band; BandPressed pops up
// the colour menu (TrackPopupMenu, modal), and the chosen item's WM_COMMAND
// arrives after the pop-up has closed and runs ColorChosen, which paints
// the pressed band and runs RefreshResult. The radio buttons' clicks run
// SwitchToFourBands / SwitchToFiveBands, which move the bands and run
// RefreshResult too. RefreshResult is the one path to EvaluateBands: it
// reads the five bands and writes the text into 编辑框1.
// Without the mouse the same handlers run: Ctrl+1 to Ctrl+5 (the window's
// accelerators) send the shown band's press, and BandPressed then opens the
// pop-up at the band with the band's colour highlighted, and ColorChosen
// gives 编辑框1 the focus. Esc is an accelerator too, so that no control
// can claim it. Everything is placed and drawn from the 96-DPI design,
// scaled by the DPI of the monitor the window is on (WM_DPICHANGED).

#include "band_color_table.h"
#include "dpi_scale.h"
#include "gdi_object.h"

#include <windows.h>

#include <functional>

namespace tavrel::win32 {

class MainWindow {
public:
    static bool RegisterClasses(HINSTANCE instance);

    // Creates the window and its controls, runs `created` once they all
    // exist, and shows the window centred on the primary screen.
    bool Create(HINSTANCE instance, const std::function<void(MainWindow&)>& created);
    HWND hwnd() const { return m_hwnd; }

    // Messages for this window that must be taken before they reach a
    // control: its keys (accelerators) and the dialog keys (Tab, arrows).
    bool PreTranslate(MSG& message);

    HWND band(int number) const;
    HWND selectedBand() const { return m_selectedBand; }
    BandColor currentColor() const { return m_currentColor; }

    void BandPressed(HWND source);
    void ColorChosen(int itemId);
    void SwitchToFourBands();
    void SwitchToFiveBands();
    void RefreshResult(int bandMode);

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void KeepMoveAndCloseOnly();
    void FitToDpi(UINT dpi);
    void PlaceControls();
    void PlaceBands(const int (&lefts)[5]);
    void PressShownBand(int place);
    void OpenLink(const wchar_t* url);
    void MoveFocus(bool backwards);
    HWND Find(int id) const;

    HWND m_hwnd = nullptr;
    HWND m_group = nullptr;
    HWND m_body = nullptr;
    HACCEL m_keys = nullptr;
    std::function<void(MainWindow&)> m_created;
    DpiScale m_scale;
    GdiObject<HFONT> m_guiFont;
    GdiObject<HFONT> m_menuFont;
    GdiObject<HFONT> m_resultFont;
    GdiObject<HFONT> m_creditsFont;
    HWND m_selectedBand = nullptr;
    BandColor m_currentColor = 0;
    // The pop-up was opened without the mouse: its choice moves the focus
    // to the result box.
    bool m_pressedWithoutMouse = false;
    bool m_choiceMovesFocus = false;
    // Steps down to the band's colour in a pop-up opened by keys, taken
    // once the pop-up waits for input.
    int m_highlightSteps = 0;
    HWND m_lastFocus = nullptr;
};

} // namespace tavrel::win32
