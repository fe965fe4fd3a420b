#pragma once
// Reads plain values out of a recipe's JSON object, reporting each bad one as
// "<context>: <what>" and keeping the fallback, so one bad value never stops the rest.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace frontend {

class RecipeValues {
 public:
  RecipeValues(std::string context, std::vector<std::string>& errors) : context_(std::move(context)), errors_(errors) {}

  void Problem(const std::string& what) { errors_.push_back(context_ + ": " + what); }
  float Number(const nlohmann::json& object, const char* key, float fallback);
  bool Flag(const nlohmann::json& object, const char* key, bool fallback);

 private:
  std::string context_;
  std::vector<std::string>& errors_;
};

}  // namespace frontend
