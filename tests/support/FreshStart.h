#pragma once
#include <string>
#include <vector>

// The error boxes the game asked for since the running test began, each as
// "title|heading|text"; none of them was put on screen.
const std::vector<std::string>& errorBoxesShown();
