// The fit measures each text with the control's own font, as the control draws it: a static label
// with DrawText's word wrap (or on one line when it is one line high), a check box by the width
// the control itself reports for its box, gap and text (BCM_GETIDEALSIZE). A control's template
// width is kept in its GWLP_USERDATA (which static and button controls leave to the program) the
// first time the fit changes it, with whether the fit gave it its ellipsis; it goes with the
// window. A control the fit never changed has its template's width still (setting the value is a
// wineserver round trip under Wine, for some sixty controls at every start).
#include "settings/text_fit.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/core/resource.h"
#include "settings/dialog_items.h"
#include "settings/core/text_room.h"
#include "settings/ui_state.h"
#include "settings/window_scale.h"

namespace {

// The kept value: the template width above two flags.
constexpr LONG_PTR kEllipsisAdded = 1;
constexpr LONG_PTR kRemembered = 2;  // so that a zero width is told from nothing kept
// The colour page's value labels are short numbers, set on every slider move.
constexpr int kUnfittedIds[] = {IDC_COLOR_BRIGHTNESS_VALUE, IDC_COLOR_CONTRAST_VALUE, IDC_COLOR_GAMMA_VALUE,
                                IDC_COLOR_SATURATION_VALUE, IDC_COLOR_HUE_VALUE};

enum class Fitted { No, Label, CheckBox };

struct Child {
    HWND window;
    Fitted kind;
    LONG style;
    int templateWidth;
    bool ellipsisAdded;
    bool kept;  // its template width is in its GWLP_USERDATA
};

struct Measuring {
    HDC dc;
    HFONT font;  // selected into dc
    TEXTMETRICW metrics;
};

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t className[16];
    return GetClassNameW(window, className, 16) && lstrcmpiW(className, name) == 0;
}

Fitted KindOf(HWND window, LONG style, bool& groupBox) {
    groupBox = false;
    const int id = GetDlgCtrlID(window);
    if (std::find(std::begin(kUnfittedIds), std::end(kUnfittedIds), id) != std::end(kUnfittedIds)) return Fitted::No;
    if (IsClass(window, L"Static")) return (style & SS_TYPEMASK) == SS_LEFT ? Fitted::Label : Fitted::No;
    if (!IsClass(window, L"Button")) return Fitted::No;
    const LONG type = style & BS_TYPEMASK;
    groupBox = type == BS_GROUPBOX;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE
               ? Fitted::CheckBox
               : Fitted::No;
}

// The template width: the one kept, or the control's own while the fit has changed nothing.
void RecallTemplate(Child& child, int width) {
    const LONG_PTR kept = GetWindowLongPtrW(child.window, GWLP_USERDATA);
    child.kept = kept != 0;
    if (!kept) {
        child.templateWidth = width;
        return;
    }
    child.templateWidth = static_cast<int>(kept >> 2);
    child.ellipsisAdded = (kept & kEllipsisAdded) != 0;
}

void Keep(Child& child) {
    const LONG_PTR kept =
        (static_cast<LONG_PTR>(child.templateWidth) << 2) | kRemembered | (child.ellipsisAdded ? kEllipsisAdded : 0);
    SetWindowLongPtrW(child.window, GWLP_USERDATA, kept);
    child.kept = true;
}

// A control not shown (its page, or the dialog not yet) is painted whole when it shows.
void Invalidate(HWND window) {
    if (IsWindowVisible(window)) InvalidateRect(window, nullptr, TRUE);
}

void UseFont(Measuring& measuring, HWND window) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (font == measuring.font && measuring.metrics.tmHeight) return;
    SelectObject(measuring.dc, font ? font : GetStockObject(SYSTEM_FONT));
    measuring.font = font;
    GetTextMetricsW(measuring.dc, &measuring.metrics);
}

// The width a check box needs for its box, the gap and its text on one line, as the control itself
// lays them out at its own scale (with common controls 6 a themed box's size follows the window's
// DPI); 0 when the control cannot tell.
int CheckBoxWidth(HWND box) {
    SIZE ideal{0, 0};
    if (!SendMessageW(box, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal))) return 0;
    return static_cast<int>(ideal.cx);
}

int OneLineWidth(const Measuring& measuring, const std::wstring& text, UINT flags) {
    RECT box{0, 0, 0, 0};
    DrawTextW(measuring.dc, text.c_str(), -1, &box, flags | DT_SINGLELINE | DT_CALCRECT);
    return box.right;
}

UINT LabelFlags(LONG style) { return DT_EXPANDTABS | DT_WORDBREAK | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0); }

