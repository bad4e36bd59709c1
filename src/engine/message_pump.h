// The message-pump seam and the copy progress callback that keeps windows alive in a copy.
//
// Long work on the user-interface thread dispatches single window messages at fixed
// points. The program provides the pump (PeekMessage/Translate/Dispatch on Windows);
// tests count the calls or set the abort flag from inside one.
#pragma once

#include <functional>

#include "engine/progress_protocol.h"
#include "platform/copy.h"

namespace bk::engine {

// Dispatches at most one pending window message of the calling thread and returns.
// An empty pump dispatches nothing.
using MessagePump = std::function<void()>;

// Calls `pump` when it is set.
void pump_one_message(const MessagePump& pump);

// The progress callback for every copy of a run: on each call it dispatches at most one
// message (so the abort button is heard during a large copy), stores the bytes copied so
// far as transferred megabytes in `progress`, and sets `cancel` when `abort_flag` is set
// (the copy then stops and fails with the aborted error). `pump`, `progress`,
// `abort_flag` and `cancel` must outlive the copy; pass `&cancel` to platform::copy_file.
platform::CopyProgress make_copy_progress(const MessagePump& pump, ProgressProtocol& progress,
                                          const bool& abort_flag, bool& cancel);

}  // namespace bk::engine
