// The controls of the four dialog templates, one row per control in template order, written down from
// the layout the panel must have rather than from the .rc, so that a template that drifts shows up.
// Styles leave out WS_CHILD | WS_VISIBLE, which every control has. The pages' labels, lists, frames and
// sliders have the styles of the main dialog's controls of the same kind. Texts are the template texts;
// controls whose text is set at run time (labels from the catalogue, lists) carry none.
#pragma once

#include <windows.h>

#include <commctrl.h>

// Holds the expected controls of each dialog as constant tables that a test walks side by side
// with the parsed template, row i against control i, so a moved row is as much a mismatch as a
// changed one. Rows are filled by position, so the member order is part of every table: a member
// added in the middle would shift the values after it. The style constants are shared building
// blocks, and changing one changes the expectation for every row that uses it.
struct ControlRow {
    // Unique at most within one dialog: 1110 is a list on the colour page but a check box on the
    // hotkey page, and 1107 is a check box there but a frame on the system information page.
    // Templates store ids as unsigned 32-bit numbers, so -1 is cast before comparing and becomes
    // 0xFFFFFFFF.
    int id;
    // Compared character by character, so a lower-case entry would fail although Windows ignores
    // case in class names. Predefined classes, which a template may store as ordinals, are written
    // by name here, such as BUTTON.
    const wchar_t* className;  // upper case, as the template parser reports it
    // Must be the complete remaining style, since the test compares for equality and not bit by
    // bit: one extra or missing flag is a mismatch. Rows that differ from their kind add the bit
    // on the spot, as kPush | WS_DISABLED does for 1013.
    DWORD style;
    // Dialog units counted from the dialog's client area, not pixels. For a combo box cy includes
    // the opened list, which is why lists with a cy of 59 can stand only 14 units apart, at y 32,
    // 46, 60 and 74.
    short x, y, cx, cy;
    // An empty string, not null, where there is no text, because it is compared as a string with
    // the parsed one.
    const wchar_t* text;
};

