#pragma once
// The dashboard's blocks under the header.

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>

#include "data/models/dashboard_data.h"

namespace vm::dashboard {

// "Profil holati: <word>" in the status colour, and the rejection reason when there is one.
Gtk::Widget* ProfileStatusBanner(ProfileStatus status, const std::optional<std::string>& rejectionReason);

// Tests taken, average score and rank, in three equal cards.
Gtk::Widget* StatsGrid(const DashboardStats& stats);

// An upcoming contest; not tappable.
Gtk::Widget* ContestTile(const ContestSummary& contest);

// A finished session; `onTap` opens its detail.
Gtk::Widget* ResultTile(const SessionSummary& session, std::function<void()> onTap);

}  // namespace vm::dashboard
