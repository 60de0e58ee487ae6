// What runs in the test's Wine session when a start or a commit goes wrong: every process, every
// visible or hung top-level window, whether the desktop window answers, and where each thread of
// the programs (not Wine's services) stands, from winedbg. Printed beside a failure, it tells a
// stalled session (explorer, a leftover program, a hung window) from a fault of the panel.
#pragma once

#include <string>

std::string DescribeSession();
