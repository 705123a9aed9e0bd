/*
 * Maps each route name to a factory that builds a new screen with new on every call. The factories
 * copy the services bundle, which holds only references, and capture the repository by reference,
 * so both must outlive the table. "/" gets only the token store, "/contests" is handed the
 * repository twice, and "/change-password" is built with false.
 */
#include "app/routes.h"

#include "app/placeholder_screen.h"
#include "features/attendance/attendance_history_page.h"
#include "features/auth/change_password_page.h"
#include "features/auth/login_page.h"
#include "features/auth/reset_password_page.h"
#include "features/contests/contests_page.h"
#include "features/results/results_page.h"
#include "features/ai/ai_assistant_page.h"
#include "features/notifications/notifications_page.h"
#include "features/record/record_page.h"
#include "features/settings/sessions_page.h"
#include "features/settings/settings_page.h"
#include "features/profile/profile_edit_page.h"
#include "features/shell/home_shell.h"
#include "features/splash/splash_page.h"
#include "features/support/support_page.h"

namespace vm {

Navigator::RouteTable appRoutes(VelmoraRepository& repo, const AppServices& services) {
  // The names pushed elsewhere in the program, such as "/", "/login", "/home", "/notifications"
  // and "/reset-password", must all be present here.
  return {
      {"/", [services] { return new SplashPage(services.tokens); }},
      {"/login", [&repo, services] { return new LoginPage(repo, services); }},
      {"/home", [&repo, services] { return new HomeShell(repo, services); }},
      {"/contests", [&repo] { return new ContestsPage({repo, repo}); }},
      {"/results", [&repo] { return new ResultsPage(repo); }},
      {"/attendance-history", [&repo] { return new AttendanceHistoryPage(repo); }},
      {"/support", [&repo] { return new SupportPage(repo); }},
      {"/ai", [&repo] { return new AiAssistantPage(repo); }},
      {"/notifications", [&repo] { return new NotificationsPage(repo); }},
      {"/settings", [&repo, services] { return new SettingsPage(repo, services); }},
      {"/sessions", [&repo] { return new SessionsPage(repo); }},
      {"/profile-edit", [&repo] { return new ProfileEditPage(repo); }},
      {"/change-password", [&repo] { return new ChangePasswordPage(repo, false); }},
      {"/reset-password", [&repo] { return new ResetPasswordPage(repo); }},
      {"/record", [&repo] { return new RecordPage(repo); }},
  };
}

}  // namespace vm
