#pragma once
// Pictures made in the test, encoded as a service would send them.

#include <gdkmm/pixbuf.h>

#include <cstdint>
#include <string>

#include "support/test_server.h"

namespace vm::test {

// A w x h picture in one colour (0xRRGGBB).
Glib::RefPtr<Gdk::Pixbuf> solidPicture(int w, int h, uint32_t rgb);
// The picture as PNG bytes.
std::string pngBytes(const Glib::RefPtr<Gdk::Pixbuf>& picture);
// An answer carrying PNG bytes, after `delayMs`.
ScriptedResponse pngAnswer(std::string png, unsigned delayMs = 0);

}  // namespace vm::test
