/*
 * Builds the screen for one certificate, all in a centred, vertically scrolling column. At the top
 * is a shadowed gradient panel with an icon, the grade label, the holder's name and a number pill.
 * Below it is a card of label-value rows from certificateRows, separated by inset dividers. A QR
 * card follows when the certificate has a verify URL, then a download button that is given the
 * repository and the save and open functions. The page keeps its own copy of the certificate.
 */
#include "features/certificates/certificate_detail_page.h"

#include "app/theme/app_spacing.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_card.h"
#include "core/widgets/text_role.h"
#include "features/certificates/certificate_looks.h"
#include "toolkit/gradient_panel.h"
#include "toolkit/icon.h"
#include "toolkit/shadow_box.h"
#include "toolkit/palette.h"

namespace vm::certificates {

namespace {

// Centres both the label's position and its wrapped lines.
Gtk::Label* centered(Gtk::Label* l) {
  l->set_xalign(0.5);
  l->set_justify(Gtk::JUSTIFY_CENTER);
  l->set_line_wrap(true);
  return l;
}

Gtk::Widget* panel(const Certificate& c) {
  auto* p = Gtk::manage(new GradientPanel(brandGradient, GradientAxis::diagonal(), 18));
  p->setPadding(24);
  p->set_spacing(8);
  p->pack_start(*Gtk::manage(new Icon("workspace_premium_rounded", 48, palette::kWhite)), Gtk::PACK_SHRINK);
  // Without a grade label the panel reads "Sertifikat"; a missing holder name leaves an empty
  // line.
  p->pack_start(*centered(styledLabel(c.gradeLabel.value_or("Sertifikat"), 20, 800, palette::kWhite)), Gtk::PACK_SHRINK);
  auto* name = styledLabel(c.userName.value_or(""), 15, 500);
  addClass(*name, "gradient-subtitle");
  p->pack_start(*centered(name), Gtk::PACK_SHRINK);
  auto* pill = Gtk::manage(new Gtk::Box());
  pill->set_halign(Gtk::ALIGN_CENTER);
  pill->set_margin_top(4);
  addClass(*pill, "gradient-pill");
  pill->pack_start(*styledLabel(c.certificateNumber, 14, 700), Gtk::PACK_SHRINK);
  p->pack_start(*pill, Gtk::PACK_SHRINK);
  // The shadow box uses the panel's corner radius of 18 and wraps the finished panel.
  auto* shadow = Gtk::manage(new ShadowBox(18, AppShadows::brand));
  shadow->pack_start(*p, Gtk::PACK_EXPAND_WIDGET);
  return shadow;
}

Gtk::Widget* qrCard() {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 12));
  auto* tile = Gtk::manage(new Gtk::Box());
  tile->set_size_request(140, 140);
  tile->set_halign(Gtk::ALIGN_CENTER);
  addClass(*tile, "qr-tile");
  // The tile shows a fixed QR icon; verifyUrl only decides whether the card appears at all.
  tile->pack_start(*Gtk::manage(new Icon("qr_code_2_rounded", 110, Argb(0xFF0F172A))), Gtk::PACK_EXPAND_WIDGET);
  column->pack_start(*tile, Gtk::PACK_SHRINK);
  auto* caption = roleLabel("QR kod orqali tekshirish", TextRole::bodyMedium, true);
  column->pack_start(*caption, Gtk::PACK_SHRINK);
  return Gtk::manage(new AppCard(column, 20));
}
}  // namespace

Row::Row(const std::string& label, const std::string& value) : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 16) {
  set_margin_start(16);
  set_margin_end(16);
  set_margin_top(14);
  set_margin_bottom(14);
  auto* name = roleLabel(label, TextRole::bodyMedium);
  addClass(*name, "muted");
  pack_start(*name, Gtk::PACK_SHRINK);
  // The label keeps its natural width and the value takes the rest, right-aligned and wrapped, so
  // a long value grows downward.
  auto* v = roleLabel(value, TextRole::titleSmall);
  v->set_xalign(1);
  v->set_justify(Gtk::JUSTIFY_RIGHT);
  v->set_line_wrap(true);
  pack_start(*v, Gtk::PACK_EXPAND_WIDGET);
}

Div::Div() : Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL) {
  set_margin_start(16);
  set_margin_end(16);
}

CertDetailPage::CertDetailPage(CertificatesRepository& repo, Certificate certificate, SaveFile save, OpenFile open)
    : Screen("Sertifikat"), certificate_(std::move(certificate)) {
  // c refers to the stored copy, not to the moved-from argument.
  const Certificate& c = certificate_;
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 16));
  column->set_size_request(columns::list, -1);
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_margin_top(8);
  column->set_margin_bottom(24);
  column->set_margin_start(20);
  column->set_margin_end(20);
  column->pack_start(*panel(c), Gtk::PACK_SHRINK);

  auto* rows = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  // Dividers go only between rows, so five rows give four dividers.
  bool first = true;
  for (const auto& [label, value] : certificateRows(c)) {
    if (!first) rows->pack_start(*Gtk::manage(new Div()), Gtk::PACK_SHRINK);
    first = false;
    rows->pack_start(*Gtk::manage(new Row(label, value)), Gtk::PACK_SHRINK);
  }
  column->pack_start(*Gtk::manage(new AppCard(rows, 0)), Gtk::PACK_SHRINK);
  if (c.verifyUrl) column->pack_start(*qrCard(), Gtk::PACK_SHRINK);
  // save and open default to saveDownload and openSavedFile in the declaration.
  column->pack_start(*Gtk::manage(new DownloadButton(repo, c, std::move(save), std::move(open))), Gtk::PACK_SHRINK);

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*column);
  setBody(*scroller);
  scroller->show_all();
}

}  // namespace vm::certificates
