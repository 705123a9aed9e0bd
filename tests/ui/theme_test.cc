#include <gtest/gtest.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/theme/app_theme.h"
#include "app/theme/theme_controller.h"
#include "core/widgets/velmora_logo.h"
#include "toolkit/assets.h"
#include "toolkit/gradient_panel.h"
#include "toolkit/icon.h"
#include "ui/ui_support.h"

namespace vm {
namespace {

double luminance(Argb c) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r()) + 0.7152 * lin(c.g()) + 0.0722 * lin(c.b());
}

double contrast(Argb a, Argb b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Theme {
  const char* name;
  ThemeData data;
  bool dark;
};
std::vector<Theme> themes() { return {{"light", AppTheme::light(), false}, {"dark", AppTheme::dark(), true}}; }

TEST(AppTheme, StylesheetOfEachThemeParsesWithoutError) {
  for (const auto& theme : themes()) {
    auto provider = Gtk::CssProvider::create();
    std::vector<std::string> errors;
    provider->signal_parsing_error().connect(
        [&](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& e) {
          errors.push_back("line " + std::to_string(section->get_start_line() + 1) + ": " + e.what());
        });
    try {
      provider->load_from_data(AppTheme::css(theme.data));
    } catch (const Glib::Error& e) {
      errors.push_back(e.what());
    }
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_TRUE(errors.empty()) << theme.name << ":\n" << all;
  }
}

TEST(AppTheme, BuilderPlacesTheTableColours) {
  struct Case {
    const char* field;
    Argb ThemeData::*member;
    Argb light, dark;
  };
  const Case cases[] = {
      {"pageBackground", &ThemeData::pageBackground, 0xFFF6F8FC, 0xFF0B1220},
      {"primary", &ThemeData::primary, 0xFF1D4ED8, 0xFF3B6BF0},
      {"card", &ThemeData::card, 0xFFFFFFFF, 0xFF141C2E},
      {"mainText", &ThemeData::mainText, 0xFF0F172A, 0xFFFFFFFF},
      {"mutedText", &ThemeData::mutedText, 0xFF475569, 0xFF94A3B8},
      {"fieldFill", &ThemeData::fieldFill, 0xFFF1F5F9, 0xFF1C2740},
  };
  ThemeData light = AppTheme::light(), dark = AppTheme::dark();
  for (const auto& c : cases) {
    EXPECT_EQ((light.*c.member).v, c.light.v) << c.field << " (light)";
    EXPECT_EQ((dark.*c.member).v, c.dark.v) << c.field << " (dark)";
  }
  EXPECT_FALSE(light.dark);
  EXPECT_TRUE(dark.dark);
}

// The derived colours are read on top of each other: a wrong tone shows as
// text that cannot be read.
TEST(AppTheme, DerivedColourPairsAreReadable) {
  for (const auto& theme : themes()) {
    const ThemeData& t = theme.data;
    struct Pair {
      const char* name;
      Argb back, front;
    };
    const Pair pairs[] = {
        {"primary", t.primary, t.onPrimary},
        {"primaryContainer", t.primaryContainer, t.onPrimaryContainer},
        {"secondary", t.secondary, t.onSecondary},
        {"secondaryContainer", t.secondaryContainer, t.onSecondaryContainer},
        {"error", t.error, t.onError},
        {"inverseSurface", t.inverseSurface, t.onInverseSurface},
        {"surface", t.surface, t.onSurface},
        {"message bar action", t.messageBarBackground, t.messageBarAction},
    };
    for (const auto& p : pairs)
      EXPECT_GE(contrast(p.back, p.front), 4.5)
          << theme.name << " " << p.name << ": " << p.back.css() << " / " << p.front.css();
  }
}

// Colours as GTK computes them for widgets carrying the program's classes:
// catches selector typos and rules that lose to a later, equally specific one.
TEST(AppTheme, AppliedStylesheetReachesTheWidgets) {
  Gtk::Window window;
  Gtk::Box root(Gtk::ORIENTATION_VERTICAL);
  window.add(root);
  auto make = [&](Gtk::Widget* w, std::initializer_list<const char*> classes, Gtk::Container* parent = nullptr) {
    for (auto* c : classes) w->get_style_context()->add_class(c);
    (parent ? parent : static_cast<Gtk::Container*>(&root))->add(*Gtk::manage(w));
    return w;
  };
  auto* screen = make(new Gtk::Box(), {"vm-screen"});
  auto* card = make(new Gtk::Box(), {"vm-card"});
  auto* filled = make(new Gtk::Button("a"), {"filled"});
  auto* text = make(new Gtk::Button("a"), {"text"});
  auto* tonal = make(new Gtk::Button("a"), {"tonal"});
  auto* muted = make(new Gtk::Label("a"), {"body-medium"});
  auto* title = make(new Gtk::Label("a"), {"title-large"});
  auto* entry = make(new Gtk::Entry(), {});
  auto* nav = make(new Gtk::Box(), {"vm-bottom-nav"});
  auto* bar = static_cast<Gtk::Box*>(make(new Gtk::Box(), {"vm-message-bar"}));
  auto* barAction = make(new Gtk::Button("a"), {"text"}, bar);
  // Looks of the screens, some carrying a tone for a colour of the service's data.
  auto* badgeButton = make(new Gtk::Button("a"), {"icon-button", "badge-button"});
  auto* pill = static_cast<Gtk::Box*>(make(new Gtk::Box(), {"status-pill", "tone-success"}));
  auto* pillText = make(new Gtk::Label("a"), {}, pill);
  auto* tonedRole = make(new Gtk::Label("a"), {"body-small", "tone-danger"});
  auto* unset = make(new Gtk::Label("a"), {"field-value", "unset"});
  auto* value = make(new Gtk::Label("a"), {"field-value"});
  auto* bottomBar = make(new Gtk::Box(), {"form-bottom-bar"});
  auto* tab = make(new Gtk::ToggleButton("a"), {"cv-tab", "selected"});
  auto* picker = make(new Gtk::Button("a"), {"field-surface"});
  // The tones, by their names: the screens' tests check which tone a status
  // takes, this checks that each tone is its colour in both themes.
  struct ToneCase {
    const char* tone;
    Argb color;
  };
  const ToneCase tones[] = {
      {"brand", Argb(0xFF1D4ED8)},  {"success", Argb(0xFF16A34A)}, {"warning", Argb(0xFFF59E0B)},
      {"danger", Argb(0xFFDC2626)}, {"teal", Argb(0xFF0FB5A6)},    {"neutral", Argb(0xFF64748B)},
      {"muted", Argb(0xFF94A3B8)},  {"white", Argb(0xFFFFFFFF)},   {"bright-blue", Argb(0xFF2563EB)},
  };
  std::vector<Gtk::Widget*> toned;
  for (const auto& tc : tones) {
    const std::string cls = std::string("tone-") + tc.tone;
    toned.push_back(make(new Gtk::Label("a"), {cls.c_str()}));
  }

  auto color = [](Gtk::Widget* w, const char* property) {
    auto ctx = w->get_style_context();
    GdkRGBA* c = nullptr;
    gtk_style_context_get(ctx->gobj(), gtk_style_context_get_state(ctx->gobj()), property, &c, nullptr);
    uint32_t v = (uint32_t(std::lround(c->alpha * 255)) << 24) | (uint32_t(std::lround(c->red * 255)) << 16) |
                 (uint32_t(std::lround(c->green * 255)) << 8) | uint32_t(std::lround(c->blue * 255));
    gdk_rgba_free(c);
    return Argb(v);
  };

  for (const auto& theme : themes()) {
    applyTheme(theme.dark);
    EXPECT_EQ(AppTheme::current().pageBackground, theme.data.pageBackground) << theme.name;
    const ThemeData& t = theme.data;
    struct Case {
      const char* what;
      Gtk::Widget* widget;
      const char* property;
      Argb expected;
    };
    const Case cases[] = {
        {".vm-screen background", screen, "background-color", t.pageBackground},
        {".vm-card background", card, "background-color", t.card},
        {".vm-card border", card, "border-top-color", t.cardBorder},
        {"button.filled background", filled, "background-color", t.filledButton},
        {"button.filled text", filled, "color", t.onFilledButton},
        {"button.text text", text, "color", t.textButton},
        {"button.tonal text", tonal, "color", t.primary},
        {".body-medium text", muted, "color", t.mutedText},
        {".title-large text", title, "color", t.mainText},
        {"entry background", entry, "background-color", t.fieldFill},
        {".vm-bottom-nav top line", nav, "border-top-color", t.divider},
        {".vm-message-bar background", bar, "background-color", t.messageBarBackground},
        {".vm-message-bar button.text", barAction, "color", t.messageBarAction},
        {"button.badge-button background", badgeButton, "background-color", t.card},
        {"button.badge-button border", badgeButton, "border-top-color", t.cardBorder},
        {".status-pill tint", pill, "background-color", Argb(0xFF16A34A).withOpacity(0.12)},
        {".status-pill text", pillText, "color", Argb(0xFF16A34A)},
        {"a tone over a text role", tonedRole, "color", Argb(0xFFDC2626)},
        {".field-value", value, "color", t.mainText},
        {".field-value.unset", unset, "color", Argb(0xFF64748B)},
        {".form-bottom-bar background", bottomBar, "background-color", t.card},
        {".form-bottom-bar top line", bottomBar, "border-top-color", t.cardBorder},
        {"button.cv-tab.selected", tab, "color", Argb(0xFF1D4ED8)},
        {"button.field-surface", picker, "background-color", t.fieldFill},
    };
    for (const auto& c : cases)
      EXPECT_EQ(color(c.widget, c.property).css(), c.expected.css()) << theme.name << ": " << c.what;
    for (size_t i = 0; i < std::size(tones); ++i)
      EXPECT_EQ(color(toned[i], "color").css(), tones[i].color.css()) << theme.name << ": tone-" << tones[i].tone;
  }
  applyTheme(false);
}

// Widgets whose own rules come from the theme re-derive them on this signal:
// it comes once per switch, with the new theme current and its stylesheet in.
TEST(AppTheme, ApplyingTellsListenersOnceTheStylesheetIsIn) {
  Gtk::Window window;
  Gtk::Label label("a");
  label.get_style_context()->add_class("vm-card");
  window.add(label);
  std::vector<std::pair<bool, std::string>> heard;
  sigc::connection conn = ThemeController::instance().signalApplied().connect([&] {
    GdkRGBA* c = nullptr;
    auto ctx = label.get_style_context();
    gtk_style_context_get(ctx->gobj(), gtk_style_context_get_state(ctx->gobj()), "background-color", &c, nullptr);
    heard.emplace_back(AppTheme::current().dark, gdk_rgba_to_string(c));
    gdk_rgba_free(c);
  });
  applyTheme(true);
  applyTheme(false);
  conn.disconnect();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].first);
  EXPECT_EQ(heard[0].second, "rgb(20,28,46)");  // the dark card
  EXPECT_FALSE(heard[1].first);
  EXPECT_EQ(heard[1].second, "rgb(255,255,255)");
}

