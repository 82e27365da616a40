// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_reader_names.h"

#include "band_box.h"
#include "control_ids.h"
#include "spoken_names.h"
#include "system_library.h"
#include "wide_text.h"

#include <initguid.h>
#include <oleacc.h>

namespace tavrel::win32 {
namespace {

// Sets what screen readers hear for the self-drawn parts of the main window, through an
// IAccPropServices object that is created only on the first request. DescribeBandsOnRequest starts
// COM and creates that object once. Describe then writes a role, name, shortcut and description
// for each band, plus entries for the body, the lead wire and the group box. DescribeBandsAgain
// and DescribePopup do nothing until the object exists. StopDescribing releases the object before
// it uninitialises COM.
IAccPropServices* g_services = nullptr;
// Set before any attempt is made, so a failed start is never retried on later WM_GETOBJECT
// messages.
bool g_asked = false;
decltype(&CoUninitialize) g_uninitialize = nullptr;

void SetText(HWND control, const MSAAPROPID& property, const std::wstring& text) {
    g_services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                               text.c_str());
}

void SetRole(HWND control, long role) {
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = role;
    g_services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                            value);
}

// With announce true, a name-change event is raised for every band so that a screen reader rereads
// a band whose colour or key has changed.
void Describe(HWND mainWindow, bool announce) {
    const Bands bands = BandsOf(mainWindow);
    for (int number = 1; number <= 5; ++number) {
        HWND band = bands[number];
        const SpokenBand spoken = SpokenBandOf(band);
        SetRole(band, ROLE_SYSTEM_BUTTONMENU);
        SetText(band, PROPID_ACC_NAME, spoken.name);
        SetText(band, PROPID_ACC_KEYBOARDSHORTCUT, spoken.key);
        SetText(band, PROPID_ACC_DESCRIPTION, spoken.description);
        if (announce) {
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, band, OBJID_CLIENT, CHILDID_SELF);
        }
    }
    // The bands are children of the body, so band 1's parent is the body.
    HWND body = GetParent(bands[1]);
    SetRole(body, ROLE_SYSTEM_GRAPHIC);
    SetText(body, PROPID_ACC_NAME, Wide(design::kBodyName));
    SetText(body, PROPID_ACC_DESCRIPTION, Wide(design::kBodyDescription));
    HWND wire = GetDlgItem(GetDlgItem(mainWindow, kGroupBoxId), kLeadWireId);
    SetRole(wire, ROLE_SYSTEM_GRAPHIC);
    SetText(wire, PROPID_ACC_NAME, Wide(design::kLeadWireName));
    HWND group = GetDlgItem(mainWindow, kGroupBoxId);
    SetRole(group, ROLE_SYSTEM_GROUPING);
}

// A band's number, 1 to 5, from its id in the body; 0 for another window.
int BandNumber(HWND band) {
    // For example, the id kFirstBandId + 2 gives 3; any id outside the five band ids falls outside
    // 1 to 5 and gives 0.
    const int number = GetDlgCtrlID(band) - kFirstBandId + 1;
    return number >= 1 && number <= 5 ? number : 0;
}

} // namespace

SpokenBand SpokenBandOf(HWND band) {
    const int number = BandNumber(band);
    if (number == 0) {
        return {};
    }
    const Bands bands = BandsOf(GetAncestor(band, GA_ROOT));
    // The key comes from the band's shown place, not its number, so the shortcut spoken for a band
    // can differ from its number.
    const std::wstring key = BandKeyText(ShownPlace(bands, number));
    // The key is ASCII ("Ctrl+1"), the same bytes in UTF-8.
    return {Wide(design::BandSpokenName(number, BandColour(band))), key,
            Wide(design::BandPressDescription(std::string(key.begin(), key.end())))};
}

std::wstring SpokenPopupName(HWND band) {
    const int number = BandNumber(band);
    return number == 0 ? std::wstring() : Wide(design::kBandPlaceNames[number - 1]);
}

std::wstring BandKeyText(int shownPlace) {
    if (shownPlace < 1 || shownPlace > 5) {
        return {};
    }
    return L"Ctrl+" + std::to_wstring(shownPlace);
}

void DescribeBandsOnRequest(HWND mainWindow) {
    if (g_asked) {
        return;
    }
    g_asked = true;
    auto* initialize = SystemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    auto* create = SystemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    auto* uninitialize = SystemFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    if (initialize == nullptr || create == nullptr || uninitialize == nullptr ||
        FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED))) {
        return;
    }
    // Kept only after CoInitializeEx has succeeded, so StopDescribing balances that call even when
    // creating the service fails below.
    g_uninitialize = uninitialize;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void**>(&g_services)))) {
        g_services = nullptr;
        return;
    }
    Describe(mainWindow, false);
}

void DescribeBandsAgain(HWND mainWindow) {
    if (g_services != nullptr) {
        Describe(mainWindow, true);
    }
}

void DescribePopup(HMENU popup, HWND band) {
    const std::wstring name = SpokenPopupName(band);
    if (g_services == nullptr || name.empty()) {
        return;
    }
    g_services->SetHmenuPropStr(popup, CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
}

void StopDescribing() {
    if (g_services != nullptr) {
        // The service is released while COM is still initialised; CoUninitialize comes last.
        g_services->Release();
        g_services = nullptr;
    }
    if (g_uninitialize != nullptr) {
        g_uninitialize();
        g_uninitialize = nullptr;
    }
}

} // namespace tavrel::win32
