// The visit-site button.
#pragma once

// The ways an address can be opened, apart so that the choice between them can be tested.
struct SiteOpeners {
    bool (*processIsElevated)();
    // True when the desktop's shell took the address.
    bool (*openThroughDesktopShell)(const wchar_t* address);
    void (*openDirectly)(const wchar_t* address);
};

// An elevated panel hands the address to the desktop's shell, so that the browser runs with the
// desktop user's rights rather than the panel's; it opens the address itself only when it is not
// elevated or no desktop shell takes the address.
void OpenSiteAddress(const wchar_t* address, const SiteOpeners& openers);

// Opens the address of the string table's site entry in the user's browser.
void VisitSite();
