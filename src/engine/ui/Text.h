#pragma once

#include <string>
#include <string_view>

#include "engine/core/Digest.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A line (or lines) of UTF-8 text drawn in the object's rectangle in the graphic's colour.
class Text : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  const std::string& text() const { return text_; }
  // Reuses the string's storage, so a label rewritten every frame does not allocate.
  void setText(std::string_view text) { text_.assign(text); }

  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment) { alignment_ = alignment; }

 private:
  std::string text_;
  int fontSize_ = 40;
  Alignment alignment_ = Alignment::Center;

 public:
  // What a replay compares besides the transform.
  void digest(Digest& out) const override {
    Graphic::digest(out);
    out.add("text", text_);
  }
};

}  // namespace engine
