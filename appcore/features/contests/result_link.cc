/*
 * Creates a new result detail page for a session and returns it.
 */
#include "features/contests/result_link.h"

#include "features/results/result_detail_page.h"

namespace vm {

Screen* resultScreenFor(ResultsRepository& repo, int64_t sessionId) { return new ResultDetailPage(repo, sessionId); }

}  // namespace vm
