/*
 * Overwrites five per-stamp criterion arrays in the session with a one-character marker, leaving
 * strip length alone.
 */
#include "search/search_criteria.h"

#include "session/session_state.h"

namespace skv {
namespace {

constexpr char kNoCriterion = '\xfa';  // "·" in code page 850

}  // namespace

void ResetCriteria(SessionState& s) {
  SearchCriteriaState& c = s.criteria;
  // Index k is the stamp's number in the strip, so slot 0 stays untouched.
  for (size_t k = 1; k <= 3; ++k) {
    for (auto* criterion : {&c.columnCriterion, &c.typeCriterion, &c.clicheCriterion,
                            &c.frameTypeCriterion, &c.frameCriterion}) {
      (*criterion)[k].assign(1, kNoCriterion);
    }
  }
}

}  // namespace skv
