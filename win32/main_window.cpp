// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "band_box.h"
#include "color_menu.h"
#include "control_ids.h"
#include "credits_and_frame.h"
#include "evaluate_bands.h"
#include "group_box.h"
#include "lead_wire.h"
#include "resistor_body.h"
#include "screen_reader_names.h"
#include "system_library.h"
#include "system_look.h"
#include "wide_text.h"
#include "window_layout.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>

namespace tavrel::win32 {
namespace {

constexpr int kIconId = 1;

// What the credits panel shows: the program, and the runtime it is built
// with, whose licence a user may want to read, one line each.
std::wstring CreditsText() {
    return Wide(design::kCreditsProgram) + Wide(design::kCreditsProgramRest) + L"\n" +
           Wide(design::kCreditsBuiltWith) + L"MinGW-w64" + Wide(design::kCreditsBuiltWithEnd) +
           L"<a href=\"https://gcc.gnu.org/onlinedocs/libstdc++/manual/license.html\">"
           L"运行库许可证</a>";
}

// The link control draws its first line at its top-left corner and each
// further line a character cell lower; a font whose cell is the design's
// line pitch (a positive height asks for the cell, not the character) puts
// the lines where the design has them.
static_assert(design::kCreditsTop == 0 && design::kCreditsLeft == 0,
              "the link control starts its text at its own corner");
HFONT CreateCreditsFont(HFONT gui, const DpiScale& scale) {
    LOGFONTW font{};
    GetObjectW(gui, sizeof font, &font);
    font.lfHeight = scale(design::kCreditsLinePitch);
    font.lfWidth = 0;
    return CreateFontIndirectW(&font);
}

HWND CreateChild(HWND parent, const wchar_t* type, const design::ControlDesign& design, DWORD style,
                 DWORD exStyle, int id, const DpiScale& scale) {
    const std::wstring text = Wide(design.text);
    const RECT place = scale(design.place);
    return CreateWindowExW(exStyle, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left,
                           place.top, place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

const design::ControlDesign& D(design::Control control) {
    return design::Design(control);
}

// A window already at its place is left alone: at start-up every control is
// made where it belongs, and the main window usually at its size, and a
// move costs the system a round of messages. A top-level window's place is
// on the screen (it has no parent to map to).
void Move(HWND control, const RECT& place) {
    RECT now;
    GetWindowRect(control, &now);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&now), 2);
    if (EqualRect(&now, &place)) {
        return;
    }
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The outer corner that centres an outer size on the whole primary screen,
// each half rounded down.
POINT CentredCorner(int width, int height) {
    const auto half = [](int total, int size) {
        const int spare = total - size;
        return spare >= 0 ? spare / 2 : -((-spare + 1) / 2);
    };
    return {half(GetSystemMetrics(SM_CXSCREEN), width),
            half(GetSystemMetrics(SM_CYSCREEN), height)};
}

bool IsWebLink(const wchar_t* url) {
    return _wcsnicmp(url, L"http://", 7) == 0 || _wcsnicmp(url, L"https://", 8) == 0;
}

} // namespace

bool MainWindow::RegisterClasses(HINSTANCE instance) {
    RegisterGroupBoxClass(instance);
    RegisterBodyClass(instance);
    RegisterBandClass(instance);
    RegisterLeadWireClass(instance);

    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Proc;
    type.hInstance = instance;
    type.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 0,
                                               0, LR_DEFAULTSIZE | LR_SHARED));
    type.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kMainWindowClass;
    return RegisterClassExW(&type) != 0;
}

bool MainWindow::Create(HINSTANCE instance, const std::function<void(MainWindow&)>& created) {
    m_created = created;
    // At the primary screen's DPI first; a window that comes up on another
    // monitor is fitted again to that monitor's.
    const DpiScale primary{GetDpiForSystem()};
    const int width = primary(design::kOuterWidth);
    const int height = primary(design::kOuterHeight);
    const POINT corner = CentredCorner(width, height);
    const std::wstring caption = Wide(design::kCaption);
    // A fixed single frame with a caption and a close button only.
    CreateWindowExW(WS_EX_CONTROLPARENT, kMainWindowClass, caption.c_str(),
                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, corner.x, corner.y,
                    width, height, nullptr, nullptr, instance, this);
    if (m_hwnd == nullptr) {
        return false;
    }

    // Whatever size and place the system gave it, the window opens at its
    // outer size, centred on the primary screen.
    const int dpiWidth = m_scale(design::kOuterWidth);
    const int dpiHeight = m_scale(design::kOuterHeight);
    const POINT centred = CentredCorner(dpiWidth, dpiHeight);
    Move(m_hwnd, RECT{centred.x, centred.y, centred.x + dpiWidth, centred.y + dpiHeight});
    ShowWindow(m_hwnd, SW_SHOWNORMAL);
    UpdateWindow(m_hwnd);
    return true;
}