// A window-sized gradient drawn small and scaled up shows the same colours as
// the one worked out pixel by pixel, up to the edges, whatever the size.
TEST(GradientPanelTest, WholeAreaGradientMatchesTheExactOne) {
  const std::vector<GradientStop> stops{{0.0, 0xFF2563EB}, {0.55, 0xFF1D4ED8}, {1.0, 0xFF0FB5A6}};
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{801, 601}, std::pair{2560, 1600}, std::pair{333, 97}}) {
    for (GradientAxis axis : {GradientAxis::diagonal(), GradientAxis::vertical()}) {
      auto exact = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, w, h);
      auto whole = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, w, h);
      GradientPanel::paint(Cairo::Context::create(exact), 0, 0, w, h, 0, stops, axis);
      GradientPanel::paintWhole(Cairo::Context::create(whole), w, h, stops, axis);
      exact->flush();
      whole->flush();
      int worst = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(exact->get_data()[y * exact->get_stride() + x * 4 + c] -
                                             whole->get_data()[y * whole->get_stride() + x * 4 + c]));
      EXPECT_LE(worst, 2) << w << "x" << h << (axis.x1 ? " diagonal" : " vertical");
    }
  }
}

// The mark painted with cairo matches the brand drawing it reproduces, as
// librsvg renders it, pixel for pixel up to edge smoothing.
TEST(VelmoraMark, MatchesTheBrandDrawing) {
  const int side = 256;
  auto render = [&](const std::function<void(const Cairo::RefPtr<Cairo::Context>&)>& draw) {
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, side, side);
    draw(Cairo::Context::create(surface));
    surface->flush();
    return surface;
  };
  for (auto variant : {LogoVariant::brand, LogoVariant::dark}) {
    std::string path = assetPath(VelmoraMark::asset(variant));
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    ASSERT_NE(handle, nullptr) << path << ": " << (error ? error->message : "");
    auto expected = render([&](const Cairo::RefPtr<Cairo::Context>& cr) {
      RsvgRectangle viewport{0, 0, side, side};
      ASSERT_TRUE(rsvg_handle_render_document(handle, cr->cobj(), &viewport, nullptr)) << path;
    });
    g_object_unref(handle);
    auto drawn = render([&](const Cairo::RefPtr<Cairo::Context>& cr) { VelmoraMark::paint(cr, 0, 0, side, variant); });

    int far = 0;
    long total = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        for (int c = 0; c < 4; ++c) {
          int a = expected->get_data()[y * expected->get_stride() + x * 4 + c];
          int b = drawn->get_data()[y * drawn->get_stride() + x * 4 + c];
          total += std::abs(a - b);
          if (std::abs(a - b) > 48) ++far;
        }
    EXPECT_LT(double(total) / (side * side * 4), 1.0) << path;
    EXPECT_LT(far, side * 2) << path;  // only a few edge pixels may differ noticeably
  }
}

