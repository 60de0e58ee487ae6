// The exe's load configuration: only DependentLoadFlags is set, to LOAD_LIBRARY_SEARCH_SYSTEM32, which
// Windows 10 1607 and later apply to the libraries the exe and its imports load at start, before a
// line of the panel runs. GNU ld does not point the header's load-configuration entry at this
// structure; the release's post-link step (cmake/pe_load_config.py) does. Everything else stays 0:
// no security cookie, no SafeSEH table on x86 (as without a load configuration), no CFG tables.
#include <windows.h>

#include <cstddef>

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

namespace {

constexpr IMAGE_LOAD_CONFIG_DIRECTORY LoadConfiguration() {
    IMAGE_LOAD_CONFIG_DIRECTORY configuration{};
    configuration.Size = sizeof configuration;
    // mingw-w64's headers still call DependentLoadFlags by its old name.
    configuration.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return configuration;
}

// Where Windows reads DependentLoadFlags (PE32 and PE32+).
static_assert(offsetof(IMAGE_LOAD_CONFIG_DIRECTORY, Reserved1) == (sizeof(void*) == 8 ? 0x4E : 0x36),
              "DependentLoadFlags");

}  // namespace

// The name the Microsoft linker gives the structure; the post-link step finds it by this symbol.
extern "C" const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used;
extern "C" const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used = LoadConfiguration();
