/*
 * Renders a certificate JSON object into a one-page A4 landscape PDF held in memory, using cairo.
 * The PDF surface streams its output through append into a byte vector. Drawing paints a gradient
 * page, a white sheet and a thin gradient frame, then horizontally centred lines of fixed and
 * record-derived text at fixed baselines. Missing or non-string fields fall back to defaults or
 * empty text, and a failed surface yields an empty vector.
 */
#include "certificate_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

namespace devserver {

namespace {

constexpr double kWidth = 842, kHeight = 595;  // A4 landscape, in points

// cairo's write callback: out is the vector given at surface creation, and reporting success each
// time keeps cairo writing.
cairo_status_t append(void* out, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(out);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Non-string values count as missing, so a numeric certificate_number prints as empty text.
std::string textOf(const Json& c, const char* key, const std::string& fallback = "") {
  auto it = c.find(key);
  return it != c.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Centres the ink, not the advance: text 200 points wide with a bearing of 2 starts at (842 − 200)
// / 2 − 2 = 319; y is the baseline. Font and size are reset on every call because the lines
// differ.
void centred(cairo_t* cr, const std::string& text, double y, double size, bool bold) {
  cairo_select_font_face(cr, "Roboto", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, (kWidth - e.width) / 2 - e.x_bearing, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

std::vector<uint8_t> certificatePdf(const Json& c) {
  std::vector<uint8_t> bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &bytes, kWidth, kHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 ("Sertifikat " + textOf(c, "certificate_number")).c_str());
  cairo_t* cr = cairo_create(surface);

  // A blue-to-teal frame round a white sheet.
  cairo_pattern_t* brand = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
  cairo_pattern_add_color_stop_rgb(brand, 0, 0x25 / 255.0, 0x63 / 255.0, 0xEB / 255.0);
  cairo_pattern_add_color_stop_rgb(brand, 0.55, 0x1D / 255.0, 0x4E / 255.0, 0xD8 / 255.0);
  cairo_pattern_add_color_stop_rgb(brand, 1, 0x0F / 255.0, 0xB5 / 255.0, 0xA6 / 255.0);
  // The gradient covers the whole page; the white sheet inset by 24 points leaves it only as a
  // border, and the same pattern then strokes the frame at 40.
  cairo_set_source(cr, brand);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 24, 24, kWidth - 48, kHeight - 48);
  cairo_fill(cr);
  cairo_set_source(cr, brand);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 40, 40, kWidth - 80, kHeight - 80);
  cairo_stroke(cr);
  cairo_pattern_destroy(brand);

  cairo_set_source_rgb(cr, 0x1D / 255.0, 0x4E / 255.0, 0xD8 / 255.0);
  centred(cr, "VELMORA", 110, 18, true);
  cairo_set_source_rgb(cr, 0x0F / 255.0, 0x17 / 255.0, 0x2A / 255.0);
  centred(cr, "SERTIFIKAT", 175, 46, true);
  cairo_set_source_rgb(cr, 0x47 / 255.0, 0x55 / 255.0, 0x69 / 255.0);
  centred(cr, "Ushbu sertifikat", 225, 16, false);
  cairo_set_source_rgb(cr, 0x0F / 255.0, 0x17 / 255.0, 0x2A / 255.0);
  centred(cr, textOf(c, "user_name", "—"), 275, 32, true);
  cairo_set_source_rgb(cr, 0x47 / 255.0, 0x55 / 255.0, 0x69 / 255.0);
  centred(cr, "quyidagi sinovdan muvaffaqiyatli o'tgani uchun berildi:", 315, 16, false);
  cairo_set_source_rgb(cr, 0x0F / 255.0, 0x17 / 255.0, 0x2A / 255.0);
  centred(cr, textOf(c, "contest_title", "Malaka sinovi"), 350, 18, true);

  std::string grade = textOf(c, "grade");
  std::string label = textOf(c, "grade_label");
  // The grade line appears only when there is something to show: grade "A" with label "A'lo" gives
  // "Baho: A (A'lo)", and an empty label gives "Baho: A".
  if (!grade.empty() || !label.empty()) {
    cairo_set_source_rgb(cr, 0x16 / 255.0, 0xA3 / 255.0, 0x4A / 255.0);
    centred(cr, "Baho: " + grade + (label.empty() ? "" : " (" + label + ")"), 395, 18, true);
  }
  cairo_set_source_rgb(cr, 0x47 / 255.0, 0x55 / 255.0, 0x69 / 255.0);
  centred(cr, textOf(c, "organization") + "  ·  " + textOf(c, "position"), 450, 13, false);
  centred(cr, "Sertifikat raqami: " + textOf(c, "certificate_number") + "    Berilgan sana: " + textOf(c, "issued_at"),
          500, 13, false);

  cairo_show_page(cr);
  cairo_destroy(cr);
  // Finishing flushes the remaining output through append, so the status read afterwards covers
  // the whole document.
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  // On failure the caller gets no bytes rather than a partial PDF.
  if (!ok) bytes.clear();
  return bytes;
}

}  // namespace devserver
