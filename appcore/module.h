#pragma once
// The module's start-up, run when the host's view is realized.

#include <gtk/gtk.h>

#include <functional>

namespace vm {

// Runs the start-up steps, places the splash's background inside `view` and
// calls `firstFrame`; the root takes the background's place right after the
// window's first frame.
void startModule(GtkWidget* view, const char* assetsPath, std::function<void()> firstFrame);

// Whether the root has taken its place inside `view`.
bool rootMounted(GtkWidget* view);

// Hands a link to the root inside `view`, or keeps it until the root is there.
void openLink(GtkWidget* view, const char* uri);

}  // namespace vm
