// One more step of a print done. The schema print passes its own
// (ReportProgress: the percentage on the window, and the window's close
// button noticed) into the page drawing and the picture writer, which call
// it as they go and stop when the window was closed; so neither of them
// needs the print that calls them.
#pragma once

#include <functional>

namespace skv {

using PrintProgress = std::function<void()>;

}  // namespace skv
