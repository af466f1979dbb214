#pragma once

// Keeps the source layers pointing down: each folder includes only itself
// and the folders below it, and only platform/ sees SDL.

#include <string>
#include <vector>

struct LayerViolation
{
    std::string strFile;    // relative to the tree's root
    int nLine;
    std::string strInclude; // as written
    std::string strReason;
};

// Reads every .h and .cpp of the layered folders under strRoot; returns the
// number of files read. Violations are appended in file order.
int CheckLayers(const std::string& strRoot, std::vector<LayerViolation>& violations);
