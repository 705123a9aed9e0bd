/*
 * Lists the user's certificates. A LoadView fetches them from the repository, with
 * pull-to-refresh, and hands the list to build, which makes a card for each certificate or an
 * empty state. Tapping a card pushes a detail page for that certificate, using the same
 * repository.
 */
#include "features/certificates/certificates_page.h"

#include "app/theme/app_spacing.h"
#include "core/utils/numbers.h"
#include "core/widgets/boxes.h"
#include "core/widgets/status_pill.h"
#include "core/widgets/text_role.h"
#include "features/certificates/certificate_detail_page.h"
#include "features/certificates/certificate_looks.h"
#include "toolkit/gradient_panel.h"
#include "toolkit/icon.h"
#include "toolkit/navigator.h"

namespace vm {

namespace {

// A 48-pixel square gradient tile holding the award icon, centred vertically beside the card's
// text.
Gtk::Widget* awardSquare() {
  auto* square = Gtk::manage(new GradientPanel(brandGradient, GradientAxis::diagonal(), 14));
  square->set_size_request(48, 48);
  square->set_valign(Gtk::ALIGN_CENTER);
  square->pack_start(*Gtk::manage(new Icon("workspace_premium_rounded", 26, Argb(0xFFFFFFFF))),
                     Gtk::PACK_EXPAND_WIDGET);
  return square;
}
}  // namespace

namespace certificates {

CertCard::CertCard(const Certificate& c, std::function<void()> onTap)
    : AppCard(Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 12)), 16, std::move(onTap)) {
  // The box passed to the AppCard base is fetched back through child() and filled here.
  auto* column = static_cast<Gtk::Box*>(child());
  const Argb color = certificateColor(c);

  auto* top = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 14));
  top->pack_start(*awardSquare(), Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4));
  text->set_valign(Gtk::ALIGN_CENTER);
  auto* title = roleLabel(certificateTitle(c), TextRole::titleSmall);
  title->set_line_wrap(true);
  // Long titles wrap to at most two lines and end with an ellipsis.
  title->set_lines(2);
  title->set_ellipsize(Pango::ELLIPSIZE_END);
  text->pack_start(*title, Gtk::PACK_SHRINK);
  auto* number = roleLabel(c.certificateNumber, TextRole::bodySmall);
  text->pack_start(*number, Gtk::PACK_SHRINK);
  top->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  // The letter pill appears only when there is a grade. The percentage further down uses the same
  // colour, which is the fixed blue when there is no grade.
  if (c.grade) top->pack_start(*Gtk::manage(new StatusPill(std::string(gradeLetter(*c.grade)), color)), Gtk::PACK_SHRINK);
  column->pack_start(*top, Gtk::PACK_SHRINK);

  column->pack_start(*Gtk::manage(new Gtk::Separator()), Gtk::PACK_SHRINK);

  auto* bottom = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 6));
  bottom->pack_start(*Gtk::manage(new Icon("event_rounded", 16, Argb(0xFF94A3B8))), Gtk::PACK_SHRINK);
  bottom->pack_start(*roleLabel(c.issuedAt, TextRole::bodySmall), Gtk::PACK_EXPAND_WIDGET);
  if (c.percentage) {
    auto* percent = styledLabel(percentText(c.percentage), 14, 700, color);
    bottom->pack_start(*percent, Gtk::PACK_SHRINK);
  }
  column->pack_start(*bottom, Gtk::PACK_SHRINK);
  // The accessible name joins the title and number with a comma, so the card reads as one item.
  get_accessible()->set_name(certificateTitle(c) + ", " + c.certificateNumber);
  column->show_all();
}

}  // namespace certificates

CertificatesPage::CertificatesPage(CertificatesRepository& repo) : Screen("Sertifikatlar"), repo_(repo) {
  view_ = Gtk::manage(new LoadView<std::vector<Certificate>>(
      [this] { return repo_.certificates(); }, [this](const std::vector<Certificate>& list) { return build(list); },
      {.pullToRefresh = true}));
  setBody(*view_);
  view_->show();
}

Gtk::Widget* CertificatesPage::build(const std::vector<Certificate>& certificates) {
  auto* column = listColumn(columns::list, 12);
  // An empty list gets the empty-state message, and the loop below adds nothing.
  if (certificates.empty()) {
    column->pack_start(*listEmptyState("workspace_premium_outlined", "Sertifikatlar yo'q",
                                       std::string("Testdan muvaffaqiyatli o'tganingizdan so'ng beriladi.")),
                       Gtk::PACK_SHRINK);
  }
  for (const auto& c : certificates) {
    // The lambda copies c, so each card keeps its own certificate after the list it came from is
    // gone. With no navigator, the tap does nothing.
    column->pack_start(*Gtk::manage(new certificates::CertCard(c, [this, c] {
                         if (auto* nav = navigator()) (void)nav->push(new certificates::CertDetailPage(repo_, c));
                       })),
                       Gtk::PACK_SHRINK);
  }
  return column;
}

}  // namespace vm
