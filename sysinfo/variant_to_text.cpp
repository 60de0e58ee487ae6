// One allocator for every kind of text, so that one release routine fits all.
#include "sysinfo/variant_to_text.h"

#include <objbase.h>

#include <cstring>
#include <string>

#include "sysinfo/core/report_texts.h"

// Copies the VARIANT's value into a plain VariantValue, has VariantText word it, and returns the
// words in CoTaskMemAlloc memory, which FreeVariantText gives back. The text parameter is set on
// every path, to null when VariantText declines or the allocation fails.
wchar_t* VariantToText(const VARIANT& value, wchar_t** text) {
    VariantValue plain{};
    plain.vt = value.vt;
    switch (value.vt) {
    case VT_I2: plain.i2 = value.iVal; break;
    case VT_I4: plain.i4 = value.lVal; break;
    case VT_R4: plain.r4 = value.fltVal; break;
    case VT_R8: plain.r8 = value.dblVal; break;
    case VT_BSTR: plain.bstr = value.bstrVal; break;
    case VT_BOOL: plain.boolean = value.boolVal != VARIANT_FALSE; break;
    case VT_UI1: plain.ui1 = value.bVal; break;
    // Other types pass on only their vt, with no value.
    default: break;
    }
    std::wstring shown;
    wchar_t* result = nullptr;
    if (VariantText(plain, &shown)) {
        result = static_cast<wchar_t*>(CoTaskMemAlloc((shown.size() + 1) * sizeof(wchar_t)));
        if (result) std::memcpy(result, shown.c_str(), (shown.size() + 1) * sizeof(wchar_t));
    }
    *text = result;
    return result;
}

void FreeVariantText(wchar_t* text) { CoTaskMemFree(text); }
