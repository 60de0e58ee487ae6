// The message that follows a commit which could not store everything, in the panel's language,
// built from what went wrong.
#pragma once

#include <string>

#include "display/core/mode_request.h"
#include "settings/core/store_failures.h"

// One paragraph per hive whose values were not all stored, naming the kind of values and each
// cause, then one for the screen mode; empty when there is nothing to say.
std::wstring CommitReportText(const StoreFailuresRecord& failures, ModeAnswer mode, bool japanese);
