// The label language: the language list, the catalogue walk and the run-time switch.
#pragma once

#include <windows.h>

// The two items of the language list, filled once when the main dialog is set up.
void FillLanguageList(HWND dialog);
// Writes the whole catalogue for UiState.japaneseUi, then fits the texts to their boxes; dialog is
// the main dialog. Callers load the settings right after, because refilled lists have lost their
// selections.
void ApplyLanguage(HWND dialog);
// The catalogue's labels of one page, fitted: for a page made after ApplyLanguage ran. It has no
// list.
void ApplyLanguageToPage(int page);
void OnLanguageSelected();
