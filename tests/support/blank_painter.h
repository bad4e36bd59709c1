// A progress painter that takes nothing and draws nothing: the progress thread's own work
// without GDI, for engine tests and the engine bench.
#pragma once

#include <string_view>

#include "engine/progress_painter.h"

namespace bktest {

class BlankPainter : public bk::engine::ProgressPainter {
 public:
  bool acquire(int) override { return true; }
  void release() override {}
  void draw_text(int, int, std::string_view, bk::engine::Rgb) override {}
  void draw_frame(int, int, int, int) override {}
  void draw_bar(int, int, int, int) override {}
};

}  // namespace bktest
