// WMI property values as display texts.
#pragma once

#include <windows.h>
#include <oaidl.h>

// A new text for value, also stored through text; null for objects and arrays, or when memory
// runs out. Every result is released with FreeVariantText.
wchar_t* VariantToText(const VARIANT& value, wchar_t** text);
void FreeVariantText(wchar_t* text);