LRESULT CALLBACK MainWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self != nullptr ? self->Handle(message, wParam, lParam)
                           : DefWindowProcW(hwnd, message, wParam, lParam);
}

void MainWindow::CreateControls() {
    using design::Control;
    // Created in the order Tab visits them, which is also their stacking
    // order: the body above the wire that runs under it.
    m_group = CreateChild(m_hwnd, kGroupBoxClass, D(Control::GroupBox), WS_CLIPCHILDREN,
                          WS_EX_CONTROLPARENT, kGroupBoxId, m_scale);
    const DWORD label = SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX;
    CreateChild(m_group, L"STATIC", D(Control::TypeLabel), label, 0, kTypeLabelId, m_scale);
    const DWORD radio = BS_AUTORADIOBUTTON | BS_VCENTER | BS_MULTILINE | WS_TABSTOP;
    HWND four = CreateChild(m_group, L"BUTTON", D(Control::FourBands), radio | WS_GROUP, 0,
                            kFourBandsId, m_scale);
    HWND five =
        CreateChild(m_group, L"BUTTON", D(Control::FiveBands), radio, 0, kFiveBandsId, m_scale);
    SendMessageW(four, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(five, BM_SETCHECK, BST_CHECKED, 0);
    CreateChild(m_group, L"STATIC", D(Control::ColourLabel), label | WS_GROUP, 0, kColourLabelId,
                m_scale);
    m_body = CreateChild(m_group, kBodyClass, D(Control::Body), WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                         0, kBodyId, m_scale);
    for (int number = 1; number <= 5; ++number) {
        const int position = design::kInitialBandPositions[static_cast<std::size_t>(number - 1)];
        CreateBand(m_body, number, kStandardBandColors[static_cast<std::size_t>(position - 1)]);
    }
    CreateChild(m_group, kLeadWireClass, D(Control::LeadWire), WS_CLIPSIBLINGS, 0, kLeadWireId,
                m_scale);
    CreateChild(m_group, L"STATIC", D(Control::ResultLabel), label, 0, kResultLabelId, m_scale);
    HWND result =
        CreateChild(m_group, L"EDIT", D(Control::ResultBox),
                    ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_LEFT | WS_TABSTOP | WS_GROUP,
                    WS_EX_STATICEDGE, kResultBoxId, m_scale);
    SendMessageW(result, EM_SETLIMITTEXT, 0, 0); // no limit of its own

    HWND credits =
        CreateChild(m_hwnd, WC_LINK, D(Control::Credits), WS_TABSTOP, 0, kCreditsId, m_scale);
    SetWindowTextW(credits, CreditsText().c_str());

    ACCEL keys[6];
    for (int place = 1; place <= 5; ++place) {
        keys[place - 1] = {FVIRTKEY | FCONTROL, static_cast<WORD>('0' + place),
                           static_cast<WORD>(kFirstBandKeyId + place - 1)};
    }
    keys[5] = {FVIRTKEY, VK_ESCAPE, IDCANCEL};
    m_keys = CreateAcceleratorTableW(keys, 6);
}

void MainWindow::KeepMoveAndCloseOnly() {
    HMENU menu = GetSystemMenu(m_hwnd, FALSE);
    for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        DeleteMenu(menu, command, MF_BYCOMMAND);
    }
}

HWND MainWindow::Find(int id) const {
    HWND inWindow = GetDlgItem(m_hwnd, id);
    return inWindow != nullptr ? inWindow : GetDlgItem(m_group, id);
}

HWND MainWindow::band(int number) const {
    return number >= 1 && number <= 5 ? GetDlgItem(m_body, kFirstBandId + number - 1) : nullptr;
}

