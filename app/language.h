// The label language: the language list, the catalogue walk and the run-time switch.
#pragma once

#include <windows.h>

// The two items of the language list, filled once when the main dialog is set up.
void FillLanguageList(HWND dialog);
void ApplyLanguage(HWND dialog);
void OnLanguageSelected();