// The mark lands inside the square it is given, and fills it.
TEST(VelmoraMark, PaintsInsideTheGivenSquare) {
  const int side = 100;
  const double x = 10, y = 20, size = 64;
  for (auto variant : {LogoVariant::brand, LogoVariant::dark}) {
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, side, side);
    auto cr = Cairo::Context::create(surface);
    VelmoraMark::paint(cr, x, y, size, variant);
    surface->flush();
    const unsigned char* data = surface->get_data();
    int stride = surface->get_stride();
    int outside = 0, inside = 0;
    for (int py = 0; py < side; ++py)
      for (int px = 0; px < side; ++px) {
        uint32_t pixel;
        std::memcpy(&pixel, data + py * stride + px * 4, 4);
        uint32_t alpha = pixel >> 24;
        bool in = px >= x && px < x + size && py >= y && py < y + size;
        if (alpha && !in) ++outside;
        if (alpha > 200 && in) ++inside;
      }
    EXPECT_EQ(outside, 0) << int(variant);
    EXPECT_GT(inside, size * size / 10) << int(variant);
  }
}

struct ThemeControllerTest : ::testing::Test {
  ThemeController& c = ThemeController::instance();
  int changes = 0;
  sigc::connection conn;
  void SetUp() override {
    c.set(ThemeMode::system);
    c.setSystemPrefersDark(false);
    conn = c.signalChanged().connect([this] { ++changes; });
  }
  void TearDown() override {
    conn.disconnect();
    c.set(ThemeMode::system);
  }
};

