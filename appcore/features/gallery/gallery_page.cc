#include "features/gallery/gallery_page.h"

#include "data/models/profile_status.h"

#include "app/theme/app_theme.h"
#include "app/theme/theme_controller.h"
#include "core/widgets/app_card.h"
#include "core/widgets/async_view.h"
#include "core/widgets/empty_state.h"
#include "core/widgets/error_view.h"
#include "core/widgets/section_header.h"
#include "core/widgets/status_pill.h"
#include "core/widgets/text_role.h"
#include "core/widgets/user_avatar.h"
#include "data/api/api_client.h"
#include "toolkit/app_button.h"
#include "toolkit/gradient_panel.h"
#include "toolkit/icon.h"
#include "toolkit/icon_button.h"
#include "toolkit/message_bar.h"
#include "toolkit/pull_to_refresh.h"
#include "toolkit/shadow_box.h"
#include "toolkit/style.h"
#include "toolkit/text_field.h"
#include "toolkit/discard.h"

namespace vm {

namespace {

Gtk::Box* column(int spacing = 12) { return Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing)); }
Gtk::Box* row(int spacing = 12) { return Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing)); }

// One section of the page: a header over its examples, on a card.
Gtk::Widget* section(const std::string& title, Gtk::Widget* body, std::optional<std::string> action = std::nullopt) {
  auto* box = column(0);
  box->pack_start(*Gtk::manage(new SectionHeader(title, std::move(action), [] {})), Gtk::PACK_SHRINK);
  box->pack_start(*body, Gtk::PACK_SHRINK);
  return Gtk::manage(new AppCard(box, 20));
}

// A small caption over an example.
Gtk::Label* caption(const std::string& text) {
  auto* l = roleLabel(text, TextRole::bodySmall);
  l->set_margin_bottom(2);
  return l;
}

// Text on the brand gradient: white, or the softer white of secondary lines.
Gtk::Label* whiteText(const std::string& text, double size, int weight, bool soft = false) {
  auto* l = Gtk::manage(new Gtk::Label(text));
  l->set_xalign(0);
  setTextLook(*l, size, weight);
  addClass(*l, soft ? "gradient-meta" : "tone-white");
  return l;
}

}  // namespace

GalleryPage::GalleryPage(ThemeController& theme, std::optional<std::string> photoUrl)
    : Screen("Galereya"), photoUrl_(std::move(photoUrl)) {
  auto* toggle = Gtk::manage(new IconButton(AppTheme::current().dark ? "light_mode" : "dark_mode",
                                            "Mavzuni almashtirish"));
  toggle->signal_clicked().connect([&theme] {
    bool dark = !AppTheme::current().dark;
    theme.set(dark ? ThemeMode::dark : ThemeMode::light);
  });
  // However the theme changes, the button offers the other one.
  theme.signalApplied().connect(sigc::track_obj(
      [toggle] { toggle->icon().set(AppTheme::current().dark ? "light_mode" : "dark_mode"); }, *toggle));
  addAction(*toggle);

  // Two columns of sections, then the wide ones across the page.
  auto* page = column(24);
  page->set_border_width(24);
  auto* columns = row(24);
  columns->set_homogeneous(true);
  auto* left = column(24);
  auto* right = column(24);
  for (auto* s : {cardsSection(), pillsSection(), buttonsSection(), fieldsSection()})
    left->pack_start(*s, Gtk::PACK_SHRINK);
  for (auto* s : {headersSection(), gradientSection(), avatarsSection(), refreshSection()})
    right->pack_start(*s, Gtk::PACK_SHRINK);
  columns->pack_start(*left, Gtk::PACK_EXPAND_WIDGET);
  columns->pack_start(*right, Gtk::PACK_EXPAND_WIDGET);
  page->pack_start(*columns, Gtk::PACK_SHRINK);
  page->pack_start(*asyncSection(), Gtk::PACK_SHRINK);
  page->pack_start(*noticesSection(), Gtk::PACK_SHRINK);

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*page);
  setBody(*scroller);
  scroller->show_all();
}

