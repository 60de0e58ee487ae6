// The dialog manager's own arithmetic: a point size in pixels at the window's DPI, base units from
// the text extent of the alphabet, and MulDiv of dialog units by them.
#include "settings/dialog_scale.h"

DialogTemplate LoadDialogTemplate(HINSTANCE module, int id) {
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // The zeroed template has read false, the same answer as for malformed bytes.
    if (!bytes) return DialogTemplate{};
    return ReadDialogTemplate(static_cast<const uint8_t*>(bytes), SizeofResource(module, found));
}

HFONT CreateTemplateFont(HFONT creationFont, const DialogTemplate& dialog, UINT dpi) {
    LOGFONTW font{};
    if (!creationFont || !GetObjectW(creationFont, sizeof font, &font)) return nullptr;
    // A negative height asks for the character height without internal leading, which is what a
    // point size measures: 9 points give -12 at 96 DPI and -18 at 144. The width is zeroed next so
    // that the old scale's width does not distort the new height.
    font.lfHeight = -MulDiv(dialog.pointSize, static_cast<int>(dpi), 72);
    font.lfWidth = 0;
    return CreateFontIndirectW(&font);
}

DialogUnits DialogUnitsOf(HFONT font) {
    static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ original = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(dc, kAlphabet, 52, &extent);
    // The font goes out of the DC before the DC is deleted, and it remains the caller's.
    SelectObject(dc, original);
    DeleteDC(dc);
    // Dividing 52 letters' width by 26 gives twice the average, so adding 1 and halving rounds it:
    // 390 gives 15, then 8.
    return DialogUnits{static_cast<int>((extent.cx / 26 + 1) / 2), static_cast<int>(metrics.tmHeight)};
}

RECT DialogUnitRect(int x, int y, int cx, int cy, DialogUnits units) {
    const int left = MulDiv(x, units.baseX, 4);
    const int top = MulDiv(y, units.baseY, 8);
    // Position and size are rounded separately, so equal sizes stay equal wherever they lie. With
    // baseX 6, x 1 and cx 1 each give 2 and the right edge is 4, whereas scaling their sum would
    // give 3.
    return RECT{left, top, left + MulDiv(cx, units.baseX, 4), top + MulDiv(cy, units.baseY, 8)};
}
