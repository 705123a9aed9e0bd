#include "app/routes.h"

#include "app/placeholder_screen.h"
#include "features/auth/change_password_page.h"
#include "features/auth/login_page.h"
#include "features/auth/reset_password_page.h"
#include "features/profile/profile_edit_page.h"
#include "features/shell/home_shell.h"
#include "features/splash/splash_page.h"

namespace vm {

namespace {
Navigator::Builder placeholder(const char* title) {
  return [title]() -> Screen* { return new PlaceholderScreen(title); };
}
}  // namespace

Navigator::RouteTable appRoutes() {
  return {
      {"/", [] { return new SplashPage(); }},
      {"/login", [] { return new LoginPage(); }},
      {"/home", [] { return new HomeShell(); }},
      {"/attendance-history", placeholder("Davomat tarixi")},
      {"/contests", placeholder("Tanlovlar va testlar")},
      {"/results", placeholder("Natijalar")},
      {"/settings", placeholder("Sozlamalar")},
      {"/support", placeholder("Qo'llab-quvvatlash")},
      {"/ai", placeholder("AI yordamchi")},
      {"/profile-edit", [] { return new ProfileEditPage(); }},
      {"/notifications", placeholder("Bildirishnomalar")},
      {"/sessions", placeholder("Kirilgan qurilmalar")},
      {"/change-password", [] { return new ChangePasswordPage(false); }},
      {"/reset-password", [] { return new ResetPasswordPage(); }},
      {"/record", placeholder("Ma'lumotnoma")},
  };
}

}  // namespace vm