Gtk::Widget* GalleryPage::cardsSection() {
  auto* body = column(12);
  auto* still = column(4);
  still->pack_start(*roleLabel("Oddiy karta", TextRole::titleMedium), Gtk::PACK_SHRINK);
  still->pack_start(*roleLabel("Bosilmaydi: hech qanday ta'sir yo'q.", TextRole::bodyMedium), Gtk::PACK_SHRINK);
  body->pack_start(*Gtk::manage(new AppCard(still, 16)), Gtk::PACK_SHRINK);

  auto* tapRow = row(12);
  auto* tapText = column(4);
  tapText->pack_start(*roleLabel("Bosiladigan karta", TextRole::titleMedium), Gtk::PACK_SHRINK);
  tapText->pack_start(*roleLabel("Bosing yoki Enter: to'lqin effekti.", TextRole::bodyMedium), Gtk::PACK_SHRINK);
  tapRow->pack_start(*tapText, Gtk::PACK_EXPAND_WIDGET);
  auto* chevron = Gtk::manage(new Icon("chevron_right", 24));
  addClass(*chevron, "muted");
  tapRow->pack_start(*chevron, Gtk::PACK_SHRINK);
  body->pack_start(*Gtk::manage(new AppCard(tapRow, 16, [this] { showMessage(*this, "Karta bosildi"); })),
                   Gtk::PACK_SHRINK);

  auto* tinted = row(12);
  tinted->pack_start(*Gtk::manage(new Icon("notifications", 22, Argb(0xFF1D4ED8))), Gtk::PACK_SHRINK);
  auto* tintedText = roleLabel("Rangli karta: o'z foni bilan", TextRole::titleSmall);
  tinted->pack_start(*tintedText, Gtk::PACK_EXPAND_WIDGET);
  body->pack_start(*Gtk::manage(new AppCard(tinted, 16, {}, Argb(0xFF1D4ED8).withOpacity(0.10))), Gtk::PACK_SHRINK);
  return section("Kartalar", body);
}

Gtk::Widget* GalleryPage::headersSection() {
  auto* body = column(0);
  body->pack_start(*Gtk::manage(new SectionHeader("So'nggi natijalar", std::string("Barchasi"), [] {})),
                   Gtk::PACK_SHRINK);
  body->pack_start(*Gtk::manage(new SectionHeader("Amalni ko'rsatmaydigan sarlavha")), Gtk::PACK_SHRINK);
  return section("Sarlavhalar", body);
}

Gtk::Widget* GalleryPage::pillsSection() {
  auto* body = row(8);
  for (auto s : {ProfileStatus::draft, ProfileStatus::pending, ProfileStatus::approved, ProfileStatus::rejected})
    body->pack_start(*Gtk::manage(new StatusPill(std::string(profileStatusLabel(s)), Argb(profileStatusColor(s)),
                                                 std::string(profileStatusIcon(s)))),
                     Gtk::PACK_SHRINK);
  body->pack_start(*Gtk::manage(new StatusPill("Belgisiz", Argb(0xFF1D4ED8))), Gtk::PACK_SHRINK);
  return section("Holat belgilari", body);
}

Gtk::Widget* GalleryPage::buttonsSection() {
  auto* body = column(12);
  body->pack_start(*Gtk::manage(new AppButton(AppButton::Kind::filled, "Saqlash", "check_circle", [] {})),
                   Gtk::PACK_SHRINK);
  body->pack_start(*Gtk::manage(new AppButton(AppButton::Kind::outlined, "OneID orqali kirish", "login", [] {})),
                   Gtk::PACK_SHRINK);
  auto* small = row(8);
  small->pack_start(*Gtk::manage(new AppButton(AppButton::Kind::tonal, "Filtr", "tune", [] {})), Gtk::PACK_SHRINK);
  small->pack_start(*Gtk::manage(new AppButton(AppButton::Kind::text, "Barchasi", "", [] {})), Gtk::PACK_SHRINK);
  small->pack_start(*Gtk::manage(new AppButton(AppButton::Kind::text, "Yangilash", "refresh", [] {})),
                    Gtk::PACK_SHRINK);
  body->pack_start(*small, Gtk::PACK_SHRINK);

  body->pack_start(*caption("Band holat: bosishlar e'tiborsiz, o'lcham o'zgarmaydi"), Gtk::PACK_SHRINK);
  auto* busyFilled = Gtk::manage(new AppButton(AppButton::Kind::filled, "Kirish"));
  busyFilled->setBusy(true);
  body->pack_start(*busyFilled, Gtk::PACK_SHRINK);
  auto* busyRow = row(12);
  busyRow->set_homogeneous(true);
  auto* busyOutlined = Gtk::manage(new AppButton(AppButton::Kind::outlined, "Yuborish"));
  busyOutlined->setBusy(true);
  busyRow->pack_start(*busyOutlined, Gtk::PACK_EXPAND_WIDGET);
  // Press to see the busy state come and go.
  auto* demo = Gtk::manage(new AppButton(AppButton::Kind::filled, "Bosib ko'ring", "touch_app"));
  demo->signal_clicked().connect([demo, life = lifetime()] {
    demo->setBusy(true);
    Glib::signal_timeout().connect_once([demo, life] {
      if (life) demo->setBusy(false);
    }, 1500);
  });
  busyRow->pack_start(*demo, Gtk::PACK_EXPAND_WIDGET);
  body->pack_start(*busyRow, Gtk::PACK_SHRINK);
  return section("Tugmalar", body);
}

