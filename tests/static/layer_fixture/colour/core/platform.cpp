// A core file with a Windows header and a Win32 file of its own folder.
#include <windows.h>

#include "colour/gamma_preview.h"
#include "settings/core/records.h"
