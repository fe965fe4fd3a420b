#pragma once
// What a drawn frame shows that does not fit: a line of text cut to an ellipsis or taller than
// its box, and a widget's box reaching outside the picture. Each fault names the object's path.

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace frontend {

class LayoutAudit {
 public:
  explicit LayoutAudit(SDL_FPoint picture) : picture_(picture) {}

  // The object whose text or box is drawn next (its path in the scene).
  void Subject(std::string path) { subject_ = std::move(path); }
  void TextCut(std::string_view line);
  void TextTooTall(float textHeight, float boxHeight);
  // A box in picture pixels (min = top-left); a fault when an edge is off the picture, unless
  // the box covers all of it (a backdrop) or all of its width or height (a band along an edge).
  void Box(SDL_FPoint min, SDL_FPoint max);

  const std::vector<std::string>& faults() const { return faults_; }

 private:
  void Fault(const std::string& what);

  SDL_FPoint picture_;
  std::string subject_;
  std::vector<std::string> faults_;
};

}  // namespace frontend
