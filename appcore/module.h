#pragma once
// The module's start-up, run when the host's view is realized.

#include <gtk/gtk.h>

#include <functional>

namespace vm {

// Runs the start-up steps, places the root inside `view`, then calls `firstFrame`.
void startModule(GtkWidget* view, const char* assetsPath, std::function<void()> firstFrame);

// Hands a link to the root inside `view`, or keeps it until the root is there.
void openLink(GtkWidget* view, const char* uri);

}  // namespace vm
