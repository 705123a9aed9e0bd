/*
 * Gathers the twelve repository interfaces into one abstract type that adds nothing of its own. An
 * implementation of VelmoraRepository must supply every pure virtual operation of all twelve,
 * while each screen is handed a reference to only the interface it needs; AiAssistantPage, for
 * example, takes an AssistantRepository&.
 */
#pragma once
// The whole service: every operation, one per endpoint. Only the program's
// root holds it whole; a screen takes the few interfaces it uses.

#include "data/repositories/auth_repository.h"
#include "data/repositories/contests_repository.h"
#include "data/repositories/results_repository.h"
#include "data/repositories/certificates_repository.h"
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/attendance_repository.h"
#include "data/repositories/notifications_repository.h"
#include "data/repositories/support_repository.h"
#include "data/repositories/assistant_repository.h"
#include "data/repositories/account_repository.h"
#include "data/repositories/record_repository.h"
#include "data/repositories/profile_repository.h"

namespace vm {

// Since the bases are separate classes, a VelmoraRepository& converts to any one of them, which
// lets a single object serve screens that use different parts.
class VelmoraRepository : public AuthRepository,
                          public ContestsRepository,
                          public ResultsRepository,
                          public CertificatesRepository,
                          public DashboardRepository,
                          public AttendanceRepository,
                          public NotificationsRepository,
                          public SupportRepository,
                          public AssistantRepository,
                          public AccountRepository,
                          public RecordRepository,
                          public ProfileRepository {};

}  // namespace vm