void MainWindow::FitToDpi(UINT dpi) {
    m_scale = DpiScale{dpi};
    m_guiFont.reset(CreateGuiFont(dpi));
    m_menuFont.reset(CreateMenuFont(dpi));
    m_resultFont.reset(CreateResultFont(dpi));
    m_creditsFont.reset(CreateCreditsFont(m_guiFont.get(), m_scale));
    for (const int id :
         {kGroupBoxId, kTypeLabelId, kFourBandsId, kFiveBandsId, kColourLabelId, kResultLabelId}) {
        SendMessageW(Find(id), WM_SETFONT, reinterpret_cast<WPARAM>(m_guiFont.get()), FALSE);
    }
    SendMessageW(Find(kCreditsId), WM_SETFONT, reinterpret_cast<WPARAM>(m_creditsFont.get()),
                 FALSE);
    SendMessageW(Find(kResultBoxId), WM_SETFONT, reinterpret_cast<WPARAM>(m_resultFont.get()),
                 FALSE);
    const auto icon = [dpi](int metricX, int metricY) {
        return reinterpret_cast<LPARAM>(LoadImageW(
            GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
            GetSystemMetricsForDpi(metricX, dpi), GetSystemMetricsForDpi(metricY, dpi), LR_SHARED));
    };
    SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, icon(SM_CXSMICON, SM_CYSMICON));
    SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, icon(SM_CXICON, SM_CYICON));
    PlaceControls();
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::PlaceControls() {
    using design::Control;
    Move(m_group, m_scale(D(Control::GroupBox).place));
    Move(Find(kCreditsId), m_scale(D(Control::Credits).place));
    const struct {
        int id;
        design::Control control;
    } inGroup[] = {
        {kTypeLabelId, Control::TypeLabel},
        {kFourBandsId, Control::FourBands},
        {kFiveBandsId, Control::FiveBands},
        {kColourLabelId, Control::ColourLabel},
        {kBodyId, Control::Body},
        {kLeadWireId, Control::LeadWire},
        {kResultLabelId, Control::ResultLabel},
        {kResultBoxId, Control::ResultBox},
    };
    for (const auto& control : inGroup) {
        Move(GetDlgItem(m_group, control.id), m_scale(D(control.control).place));
    }
    // The layout in force is told by band 3, which only the four-band
    // layout hides.
    int lefts[5];
    const auto& design = IsBandShown(band(3)) ? design::kFiveBandLefts : design::kFourBandLefts;
    std::copy(design.begin(), design.end(), lefts);
    for (int number = 1; number <= 5; ++number) {
        Move(band(number), m_scale(design::Place{lefts[number - 1], design::kBandTop,
                                                 design::kBandWidth, design::kBandHeight}));
    }
}