namespace layout {

// SS_LEFT is 0, so the value is WS_GROUP alone, 0x00020000. That bit starts a new group for the
// arrow keys, so a label standing between two controls also ends the group before it.
constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
// CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2, so they share a bit and are not independent flags.
// OR-ing CBS_DROPDOWN into this constant would change nothing, so the box that accepts typed text,
// 1012, has to spell its style out.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// BS_PUSHBUTTON is 0, which leaves WS_TABSTOP, 0x00010000; with the child and visible bits a
// template holds 0x50010000. The OK button uses this too, so it is not expected to be a
// BS_DEFPUSHBUTTON.
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
// The AUTO kind toggles its own mark on a click, without help from the dialog procedure. Button
// kinds are numbers in the low four bits, 3 here, so two kinds must not be OR-ed together.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// A group box takes no input, hence no tab stop. The controls drawn inside it are its siblings,
// not its children, so their coordinates count from the dialog and moving a frame row does not
// move them.
constexpr DWORD kFrame = BS_GROUPBOX;
// TBS_HORZ is 0, so the value is TBS_BOTH (8), TBS_NOTICKS (0x10) and the tab stop, 0x00010018.
constexpr DWORD kSlider = TBS_HORZ | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP;
// Without ES_AUTOHSCROLL a single-line edit stops taking characters once its width is full. The
// border has to come from WS_BORDER, because the test expects every extended style to be 0, which
// rules out WS_EX_CLIENTEDGE.
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// The main dialog, resource 103.
inline constexpr ControlRow kMainDialog[] = {
    {1043, L"STATIC", kLabel, 92, 267, 60, 8, L""},
    {1012, L"COMBOBOX", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_DISABLED, 163, 284, 56, 56, L""},
    {1013, L"BUTTON", kPush | WS_DISABLED, 224, 285, 33, 14, L"保存"},
    {1014, L"BUTTON", kPush | WS_DISABLED, 261, 285, 33, 14, L"削除"},
    {1015, L"BUTTON", kPush | WS_DISABLED, 298, 285, 38, 14, L"名前の変更"},
    {1003, L"BUTTON", kPush | WS_GROUP, 2, 285, 62, 13, L""},
    {1060, L"STATIC", kLabel, 8, 34, 35, 8, L""},
    {1017, L"COMBOBOX", kList, 61, 32, 94, 59, L""},
    {1061, L"STATIC", kLabel, 8, 48, 35, 8, L""},
    {1018, L"COMBOBOX", kList, 61, 46, 94, 59, L""},
    {1062, L"STATIC", kLabel, 8, 62, 51, 8, L""},
    {1019, L"COMBOBOX", kList, 61, 60, 94, 59, L""},
    {1063, L"STATIC", kLabel, 8, 76, 52, 8, L""},
    {1020, L"COMBOBOX", kList, 61, 74, 94, 59, L""},
    {1022, L"BUTTON", kCheck, 6, 122, 76, 10, L""},
    {1083, L"STATIC", kLabel, 8, 137, 51, 8, L""},
    {1023, L"COMBOBOX", kList, 61, 135, 94, 59, L""},
    {1084, L"STATIC", kLabel, 8, 151, 52, 8, L""},
    {1024, L"COMBOBOX", kList, 61, 149, 95, 59, L""},
    {1085, L"STATIC", kLabel, 8, 165, 46, 8, L""},
    {1025, L"COMBOBOX", kList, 61, 163, 95, 59, L""},
    {1086, L"STATIC", kLabel, 8, 179, 51, 8, L""},
    {1026, L"COMBOBOX", kList, 61, 177, 95, 59, L""},
    {1033, L"BUTTON", kPush, 66, 285, 59, 14, L""},
    {1034, L"BUTTON", kPush, 2, 3, 33, 14, L"OK"},
    {1035, L"BUTTON", kPush, 38, 3, 33, 14, L"Cancel"},
    {1036, L"BUTTON", kPush, 73, 3, 35, 14, L""},
    {1037, L"COMBOBOX", kList, 80, 210, 76, 59, L""},
    {1041, L"STATIC", kLabel, 7, 227, 59, 8, L""},
    {1038, L"COMBOBOX", kList, 66, 226, 90, 59, L""},
    {1039, L"BUTTON", kCheck, 17, 241, 117, 10, L""},
    {1040, L"MSCTLS_TRACKBAR32", kSlider, 5, 254, 149, 13, L""},
    {1042, L"STATIC", kLabel, 9, 268, 62, 8, L""},
    {1113, L"BUTTON", kFrame, 3, 201, 157, 79, L""},
    {1059, L"BUTTON", kFrame, 3, 20, 157, 180, L""},
    {1055, L"COMBOBOX", kList, 88, 121, 67, 52, L""},
    {1056, L"STATIC", kLabel, 8, 90, 51, 8, L""},
    {1021, L"COMBOBOX", kList, 61, 88, 94, 59, L""},
    {1057, L"SYSTABCONTROL32", 0, 162, 0, 188, 280, L""},
    {1058, L"COMBOBOX", kList, 109, 3, 48, 76, L""},
};

// The colour page, resource 104.
inline constexpr ControlRow kColorPage[] = {
    {1111, L"BUTTON", kFrame, 3, 2, 174, 261, L""},
    {1110, L"COMBOBOX", kList, 21, 11, 70, 60, L""},
    {1016, L"COMBOBOX", kList, 95, 11, 76, 59, L""},
    {1044, L"STATIC", kLabel, 10, 27, 51, 8, L""},
    {1027, L"MSCTLS_TRACKBAR32", kSlider, 69, 25, 86, 13, L""},
    {1048, L"STATIC", kLabel, 156, 28, 13, 8, L"0"},
    {1045, L"STATIC", kLabel, 10, 39, 51, 8, L""},
    {1028, L"MSCTLS_TRACKBAR32", kSlider, 69, 37, 86, 13, L""},
    {1049, L"STATIC", kLabel, 156, 39, 13, 8, L"0"},
    {1046, L"STATIC", kLabel, 10, 51, 51, 8, L""},
    {1029, L"MSCTLS_TRACKBAR32", kSlider, 69, 49, 86, 13, L""},
    {1050, L"STATIC", kLabel, 156, 52, 13, 8, L"0"},
    {1047, L"STATIC", kLabel, 10, 63, 51, 8, L""},
    {1030, L"MSCTLS_TRACKBAR32", kSlider, 69, 61, 86, 13, L""},
    {1051, L"STATIC", kLabel, 156, 63, 13, 8, L"0"},
    {1054, L"STATIC", kLabel, 10, 75, 51, 8, L""},
    {1031, L"MSCTLS_TRACKBAR32", kSlider, 69, 73, 86, 13, L""},
    {1052, L"STATIC", kLabel, 156, 75, 13, 8, L"0"},
    {1053, L"STATIC", SS_BITMAP, 11, 87, 13, 14, L""},
};

// The hotkey page, resource 106.
inline constexpr ControlRow kHotKeyPage[] = {
    {1088, L"STATIC", kLabel, 9, 29, 67, 8, L""},
    {1112, L"BUTTON", kFrame, 4, 1, 178, 261, L""},
    {1096, L"EDIT", kEdit, 96, 26, 80, 14, L""},
    {1089, L"STATIC", kLabel, 9, 44, 85, 8, L""},
    {1097, L"EDIT", kEdit, 96, 40, 80, 14, L""},
    {1090, L"STATIC", kLabel, 9, 57, 83, 18, L""},
    {1098, L"EDIT", kEdit, 96, 58, 80, 14, L""},
    {1091, L"STATIC", kLabel, 9, 76, 84, 16, L""},
    {1099, L"EDIT", kEdit, 96, 76, 80, 14, L""},
    {1092, L"STATIC", kLabel, 9, 97, 67, 8, L""},
    {1100, L"EDIT", kEdit, 96, 93, 80, 14, L""},
    {1093, L"STATIC", kLabel, 9, 110, 67, 8, L""},
    {1101, L"EDIT", kEdit, 96, 107, 80, 14, L""},
    {1094, L"STATIC", kLabel, 9, 124, 67, 8, L""},
    {1102, L"EDIT", kEdit, 96, 121, 80, 14, L""},
    {1095, L"STATIC", kLabel, 9, 139, 67, 8, L""},
    {1103, L"EDIT", kEdit, 96, 135, 80, 14, L""},
    {1106, L"BUTTON", kPush, 113, 155, 61, 14, L""},
    {1105, L"BUTTON", kCheck, 11, 11, 53, 10, L""},
    {1104, L"BUTTON", kCheck, 9, 204, 111, 10, L""},
    {1107, L"BUTTON", kCheck, 9, 214, 111, 10, L""},
    {1108, L"BUTTON", kCheck, 9, 234, 111, 10, L""},
    {1109, L"COMBOBOX", kList, 95, 179, 82, 67, L""},
    {1111, L"STATIC", kLabel, 9, 182, 81, 8, L""},
    {1110, L"BUTTON", kCheck, 9, 224, 111, 10, L""},
};

// The system information page, resource 105; id -1 is a fixed label that nothing addresses.
inline constexpr ControlRow kSystemInfoPage[] = {
    {1107, L"BUTTON", kFrame, 4, 2, 179, 183, L"システム情報"},
    {-1, L"STATIC", kLabel, 9, 103, 78, 8, L"Minimum Graphic Memory:"},
    {-1, L"STATIC", kLabel | WS_DISABLED, 9, 112, 79, 8, L"Maximum Graphic Memory:"},
    {1064, L"STATIC", kLabel, 92, 103, 15, 8, L"______"},
    {1065, L"STATIC", kLabel | WS_DISABLED, 92, 112, 15, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 153, 31, 8, L"Vendor ID:"},
    {1066, L"STATIC", kLabel, 92, 153, 80, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 163, 31, 8, L"Device ID:"},
    {1067, L"STATIC", kLabel, 92, 162, 77, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 121, 31, 8, L"Processor:"},
    {1068, L"STATIC", kLabel, 92, 120, 77, 17, L"______"},
    {-1, L"STATIC", kLabel, 9, 53, 54, 8, L"Operating System:"},
    {1069, L"STATIC", kLabel, 92, 53, 87, 19, L"_"},
    {-1, L"STATIC", kLabel, 9, 21, 38, 8, L"Report Data:"},
    {-1, L"STATIC", kLabel, 9, 29, 68, 8, L"Report Time[hr:mm:ss]:"},
    {1070, L"STATIC", kLabel, 92, 21, 55, 8, L"______"},
    {1071, L"STATIC", kLabel, 92, 29, 62, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 73, 53, 8, L"Default Language:"},
    {1073, L"STATIC", kLabel, 92, 73, 77, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 38, 44, 8, L"Driver Version:"},
    {1074, L"STATIC", kLabel, 92, 38, 77, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 84, 52, 8, L"DirectX* Version:"},
    {1075, L"STATIC", kLabel, 92, 84, 77, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 94, 52, 8, L"Physical Memory:"},
    {1076, L"STATIC", kLabel, 92, 94, 77, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 143, 51, 8, L"Processor Speed:"},
    {1077, L"STATIC", kLabel, 92, 143, 77, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 173, 50, 8, L"Device Revision:"},
    {1078, L"STATIC", kLabel, 92, 171, 77, 8, L"______"},
    {1072, L"STATIC", kLabel, 6, 12, 141, 8, L"VGA NAME"},
    {-1, L"BUTTON", kFrame, 4, 186, 179, 44, L"Accelerator Information"},
    {-1, L"STATIC", kLabel, 9, 196, 57, 8, L"Accelerator in Use:"},
    {1079, L"STATIC", kLabel, 92, 196, 80, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 206, 36, 8, L"Video BIOS:"},
    {1080, L"STATIC", kLabel, 92, 204, 77, 8, L"______"},
    {-1, L"STATIC", kLabel, 9, 216, 70, 8, L"Current Graphics Mode:"},
    {1081, L"STATIC", kLabel, 92, 214, 77, 8, L"______"},
};

}  // namespace layout