Gtk::Widget* GalleryPage::fieldsSection() {
  auto* body = column(14);
  body->pack_start(*Gtk::manage(new TextField("Login yoki email", {.icon = "person"})), Gtk::PACK_SHRINK);
  auto* filled = Gtk::manage(new TextField("Familiya", {}));
  filled->setText("Karimova");
  body->pack_start(*filled, Gtk::PACK_SHRINK);
  auto* password = Gtk::manage(new TextField("Parol", {.icon = "lock", .password = true}));
  password->setText("maxfiy-parol");
  body->pack_start(*password, Gtk::PACK_SHRINK);
  auto* wrong = Gtk::manage(new TextField("Email", {.icon = "mail"}));
  wrong->setText("ism.familiya@");
  wrong->setError(std::string("Email manzili noto'g'ri"));
  body->pack_start(*wrong, Gtk::PACK_SHRINK);
  body->pack_start(*Gtk::manage(new TextField("Izlash (faqat ishora)", {.icon = "search", .hintOnly = true})),
                   Gtk::PACK_SHRINK);
  return section("Matn maydonlari", body);
}

Gtk::Widget* GalleryPage::avatarsSection() {
  auto* body = column(16);
  auto* light = row(16);
  light->set_valign(Gtk::ALIGN_CENTER);
  for (int size : {40, 56, 72}) light->pack_start(*Gtk::manage(new UserAvatar(std::nullopt, size)), Gtk::PACK_SHRINK);
  light->pack_start(*Gtk::manage(new UserAvatar(photoUrl_, 72)), Gtk::PACK_SHRINK);
  light->pack_start(*Gtk::manage(new UserAvatar(std::string("http://127.0.0.1:9/yoq.png"), 56)), Gtk::PACK_SHRINK);
  body->pack_start(*light, Gtk::PACK_SHRINK);

  auto* hero = Gtk::manage(new GradientPanel(brandGradient, GradientAxis::diagonal(), 18,
                                             Gtk::ORIENTATION_HORIZONTAL));
  hero->set_spacing(16);
  hero->setPadding(20);
  hero->pack_start(*Gtk::manage(new UserAvatar(std::nullopt, 64, true)), Gtk::PACK_SHRINK);
  auto* who = column(4);
  who->set_valign(Gtk::ALIGN_CENTER);
  who->pack_start(*whiteText("Dilnoza Karimova", 18, 700), Gtk::PACK_SHRINK);
  who->pack_start(*whiteText("Bosh mutaxassis \u00B7 Kadrlar bo'limi", 14, 400, true), Gtk::PACK_SHRINK);
  hero->pack_start(*who, Gtk::PACK_EXPAND_WIDGET);
  hero->pack_end(*Gtk::manage(new UserAvatar(photoUrl_, 48, true)), Gtk::PACK_SHRINK);
  body->pack_start(*hero, Gtk::PACK_SHRINK);
  return section("Avatarlar", body);
}

Gtk::Widget* GalleryPage::gradientSection() {
  auto* panel = Gtk::manage(new GradientPanel(brandGradient, GradientAxis::diagonal(), 24));
  panel->setPadding(24);
  panel->set_spacing(6);
  panel->pack_start(*whiteText("Xayrli tong, Dilnoza", 22, 800), Gtk::PACK_SHRINK);
  panel->pack_start(*whiteText("Bugun ish kuningiz 09:00 da boshlanadi", 14, 500, true), Gtk::PACK_SHRINK);
  auto* stats = row(10);
  stats->set_margin_top(14);
  for (auto [icon, text] : {std::pair{"schedule", "08:54 keldi"}, std::pair{"emoji_events", "3 ta tanlov"}}) {
    auto* chip = row(6);
    addClass(*chip, "gradient-chip");
    chip->pack_start(*Gtk::manage(new Icon(icon, 16, Argb(0xFFFFFFFF))), Gtk::PACK_SHRINK);
    chip->pack_start(*whiteText(text, 13, 600), Gtk::PACK_SHRINK);
    stats->pack_start(*chip, Gtk::PACK_SHRINK);
  }
  panel->pack_start(*stats, Gtk::PACK_SHRINK);
  auto* shadow = Gtk::manage(new ShadowBox(24));
  shadow->pack_start(*panel, Gtk::PACK_EXPAND_WIDGET);
  shadow->set_margin_bottom(20);  // room for the shadow inside the card
  return section("Gradient panel va soya", shadow);
}