void MainWindow::PlaceBands(const int (&lefts)[5]) {
    for (int number = 1; number <= 5; ++number) {
        if (number == 3 && !IsBandShown(band(3))) {
            continue; // a hidden band keeps its place
        }
        SetWindowPos(band(number), nullptr, m_scale(lefts[number - 1]), m_scale(design::kBandTop),
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool MainWindow::PreTranslate(MSG& message) {
    return TranslateAcceleratorW(m_hwnd, m_keys, &message) != 0 ||
           IsDialogMessageW(m_hwnd, &message) != 0;
}

void MainWindow::BandPressed(HWND source) {
    m_selectedBand = source;
    const bool withoutMouse = m_pressedWithoutMouse;
    m_pressedWithoutMouse = false;
    m_choiceMovesFocus = withoutMouse;

    // A new pop-up for every press, modal, just below and right of the
    // cursor. Opened without the mouse, it stands just below and right of
    // the band's centre instead, with the band's colour highlighted: once
    // the pop-up is on the screen and waits for input (WM_ENTERIDLE), the
    // menu's own keys move the highlight there.
    HMENU popup = BuildColourPopup();
    DescribePopup(popup, source);
    POINT at{};
    if (withoutMouse) {
        RECT place;
        GetWindowRect(source, &place);
        at = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        m_highlightSteps = 1;
        for (int position = 1; position <= kBandColorCount; ++position) {
            if (BandColorAt(position) == BandColour(source)) {
                m_highlightSteps = position;
            }
        }
    } else {
        GetCursorPos(&at);
    }
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x + m_scale(3),
                   at.y + m_scale(3), 0, m_hwnd, nullptr);
    m_highlightSteps = 0;
    DestroyMenu(popup);
}

void MainWindow::ColorChosen(int itemId) {
    const int position = ColourPosition(itemId);
    if (position == 0 || m_selectedBand == nullptr) {
        return;
    }
    m_currentColor = BandColorAt(position);
    SetBandColour(m_selectedBand, m_currentColor);
    const bool four = SendMessageW(Find(kFourBandsId), BM_GETCHECK, 0, 0) == BST_CHECKED;
    RefreshResult(four ? 4 : 5);
    DescribeBandsAgain(m_hwnd);
    if (m_choiceMovesFocus) {
        m_choiceMovesFocus = false;
        SetFocus(Find(kResultBoxId));
    }
}

void MainWindow::SwitchToFourBands() {
    ShowWindow(band(3), SW_HIDE);
    int lefts[5];
    std::copy(design::kFourBandLefts.begin(), design::kFourBandLefts.end(), lefts);
    PlaceBands(lefts);
    RefreshResult(4);
    DescribeBandsAgain(m_hwnd);
}

void MainWindow::SwitchToFiveBands() {
    ShowWindow(band(3), SW_SHOW);
    int lefts[5];
    std::copy(design::kFiveBandLefts.begin(), design::kFiveBandLefts.end(), lefts);
    PlaceBands(lefts);
    RefreshResult(5);
    DescribeBandsAgain(m_hwnd);
}

void MainWindow::RefreshResult(int bandMode) {
    const std::string text =
        EvaluateBands(bandMode, BandColour(band(1)), BandColour(band(2)), BandColour(band(3)),
                      BandColour(band(4)), BandColour(band(5)));
    SetWindowTextW(Find(kResultBoxId), Wide(text).c_str());
}

void MainWindow::PressShownBand(int place) {
    const Bands bands = BandsOf(m_hwnd);
    for (int number = 1; number <= 5; ++number) {
        if (ShownPlace(bands, number) == place) {
            m_pressedWithoutMouse = true;
            SendMessageW(m_hwnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(bands[number]), kBandPressed),
                         reinterpret_cast<LPARAM>(bands[number]));
            return;
        }
    }
}

void MainWindow::OpenLink(const wchar_t* url) {
    // Only web links leave the program.
    if (IsWebLink(url)) {
        static auto* const open =
            SystemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
        if (open != nullptr) {
            open(m_hwnd, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
        }
    }
}

void MainWindow::MoveFocus(bool backwards) {
    HWND next = GetNextDlgTabItem(m_hwnd, GetFocus(), backwards ? TRUE : FALSE);
    if (next != nullptr) {
        SetFocus(next);
    }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // The controls are made at their places for the window's DPI.
        m_scale = DpiScale{GetDpiForWindow(m_hwnd)};
        CreateControls();
        KeepMoveAndCloseOnly();
        FitToDpi(GetDpiForWindow(m_hwnd));
        if (m_created) {
            m_created(*this);
        }
        // The first control in Tab order takes the focus when the window is
        // first activated, as it is shown (WM_ACTIVATE). A SetFocus here
        // would activate the window while it is still hidden, and under
        // Wine that activation's round of work then stands between the
        // program's start and its window reaching the screen.
        m_lastFocus = GetNextDlgTabItem(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        const auto source = reinterpret_cast<HWND>(lParam);
        if (source != nullptr && code == kBandPressed && id >= kFirstBandId &&
            id < kFirstBandId + 5) {
            BandPressed(source);
        } else if (source == nullptr && code == 0 && ColourPosition(id) != 0) {
            ColorChosen(id);
        } else if (source == nullptr && code == 1 && id >= kFirstBandKeyId &&
                   id < kFirstBandKeyId + 5) {
            PressShownBand(id - kFirstBandKeyId + 1);
        } else if (id == IDCANCEL) {
            SendMessageW(m_hwnd, WM_CLOSE, 0, 0);
        } else if (id == kFourBandsId && code == BN_CLICKED) {
            SwitchToFourBands();
        } else if (id == kFiveBandsId && code == BN_CLICKED) {
            SwitchToFiveBands();
        }
        return 0;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == static_cast<UINT_PTR>(kCreditsId) &&
            (header->code == NM_CLICK || header->code == NM_RETURN)) {
            OpenLink(reinterpret_cast<const NMLINK*>(lParam)->item.szUrl);
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, FaceTextColour());
        SetBkColor(dc, FaceColour());
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CTLCOLOREDIT: {
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, ToColorRef(design::kResultText));
        SetBkColor(dc, ToColorRef(design::kResultBackground));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType == ODT_MENU) {
            MeasureColourItem(*item, m_hwnd, m_menuFont.get());
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType == ODT_MENU) {
            DrawColourItem(*item, m_hwnd, m_menuFont.get());
            return TRUE;
        }
        break;
    }
    case WM_ENTERIDLE:
        // The pop-up opened by keys is on the screen: down to the band's
        // colour, one item at a time, as the user would go.
        if (wParam == MSGF_MENU && m_highlightSteps > 0) {
            for (; m_highlightSteps > 0; --m_highlightSteps) {
                PostMessageW(m_hwnd, WM_KEYDOWN, VK_DOWN, 0);
            }
        }
        return 0;
    case WM_NEXTDLGCTL:
        if (LOWORD(lParam) != 0) {
            SetFocus(reinterpret_cast<HWND>(wParam));
        } else {
            MoveFocus(wParam != 0);
        }
        return 0;
    case WM_ACTIVATE:
        // The focus comes back to the control that had it, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            m_lastFocus = GetFocus();
        } else if (m_lastFocus != nullptr && IsWindow(m_lastFocus)) {
            SetFocus(m_lastFocus);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // Moved to a monitor of another DPI: the design scaled anew, at the
        // place the system suggests.
        FitToDpi(LOWORD(wParam));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top, m_scale(design::kOuterWidth),
                     m_scale(design::kOuterHeight), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        // Fonts and colours follow the system's new choice at once.
        FitToDpi(m_scale.dpi);
        DescribeBandsAgain(m_hwnd);
        break;
    case WM_GETOBJECT:
        DescribeBandsOnRequest(m_hwnd);
        break;
    case WM_DESTROY:
        if (m_keys != nullptr) {
            DestroyAcceleratorTable(m_keys);
            m_keys = nullptr;
        }
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace tavrel::win32
