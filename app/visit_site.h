// The visit-site button.
#pragma once

// Opens the address of the string table's site entry in the user's browser.
void VisitSite();
