// The personnel record and its change proposals.

#include <glib.h>

#include <algorithm>

#include "demo_calendar.h"
#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {
// Optional fields that are empty come out as JSON null instead of being left out.
Json proposalJson(const RecordProposal& p) {
  return Json{{"id", p.id},
              {"status", p.status},
              {"changes", p.changes},
              {"comment", p.comment},
              {"rejection_reason", p.rejectionReason ? Json(*p.rejectionReason) : Json(nullptr)},
              {"created_at", p.createdAt},
              {"reviewed_at", p.reviewedAt ? Json(*p.reviewedAt) : Json(nullptr)}};
}

// A 422 refusal that repeats the message under errors.changes, the field every record refusal is
// reported against.
Response invalid(const std::string& message) {
  return Response::json({{"message", message}, {"errors", {{"changes", {message}}}}}, 422);
}
}  // namespace

void addRecordRoutes(Router& router, DemoState& state) {
  const std::string api = kApi;
  AccountState& account = state.account;

  // A user without a personnel file gets nulls and an empty field list, not a 404.
  router.get(api + "/record", signedInOnly(state, [&account](const Request&, int64_t id) {
               auto it = account.records.find(id);
               if (it == account.records.end())
                 return Response::json({{"record", nullptr}, {"pending_change", nullptr}, {"editable_fields", Json::array()}});
               const PersonnelFile& file = it->second;
               return Response::json({{"record", file.record},
                                      {"pending_change", file.proposal ? proposalJson(*file.proposal) : Json(nullptr)},
                                      {"editable_fields", file.editable}});
             }));

  router.post(api + "/record/changes", signedInOnly(state, [&account](const Request& req, int64_t id) {
                auto it = account.records.find(id);
                if (it == account.records.end()) return Response::error(404, "Ma'lumotnoma topilmadi.");
                PersonnelFile& file = it->second;
                // Only one pending proposal may exist at a time. A proposal with any other status
                // can be replaced by a new one.
                if (file.proposal && file.proposal->status == "pending")
                  return invalid("Avvalgi taklif hali ko'rib chiqilmoqda.");
                // A body that is not an object, or is an empty object, is refused before the keys
                // are checked.
                if (!req.body.is_object() || req.body.empty()) return invalid("Hech bo'lmasa bitta maydon kiriting.");
                // Every key must be one of the editable fields and every value must be a string.
                // The first failing key ends the request and nothing is stored, so a body that is
                // only partly valid is refused as a whole.
                for (const auto& [key, value] : req.body.items()) {
                  if (std::find(file.editable.begin(), file.editable.end(), key) == file.editable.end())
                    return invalid("\"" + key + "\" maydonini o'zgartirib bo'lmaydi.");
                  if (!value.is_string()) return invalid("\"" + key + "\" qiymati matn bo'lishi kerak.");
                }
                // The serial is incremented before it is used, so each proposal gets a new id. The
                // body is stored as received in `changes`, and the new proposal replaces any
                // earlier one that is no longer pending.
                file.proposal = RecordProposal{.id = ++account.proposalSerial,
                                               .status = "pending",
                                               .changes = req.body,
                                               .comment = "",
                                               .rejectionReason = std::nullopt,
                                               .createdAt = nowStamp(),
                                               .reviewedAt = std::nullopt};
                return Response::json({{"message", "Taklif yuborildi."}, {"pending_change", proposalJson(*file.proposal)}},
                                      201);
              }));

  // Only a pending proposal can be withdrawn. reset() removes it completely, so a later GET shows
  // pending_change as null.
  router.del(api + "/record/changes/pending", signedInOnly(state, [&account](const Request&, int64_t id) {
               auto it = account.records.find(id);
               if (it == account.records.end() || !it->second.proposal || it->second.proposal->status != "pending")
                 return Response::error(404, "Kutilayotgan taklif yo'q.");
               it->second.proposal.reset();
               return Response::json({{"message", "Taklif bekor qilindi."}});
             }));
}

}  // namespace devserver
