// The copy progress callback over the message-pump seam.
#include "engine/message_pump.h"

namespace bk::engine {

// Lets a running copy handle window messages, show its progress and be cancelled.
void pump_one_message(const MessagePump& pump) {
  if (pump) pump();
}

platform::CopyProgress make_copy_progress(const MessagePump& pump, ProgressProtocol& progress,
                                          const bool& abort_flag, bool& cancel) {
  return [&pump, &progress, &abort_flag, &cancel](std::uint64_t, std::uint64_t transferred) {
    // Pumped before the flag is tested, so an abort set by this message cancels in the same call.
    pump_one_message(pump);
    progress.set_transferred_bytes(transferred);
    if (abort_flag) cancel = true;
  };
}

}  // namespace bk::engine
