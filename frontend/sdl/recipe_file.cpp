#include "frontend/sdl/recipe_file.h"

#include <fstream>
#include <sstream>

namespace frontend {

std::optional<std::string> RecipeFile::Read(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back("cannot read " + file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace frontend
