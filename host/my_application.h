#pragma once

#include <gtk/gtk.h>

#define APPLICATION_ID "com.velmora.velmora"

G_DECLARE_FINAL_TYPE(MyApplication, my_application, MY, APPLICATION, GtkApplication)

// A new instance of the host application.
MyApplication* my_application_new();