TEST_F(ThemeControllerTest, TellsListenersOfRealChangesOnly) {
  c.set(ThemeMode::system);
  EXPECT_EQ(changes, 0);
  c.set(ThemeMode::dark);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(c.isDark());
  c.set(ThemeMode::dark);
  EXPECT_EQ(changes, 1);
  c.set(ThemeMode::light);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(c.isDark());
}

TEST_F(ThemeControllerTest, SystemModeFollowsTheDesktop) {
  c.setSystemPrefersDark(true);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(c.isDark());
  c.setSystemPrefersDark(true);
  EXPECT_EQ(changes, 1);
  // An explicit mode ignores the desktop.
  c.set(ThemeMode::light);
  changes = 0;
  c.setSystemPrefersDark(false);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(c.isDark());
}

TEST_F(ThemeControllerTest, ReadsGtkSettingsButNotItsOwnWrites) {
  GtkSettings* settings = gtk_settings_get_default();
  ASSERT_NE(settings, nullptr);
  c.watchSystem();
  if (c.portalDecides()) GTEST_SKIP() << "the desktop portal has a preference; GTK's settings do not count";
  // The program writing its own preference is no news from the desktop.
  c.setToolkitPreferDark(true);
  EXPECT_FALSE(c.systemPrefersDark());
  c.setToolkitPreferDark(false);

  g_object_set(settings, "gtk-theme-name", "Adwaita-dark", nullptr);
  EXPECT_TRUE(c.systemPrefersDark());
  EXPECT_EQ(changes, 1);
  g_object_set(settings, "gtk-theme-name", "Adwaita", nullptr);
  EXPECT_FALSE(c.systemPrefersDark());

  g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
  EXPECT_TRUE(c.systemPrefersDark());
  g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
  EXPECT_FALSE(c.systemPrefersDark());
  EXPECT_EQ(changes, 4);
}

