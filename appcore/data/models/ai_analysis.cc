/*
 * Reads an AI analysis from JSON while tolerating missing keys. Absent lists stay empty, and texts
 * are read with an empty fallback.
 */
#include "data/models/ai_analysis.h"

#include "data/models/reading.h"

namespace vm {

namespace {
// Every element in its text form: texts unchanged, anything else as JSON text.
std::vector<std::string> texts(const Json& root, std::string_view key) {
  std::vector<std::string> out;
  if (const Json* items = read::array(root, key)) {
    out.reserve(items->size());
    // For example, ["a", 3] gives "a" and "3".
    for (const auto& e : *items) out.push_back(textForm(e));
  }
  return out;
}
}  // namespace

AiAnalysis AiAnalysis::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "analysis");
  AiAnalysis a;
  a.strategy = read::text(root, "strategy", "");
  a.strengths = texts(root, "strengths");
  if (const Json* areas = read::array(root, "focus_areas")) {
    for (const auto& e : *areas) {
      // Entries that are not objects are skipped rather than failing the whole analysis.
      if (!e.is_object()) continue;
      a.focusAreas.push_back({read::text(e, "action", ""), read::text(e, "indicator", "")});
    }
  }
  a.monthlyPlan = texts(root, "monthly_plan");
  a.resources = texts(root, "resources");
  return a;
}

}  // namespace vm
