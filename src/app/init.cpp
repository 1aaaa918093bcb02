#include "app/init.h"

#include <iostream>
#include <unistd.h>

std::string AudioPath;

void changeDir(const std::string& path) {
    if (path.empty() || chdir(path.c_str()) != 0) std::cout << "changeDir: no folder " << path << "\n";
}