// Writing GTK's dark preference makes it parse its whole theme again: only a
// real change is written.
TEST_F(ThemeControllerTest, WritesGtkDarkPreferenceOnlyWhenItChanges) {
  GtkSettings* settings = gtk_settings_get_default();
  ASSERT_NE(settings, nullptr);
  c.setToolkitPreferDark(false);
  int writes = 0;
  gulong id = g_signal_connect_swapped(settings, "notify::gtk-application-prefer-dark-theme",
                                       G_CALLBACK(+[](int* n) { ++*n; }), &writes);
  struct Step {
    bool dark;
    int writesAfter;
  } steps[] = {{false, 0}, {false, 0}, {true, 1}, {true, 1}, {false, 2}};
  for (const auto& step : steps) {
    applyTheme(step.dark);
    EXPECT_EQ(writes, step.writesAfter) << "after applying " << (step.dark ? "dark" : "light");
  }
  g_signal_handler_disconnect(settings, id);
}

// A name the font has no ligature for is drawn as its letters: "add" as
// three glyphs instead of a plus.
TEST(Icons, EveryNameTheProgramUsesIsOneGlyph) {
  const char* names[] = {"grid_view_rounded",
                         "fingerprint_rounded",
                         "emoji_events_rounded",
                         "workspace_premium_rounded",
                         "person_rounded",
                         "cloud_off",
                         "refresh",
                         "edit_note",
                         "hourglass_top",
                         "verified",
                         "error_outline",
                         "update",
                         "arrow_back",
                         "visibility",
                         "visibility_off",
                         "lock",
                         "person",
                         "mail",
                         "notifications",
                         "smart_toy",
                         "logout",
                         "settings",
                         "chevron_right",
                         "check_circle",
                         "close",
                         "add",
                         "delete",
                         "history",
                         "schedule",
                         "login",
                         "face"};
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoFontDescription* font = pango_font_description_from_string("Material Icons 24px");
  std::string failed;
  for (const char* name : names) {
    std::string text = iconLigature(name);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    int glyphs = 0;
    std::string family;
    for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run; run = run->next) {
      auto* item = static_cast<PangoGlyphItem*>(run->data);
      glyphs += item->glyphs->num_glyphs;
      PangoFontDescription* used = pango_font_describe(item->item->analysis.font);
      family = pango_font_description_get_family(used);
      pango_font_description_free(used);
    }
    if (glyphs != 1 || family != "Material Icons")
      failed += std::string(" ") + name + " (" + std::to_string(glyphs) + " glyphs in " + family + ")";
    g_object_unref(layout);
  }
  pango_font_description_free(font);
  g_object_unref(context);
  EXPECT_TRUE(failed.empty()) << "no single ligature for:" << failed;
}

// An icon is shaped by hand; it must take the box and ink a Pango layout of
// its ligature would, in the widget's own font: a known ligature, small and
// large sizes, and a name with no ligature, drawn as letters from more than
// one font.
TEST(Icons, DrawnAsTheLayoutOfTheirLigature) {
  const struct {
    const char* name;
    double size;
  } cases[] = {{"history", 24}, {"chevron_right_rounded", 22}, {"cloud_done", 11.25}, {"No such icon", 18}};
  for (const auto& c : cases) {
    auto* icon = new Icon(c.name, c.size, Argb(0xFF000000));
    test::TestWindow w(icon);
    test::settle();
    const int width = icon->get_allocated_width(), height = icon->get_allocated_height();

    auto layout = icon->create_pango_layout(iconLigature(c.name));
    Pango::FontDescription font("Material Icons");
    font.set_absolute_size(c.size * PANGO_SCALE);
    layout->set_font_description(font);
    int w0, h0;
    layout->get_pixel_size(w0, h0);
    EXPECT_EQ(width, std::max(w0, int(c.size + 0.5))) << c.name;
    EXPECT_EQ(height, std::max(h0, int(c.size + 0.5))) << c.name;

    auto drawn = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    gtk_widget_draw(GTK_WIDGET(icon->gobj()), Cairo::Context::create(drawn)->cobj());
    auto expected = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    auto cr = Cairo::Context::create(expected);
    cr->set_source_rgb(0, 0, 0);
    cr->move_to(std::floor((width - w0) / 2.0), std::floor((height - h0) / 2.0));
    layout->show_in_cairo_context(cr);
    drawn->flush(), expected->flush();
    const size_t bytes = size_t(drawn->get_stride()) * height;
    EXPECT_EQ(std::memcmp(drawn->get_data(), expected->get_data(), bytes), 0) << c.name << " is drawn differently";
  }
}

}  // namespace
}  // namespace vm
