/*
 * Words the account of one pooled kind as text: a summary that mentions adopted objects only when
 * there are some, and a fault line that is empty while the account holds.
 */
#include "game/core/pool_tally.h"

namespace game {

namespace {
std::string Count(std::size_t n) { return std::to_string(n); }
}  // namespace

std::string PoolTally::Summary() const {
  std::string text = name + ": " + Count(made) + " made";
  if (adopted) text += ", " + Count(adopted) + " given back from the scene";
  return text + ", " + Count(idle) + " idle, " + Count(taken) + " in use, " + Count(discarded) + " discarded, " +
         Count(gone) + " destroyed by the game";
}

std::string PoolTally::Problem() const {
  std::string problem;
  auto add = [&](std::size_t n, const std::string& what) {
    if (n) problem += (problem.empty() ? "" : "; ") + Count(n) + " " + what;
  };
  add(strays, "out of the pool and inactive (deactivated without being given back)");
  add(busyIdle, "queued as idle while active");
  add(unknownIdle, "queued without being made or given back");
  // Checked last, so it can follow other faults after "; ". With 5 made, 3 idle and 1 in use it
  // adds "5 came in but 4 are accounted for".
  if (!Balanced())
    problem += std::string(problem.empty() ? "" : "; ") + Count(made + adopted) + " came in but " +
               Count(idle + taken + strays + busyIdle + discarded + gone) + " are accounted for";
  return problem.empty() ? problem : name + ": " + problem;
}

}  // namespace game
