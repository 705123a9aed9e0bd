/*
 * Keeps the asset root in a function-local static, "data" until setAssetsRoot, and joins assets to
 * it with a slash.
 */
#include "toolkit/assets.h"

namespace vm {

namespace {
std::string& root() {
  static std::string r = "data";
  return r;
}
}  // namespace

void setAssetsRoot(std::string path) { root() = std::move(path); }
const std::string& assetsRoot() { return root(); }
std::string assetPath(const std::string& asset) { return root() + "/" + asset; }

}  // namespace vm
