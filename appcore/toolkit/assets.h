#pragma once

#include <string>

namespace vm {

// The folder holding "assets/..." (the bundle's data folder).
void setAssetsRoot(std::string path);
const std::string& assetsRoot();
// Full path of an asset given as "assets/brand/x.svg".
std::string assetPath(const std::string& asset);

}  // namespace vm
