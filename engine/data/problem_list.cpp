/*
 * Problems count as the same when their formatted text is equal; the first one stays.
 */
#include "engine/data/problem_list.h"

namespace engine {

void ProblemList::Add(DataProblem problem) {
  if (!seen_.insert(problem.Format()).second) return;
  problems_.push_back(std::move(problem));
}

void ProblemList::Append(const std::vector<DataProblem>& problems) {
  for (const DataProblem& problem : problems) Add(problem);
}

}  // namespace engine
