#pragma once
#include <string>
#include <vector>

// Starts a program without a shell: argv[0] is looked up on the PATH, every
// argument reaches it as it stands. With wait set, returns the exit status
// (-1 when it could not run); without, returns 0 once it started.
int spawnProgram(const std::vector<std::string>& argv, bool wait);
