// The installed DirectX version: asked of the DxDiag provider, else worked out from the file
// versions of the DirectX libraries in the system directory.
#pragma once

#include <windows.h>

#include <cstddef>

#include "sysinfo/core/directx_rules.h"

// Always leaves a terminated version text in text ("0.0" when nothing is known).
void DirectXVersionText(wchar_t* text, size_t capacity);
HRESULT QueryDxDiagVersion(DWORD* major, DWORD* minor, wchar_t* letter);
void ProbeDirectXFiles(DWORD* major, DWORD* minor, wchar_t* letter);
// The fixed version record's MS and LS words of a file.
HRESULT ReadFileVersion(const wchar_t* path, FileVersion* version);
