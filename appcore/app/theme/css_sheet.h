#pragma once
// Writing the theme's stylesheet: rules, declarations and numbers as CSS wants them.

#include <glib.h>

#include <string>

#include "toolkit/style.h"

namespace vm::css {

// Numbers with a dot whatever the locale.
inline std::string num(double v) {
  char buf[G_ASCII_DTOSTR_BUF_SIZE];
  g_ascii_formatd(buf, sizeof buf, "%.4g", v);
  return buf;
}
inline std::string px(double v) { return num(v) + "px"; }

class Sheet {
 public:
  Sheet& rule(const std::string& selector, const std::string& body) {
    out_ += selector + " {\n" + body + "}\n\n";
    return *this;
  }
  Sheet& raw(const std::string& text) {
    out_ += text;
    return *this;
  }
  std::string str() const { return out_; }

 private:
  std::string out_;
};

// "name: value;" lines.
struct Decl {
  std::string s;
  Decl& operator()(const std::string& name, const std::string& value) {
    s += "  " + name + ": " + value + ";\n";
    return *this;
  }
  Decl& operator()(const std::string& name, Argb c) { return (*this)(name, c.css()); }
  operator std::string() const { return s; }
  friend std::string operator+(const Decl& d, const std::string& more) { return d.s + more; }
};

// A flat background with no theme-drawn decoration left over.
inline std::string bare() {
  return Decl()("background-image", "none")("box-shadow", "none")("text-shadow", "none")("-gtk-icon-shadow", "none");
}

}  // namespace vm::css
