#pragma once
// The problems found while reading data, in the order found, each reported once (a template
// nested in several places would otherwise repeat its problems).

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/data/data_problem.h"

namespace engine {

class ProblemList {
 public:
  void Add(DataProblem problem);
  void Append(const std::vector<DataProblem>& problems);
  bool empty() const { return problems_.empty(); }
  std::size_t size() const { return problems_.size(); }
  const std::vector<DataProblem>& items() const { return problems_; }

 private:
  std::vector<DataProblem> problems_;
  std::unordered_set<std::string> seen_;
};

}  // namespace engine
