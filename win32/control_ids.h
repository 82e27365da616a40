// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls' identifiers: a control's name in the window definition
// becomes its id, by which the window, the tests and assistive technology
// find it (GetDlgItem on its parent).
namespace tavrel::win32 {

enum ControlId : int {
    kGroupBoxId = 1001,    // 分组框1, in the main window
    kTypeLabelId = 1004,   // 标签4, in the group box
    kResultLabelId = 1003, // 标签3
    kColourLabelId = 1002, // 标签2
    kResultBoxId = 1031,   // 编辑框1
    kFourBandsId = 1021,   // 单选框1 "四环"
    kFiveBandsId = 1022,   // 单选框2 "五环"
    kBodyId = 1061,        // 外形框1
    kLeadWireId = 1051,    // 标签1
    kCreditsId = 1041,     // 简单超文本框1, in the main window
    kFirstBandId = 1011,   // 图片框1 to 图片框5 are 1011 to 1015, in the body
};

// The colour items of the pop-up: position 1 to 13 in the colour table is
// the command id kFirstColourItemId + position - 1.
inline constexpr int kFirstColourItemId = 101;
// Ctrl+1 to Ctrl+5: the first to fifth band shown, from left to right.
inline constexpr int kFirstBandKeyId = 201;

// The window classes, for FindWindow and for the tests.
inline constexpr const wchar_t* kMainWindowClass = L"TavrelMainWindow";
inline constexpr const wchar_t* kGroupBoxClass = L"TavrelGroupBox";
inline constexpr const wchar_t* kBodyClass = L"TavrelResistorBody";
inline constexpr const wchar_t* kBandClass = L"TavrelBand";
inline constexpr const wchar_t* kLeadWireClass = L"TavrelLeadWire";

} // namespace tavrel::win32
