#pragma once
// Finding a widget the way the user meets them: depth first over what is shown
// (a stack's hidden pages are not), so the first found is the first in the layout.

#include <gtk/gtk.h>

#include <functional>

namespace vm {

// The first shown widget below `root` (itself included) that `accept` takes;
// with `sensitiveOnly`, disabled branches are skipped. nullptr when none.
GtkWidget* firstShown(GtkWidget* root, const std::function<bool(GtkWidget*)>& accept, bool sensitiveOnly = false);

}  // namespace vm
