// Language list and catalogue. The catalogue walk and the switch are not built yet: labels keep
// their template texts and picking a language changes nothing.
#include "app/language.h"

#include "resources/resource.h"

void FillLanguageList(HWND dialog) {
    // Wide items, so the Japanese name shows on every ANSI code page.
    SendDlgItemMessageW(dialog, IDC_MAIN_LANGUAGE_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"日本語"));
    SendDlgItemMessageW(dialog, IDC_MAIN_LANGUAGE_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"English"));
}

void ApplyLanguage(HWND) {}

void OnLanguageSelected() {}
