// Where the parts of the demonstration data set write their files: a
// directory tree below the output directory. The generators of the parts
// are handed this, so that the assembling code in sample_data.cpp stays the
// one place that knows the tree.
#pragma once

#include <string>

#include "tools/sample/ink_canvas.h"

namespace skv::sample {

class SampleTree {
 public:
  virtual ~SampleTree() = default;
  // Paths are relative to the tree's root; false with a message on failure.
  virtual bool Directory(const std::string& relative, std::string& message) = 0;
  virtual bool Text(const std::string& relative, const std::string& bytes,
                    std::string& message) = 0;
  // The canvas is taken over (a drawing is handed in as it is made), so that
  // the picture may be written after the call returns.
  virtual bool Picture(const std::string& relative, InkCanvas canvas, std::string& message) = 0;
};

// One manifest line: name, kind, file and the options of the kind.
void AddManifestLine(std::string& manifest, const std::string& name, const std::string& kind,
                     const std::string& file, const std::string& options = "");

}  // namespace skv::sample
