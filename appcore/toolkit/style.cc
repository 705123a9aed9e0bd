/*
 * Turns packed 0xAARRGGBB colours into stylesheet text, Gdk and Cairo colours, and styles single
 * widgets either with stylesheet classes or with one CSS provider of the widget's own.
 * setWidgetCss keeps at most one such provider per widget, stored as object data so the next call
 * can remove it. setTextLook and setTone build on it: they use a named class when the value is in
 * a known table and an own rule otherwise. Parsed providers are shared by their exact CSS text
 * through a capped cache. roundedRect only adds a path, which the caller then fills or strokes.
 */
#include "toolkit/style.h"

#include "toolkit/palette.h"

#include <cmath>
#include <glib.h>

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace vm {

std::string Argb::css() const {
  // g_ascii_formatd: stylesheets want a dot whatever the locale.
  char alpha[G_ASCII_DTOSTR_BUF_SIZE];
  g_ascii_formatd(alpha, sizeof alpha, "%.3f", a());
  // Channels are taken straight from v as 0..255 integers: 0x801D4ED8 gives
  // "rgba(29,78,216,0.502)", since 128/255 is 0.502.
  return "rgba(" + std::to_string((v >> 16) & 0xFF) + "," + std::to_string((v >> 8) & 0xFF) + "," +
         std::to_string(v & 0xFF) + "," + alpha + ")";
}

Gdk::RGBA Argb::rgba() const {
  Gdk::RGBA c;
  c.set_rgba(r(), g(), b(), a());
  return c;
}

Argb mix(Argb a, Argb b, double t) {
  // Each channel is interpolated on 0..1 fractions and rounded back to 0..255. For example,
  // halfway from 0 to 255 is 127.5, which becomes 128; t=0 gives a and t=1 gives b.
  auto ch = [t](double x, double y) { return uint32_t(std::lround((x + (y - x) * t) * 255.0)); };
  return Argb((ch(a.a(), b.a()) << 24) | (ch(a.r(), b.r()) << 16) | (ch(a.g(), b.g()) << 8) | ch(a.b(), b.b()));
}

void setSourceColor(const Cairo::RefPtr<Cairo::Context>& cr, Argb c) {
  cr->set_source_rgba(c.r(), c.g(), c.b(), c.a());
}

namespace {

// Most widgets of a kind carry the same rules: each text is parsed once and its
// provider shared. Bounded, for rules built from changing values.
Glib::RefPtr<Gtk::CssProvider> providerFor(const std::string& css) {
  // Keyed by the exact rule text and shared by every widget for the life of the program.
  static std::unordered_map<std::string, Glib::RefPtr<Gtk::CssProvider>> parsed;
  constexpr size_t kKept = 512;
  if (auto it = parsed.find(css); it != parsed.end()) return it->second;
  auto provider = Gtk::CssProvider::create();
  try {
    // The caller passes only a declaration body. The universal selector lets it match the node of
    // whichever widget context the provider is added to.
    provider->load_from_data("* {" + css + "}");
  } catch (const Glib::Error&) {
    // Parse failure yields an empty pointer, which setWidgetCss treats as no rule. Failed text is
    // never cached.
    return {};
  }
  // Past 512 entries, new texts still get a working provider but are parsed again on every call.
  if (parsed.size() < kKept) parsed.emplace(css, provider);
  return provider;
}

}  // namespace

void setWidgetCss(Gtk::Widget& w, const std::string& css) {
  static const char* kKey = "vm-own-css";
  auto ctx = w.get_style_context();
  // The previous own provider is removed first, so own rules never stack. Clearing the data drops
  // the reference taken below.
  auto* old = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(w.gobj()), kKey));
  if (old) {
    gtk_style_context_remove_provider(ctx->gobj(), GTK_STYLE_PROVIDER(old));
    g_object_set_data(G_OBJECT(w.gobj()), kKey, nullptr);
  }
  if (css.empty()) return;
  auto provider = providerFor(css);
  if (!provider) return;
  // Ten above GTK_STYLE_PROVIDER_PRIORITY_APPLICATION, so it outranks providers added at that
  // priority.
  ctx->add_provider(provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 10);
  // The data holds its own reference, and g_object_unref releases it when the data is replaced,
  // cleared or the widget is finalized.
  g_object_set_data_full(G_OBJECT(w.gobj()), kKey, g_object_ref(provider->gobj()), g_object_unref);
}

void addClass(Gtk::Widget& w, const std::string& cls) { w.get_style_context()->add_class(cls); }

std::string textSizeClass(double size) {
  char buf[G_ASCII_DTOSTR_BUF_SIZE];
  g_ascii_formatd(buf, sizeof buf, "%g", size);
  std::string out = "text-";
  // "%g" drops trailing zeros and dots become dashes: 12.5 gives "text-12-5" and 14 gives
  // "text-14".
  for (const char* c = buf; *c; ++c) out += *c == '.' ? '-' : *c;
  return out;
}

void setTextLook(Gtk::Widget& w, double size, int weight) {
  std::string own;
  if (size > 0) {
    // This is an exact compare against the table. So 12.5 gets a class, while 12.4 gets
    // "font-size: 12.4px;".
    if (std::find(std::begin(kTextSizes), std::end(kTextSizes), size) != std::end(kTextSizes)) {
      addClass(w, textSizeClass(size));
    } else {
      char buf[G_ASCII_DTOSTR_BUF_SIZE];
      own += std::string("font-size: ") + g_ascii_formatd(buf, sizeof buf, "%g", size) + "px;";
    }
  }
  // 700 becomes class "weight-700"; 650 is appended as " font-weight: 650;".
  if (std::find(std::begin(kTextWeights), std::end(kTextWeights), weight) != std::end(kTextWeights))
    addClass(w, "weight-" + std::to_string(weight));
  else
    own += " font-weight: " + std::to_string(weight) + ";";
  if (!own.empty()) setWidgetCss(w, own);
}

const char* toneName(Argb color) {
  for (const auto& t : palette::kTones)
    if (t.color == color) return t.name;
  return nullptr;
}

void setTone(Gtk::Widget& w, Argb color) {
  auto ctx = w.get_style_context();
  // Every tone class is removed first, so at most one stays.
  for (const auto& t : palette::kTones) ctx->remove_class(std::string("tone-") + t.name);
  if (const char* tone = toneName(color)) {
    ctx->add_class(std::string("tone-") + tone);
    // Dropping the own rule keeps an earlier colour rule from overriding the class.
    setWidgetCss(w, "");
  } else {
    // A colour outside the palette, such as 0xFF123456, gets "color: rgba(18,52,86,1.000);".
    setWidgetCss(w, "color: " + color.css() + ";");
  }
}

void roundedRect(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side: w=40, h=20, r=14 gives r=10, which makes round
  // ends.
  r = std::min({r, w / 2, h / 2});
  cr->begin_new_sub_path();
  // The corners run top-right, bottom-right, bottom-left, top-left; each arc adds the straight
  // edge from the previous one, and close_path adds the last.
  cr->arc(x + w - r, y + r, r, -M_PI / 2, 0);
  cr->arc(x + w - r, y + h - r, r, 0, M_PI / 2);
  cr->arc(x + r, y + h - r, r, M_PI / 2, M_PI);
  cr->arc(x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cr->close_path();
}

}  // namespace vm