Gtk::Widget* GalleryPage::asyncSection() {
  auto* body = row(12);
  body->set_homogeneous(true);
  auto slot = [](const std::string& title, Gtk::Widget* view) {
    auto* box = column(0);
    box->pack_start(*caption(title), Gtk::PACK_SHRINK);
    view->set_size_request(-1, 240);
    box->pack_start(*Gtk::manage(new AppCard(view, 0)), Gtk::PACK_EXPAND_WIDGET);
    return box;
  };
  auto build = [](const std::string& v) -> Gtk::Widget* {
    auto* box = column(6);
    box->set_valign(Gtk::ALIGN_CENTER);
    box->set_halign(Gtk::ALIGN_CENTER);
    box->pack_start(*Gtk::manage(new Icon("check_circle", 36, Argb(0xFF16A34A))), Gtk::PACK_SHRINK);
    box->pack_start(*roleLabel(v, TextRole::titleMedium, true), Gtk::PACK_SHRINK);
    return box;
  };
  body->pack_start(*slot("Yuklanmoqda", Gtk::manage(new AsyncView<std::string>(neverDone_.task(), build))),
                   Gtk::PACK_EXPAND_WIDGET);
  auto failed = failedTask<std::string>(std::make_exception_ptr(ApiClient::networkError()));
  body->pack_start(*slot("Xato", Gtk::manage(new AsyncView<std::string>(failed, build, [] {}))),
                   Gtk::PACK_EXPAND_WIDGET);
  body->pack_start(*slot("Tayyor", Gtk::manage(new AsyncView<std::string>(readyTask(std::string("12 ta xodim")), build))),
                   Gtk::PACK_EXPAND_WIDGET);
  return section("AsyncView", body);
}

Gtk::Widget* GalleryPage::noticesSection() {
  auto* body = row(12);
  body->set_homogeneous(true);
  body->pack_start(*Gtk::manage(new AppCard(Gtk::manage(new EmptyState("notifications", "Bildirishnomalar yo'q",
                                                                         std::string("Yangi xabarlar shu yerda chiqadi"))))),
                   Gtk::PACK_EXPAND_WIDGET);
  auto apiError = std::make_exception_ptr(
      ApiException(ApiErrorKind::validation, "Ma'lumotlar noto'g'ri.", 422, {{"general", {"Profil hali tasdiqlanmagan"}}}));
  body->pack_start(*Gtk::manage(new AppCard(Gtk::manage(new ErrorView(apiError)))), Gtk::PACK_EXPAND_WIDGET);
  return section("Bo'sh va xato holatlar", body);
}

Gtk::Widget* GalleryPage::refreshSection() {
  auto* list = column(0);
  int refreshes = 0;
  auto fill = [list](int round) {
    discardChildren(*list);
    const char* names[] = {"Aziz Rahimov", "Malika Yusupova", "Sardor Aliyev", "Nodira Qodirova", "Jasur Tursunov",
                           "Kamola Ergasheva"};
    for (int i = 0; i < 6; ++i) {
      auto* item = row(12);
      item->set_border_width(10);
      item->pack_start(*Gtk::manage(new UserAvatar(std::nullopt, 40)), Gtk::PACK_SHRINK);
      auto* text = column(2);
      text->set_valign(Gtk::ALIGN_CENTER);
      text->pack_start(*roleLabel(names[(i + round) % 6], TextRole::titleSmall), Gtk::PACK_SHRINK);
      text->pack_start(*roleLabel(round ? "Yangilandi" : "Bo'lim xodimi", TextRole::bodySmall), Gtk::PACK_SHRINK);
      item->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
      list->pack_start(*item, Gtk::PACK_SHRINK);
      if (i < 5) list->pack_start(*Gtk::manage(new Gtk::Separator()), Gtk::PACK_SHRINK);
    }
    list->show_all();
  };
  fill(0);
  // A pretend reload that takes a moment, so the indicator can be seen.
  auto* refresher = Gtk::manage(new PullToRefresh([fill, refreshes, life = lifetime()]() mutable -> Task<void> {
    TaskSource<void> done;
    Glib::signal_timeout().connect_once([done, fill, life, round = ++refreshes]() mutable {
      if (life) fill(round);
      done.setValue();
    }, 1200);
    return done.task();
  }));
  refresher->setContent(*list);
  refresher->set_size_request(-1, 260);
  auto* body = column(8);
  body->pack_start(*caption("Tepadan torting (g'ildirak yoki sensorli panel), F5 yoki Ctrl+R"), Gtk::PACK_SHRINK);
  body->pack_start(*Gtk::manage(new AppCard(refresher, 0)), Gtk::PACK_SHRINK);
  return section("Tortib yangilash", body);
}

}  // namespace vm
