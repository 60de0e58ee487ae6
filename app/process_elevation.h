// Whether the panel runs with an elevated token.
#pragma once

// False also when the token cannot be asked.
bool ProcessIsElevated();