bool LabelFits(const Measuring& measuring, const std::wstring& text, LONG style, int width, int height) {
    RECT box{0, 0, width, 0};
    DrawTextW(measuring.dc, text.c_str(), -1, &box, LabelFlags(style) | DT_CALCRECT);
    return box.bottom <= height && box.right <= width;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

struct Fit {
    int width;
    bool ellipsis;
};

// The width the text needs within [template width, room], and whether it still ends cut.
Fit FitOf(Measuring& measuring, const Child& child, const ControlBox& box, int roomWidth) {
    const Fit asTemplate{child.templateWidth, false};
    const std::wstring text = TextOf(child.window);
    if (text.empty()) return asTemplate;
    const int room = std::max(roomWidth, child.templateWidth);
    if (child.kind == Fitted::CheckBox) {
        // Where the room is short of it, as much of the text as the room holds, as for a label.
        const int needed = CheckBoxWidth(child.window);
        return needed > child.templateWidth ? Fit{std::min(needed, room), false} : asTemplate;
    }
    UseFont(measuring, child.window);
    const int height = box.bottom - box.top;
    if (height < 2 * measuring.metrics.tmHeight) {
        const int needed = OneLineWidth(measuring, text, LabelFlags(child.style) & ~DT_WORDBREAK);
        if (needed <= child.templateWidth) return asTemplate;
        return Fit{std::min(needed, room), needed > room};
    }
    if (LabelFits(measuring, text, child.style, child.templateWidth, height)) return asTemplate;
    const int least = LeastFittingWidth(child.templateWidth + 1, room, [&](int width) {
        return LabelFits(measuring, text, child.style, width, height);
    });
    return least > 0 ? Fit{least, false} : asTemplate;
}

// A resize redraws the control whole, and the dialog only where a narrower box uncovered it: the
// dialog clips no children, so an erase of its own over the grown box, which Wine may handle after
// the control has painted, would wipe the text's new part.
void Resize(HWND dialog, HWND control, const ControlBox& box, int width) {
    SetWindowPos(control, nullptr, 0, 0, width, box.bottom - box.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    Invalidate(control);
    const RECT uncovered{box.left + width, box.top, box.right, box.bottom};
    if (uncovered.left < uncovered.right && IsWindowVisible(dialog))
        RedrawWindow(dialog, &uncovered, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Apply(HWND dialog, Child& child, const ControlBox& box, const Fit& fit) {
    if (box.right - box.left != fit.width) {
        if (!child.kept) Keep(child);
        Resize(dialog, child.window, box, fit.width);
    }
    const bool shown = (child.style & SS_ELLIPSISMASK) == SS_ENDELLIPSIS;
    // A template's own ellipsis is never taken away; only the one the fit added.
    if (fit.ellipsis != shown && (fit.ellipsis || child.ellipsisAdded)) {
        const LONG style = (child.style & ~SS_ELLIPSISMASK) | (fit.ellipsis ? SS_ENDELLIPSIS : 0);
        SetWindowLongW(child.window, GWL_STYLE, style);
        Invalidate(child.window);
        child.ellipsisAdded = fit.ellipsis;
        Keep(child);
    }
}

}  // namespace

void FitDialogTexts(HWND dialog) {
    if (!dialog) return;
    std::vector<Child> children;
    std::vector<ControlBox> boxes;
    for (HWND window : DialogChildren(dialog)) {
        Child child{window, Fitted::No, static_cast<LONG>(GetWindowLongW(window, GWL_STYLE)), 0, false, false};
        ControlBox box{};
        child.kind = KindOf(window, child.style, box.groupBox);
        RECT rect;
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        box = ControlBox{rect.left, rect.top, rect.right, rect.bottom, box.groupBox};
        if (child.kind != Fitted::No) RecallTemplate(child, box.right - box.left);
        children.push_back(child);
        boxes.push_back(box);
    }
    // Every room is taken among the template rectangles: nothing grown by this pass or an earlier
    // one stands in another control's way or counts as room it already had.
    std::vector<ControlBox> templates = boxes;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].kind != Fitted::No) templates[i].right = templates[i].left + children[i].templateWidth;
    RECT client;
    GetClientRect(dialog, &client);
    // A group box's etched line is an edge wide; a text keeps a pixel clear of it.
    const int groupInset = SystemMetricAtDpi(SM_CXEDGE, UiState.windowDpi) + 1;
    Measuring measuring{CreateCompatibleDC(nullptr), nullptr, {}};
    const HGDIOBJ original = GetCurrentObject(measuring.dc, OBJ_FONT);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].kind == Fitted::No) continue;
        const int room = RoomRight(templates.data(), templates.size(), i, client.right, groupInset) - templates[i].left;
        Apply(dialog, children[i], boxes[i], FitOf(measuring, children[i], templates[i], room));
    }
    SelectObject(measuring.dc, original);
    DeleteDC(measuring.dc);
}

void ForgetFittedWidths(HWND dialog) {
    if (!dialog) return;
    for (HWND window : DialogChildren(dialog)) {
        const LONG style = static_cast<LONG>(GetWindowLongW(window, GWL_STYLE));
        bool groupBox = false;
        if (KindOf(window, style, groupBox) == Fitted::No) continue;
        const LONG_PTR kept = GetWindowLongPtrW(window, GWLP_USERDATA);
        if (!kept) continue;
        if (kept & kEllipsisAdded) {
            SetWindowLongW(window, GWL_STYLE, style & ~SS_ELLIPSISMASK);
            Invalidate(window);
        }
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
}

void FitPanelTexts(HWND mainDialog) {
    FitDialogTexts(mainDialog);
    for (HWND page : UiState.pages)
        if (page) FitDialogTexts(page);
}
