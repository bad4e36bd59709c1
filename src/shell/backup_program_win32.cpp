// backup.exe: the start-up order, the outer loop that enters and tears down the screens, the
// inner polling loop of each screen, the run screen's steps, and the exit.
#include "shell/backup_program_win32.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog/ask.h"
#include "dialog/message_dialog_win32.h"
#include "engine/drive_probe.h"
#include "engine/engine_texts.h"
#include "engine/file_entries.h"
#include "engine/message_pump_win32.h"
#include "engine/run_driver.h"
#include "engine/screen_metrics_win32.h"
#include "engine/window_placement.h"
#include "list_screen/list_screen_ask.h"
#include "list_screen/list_screen_display_win32.h"
#include "list_screen/list_screen_win32.h"
#include "list_screen/registration_steps_win32.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/volumes.h"
#include "shell/help_hotspots.h"
#include "shell/help_polling_win32.h"
#include "shell/link_handlers.h"
#include "shell/main_loop.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_win32.h"
#include "shell/run_destinations.h"
#include "shell/shell_texts.h"
#include "store/destination_check.h"
#include "store/destination_table.h"
#include "store/error_report.h"
#include "store/layout_settings.h"
#include "store/list_files.h"

namespace bk::shell {

namespace {

// Pause at the end of each inner loop pass. It limits polling to about 100 passes a second, so an
// idle screen does not keep a processor core busy.
constexpr unsigned kPassSleepMs = 10;

// Builds the handle set from the main window on every call. The window is destroyed and created
// again between screens, so a set kept across a teardown would name windows that are gone.
list_screen::ListScreenWindows list_screen_windows() {
  const MainWindow& main = main_window();
  return {main.window, main.list_view, main.search_box};
}

// Owns everything that lives from start-up to exit. The constructor hands protocol_ to display_
// and services_, and report_ to services_. Members are initialised in the order they are declared,
// so protocol_ and report_ must stay declared above the members that receive them. ask_ and the
// list display hooks capture this, so the object must stay at one address.
class BackupProgram {
 public:
  explicit BackupProgram(HINSTANCE instance)
      : instance_(instance),
        display_(protocol_),
        run_(std::make_unique<engine::RunState>()),
        services_{protocol_, [] { engine::dispatch_one_message(); }, report_} {}

  int run(const ProgressThreadStart& start_thread);

 private:
  bool start_up(const ProgressThreadStart& start_thread);
  void main_loop();
  void exit_program();

  bool enter_screen();
  void enter_home_screen();
  bool enter_list_screen();
  bool enter_run_screen();
  bool next_run_list();
  void end_of_run();

  void refill_display();
  void select_display_row(int row);

  void inner_loop();
  void home_pass();
  void list_pass();
  void run_pass();

  void tear_down();
  void tear_down_home();
  void tear_down_list();

  int tell(std::string_view text) { return ask_(text, dialog::kPlainMode); }

  HINSTANCE instance_;
  ShellState state_;
  engine::ProgressProtocol protocol_;
  engine::ProgressDisplay display_;
  std::unique_ptr<engine::RunState> run_;
  store::DestinationTable run_table_;  // the table's usable part, for the run in progress
  store::ErrorReport report_;
  engine::EngineServices services_;
  // The font unit is read when a message is shown, not when the function is made, so a changed
  // unit applies from the next dialog on.
  dialog::Ask ask_ = [this](std::string_view text, int mode) {
    return dialog::show_message(text, mode, state_.list_screen.font_unit);
  };
};

// Lends out state_ for as long as the program runs and takes it back in reverse order, so no
// binding or hook outlives the object. The undoing also runs when start_up fails; exit_program
// then does not, which is why start_up has to release what it began by itself.
int BackupProgram::run(const ProgressThreadStart& start_thread) {
  bind_shell_state(&state_);
  dialog::bind_result_variable(&state_.command);
  list_screen::list_display_hooks() = {[this] { refill_display(); },
                                        [this](int row) { select_display_row(row); }};
  if (start_up(start_thread)) {
    main_loop();
    exit_program();
  }
  list_screen::list_display_hooks() = {};
  dialog::bind_result_variable(nullptr);
  bind_shell_state(nullptr);
  return 0;
}

// False ends the program before any window is shown. Only a missing window class or progress
// thread does that; an unreadable table or unusable entries are reported and the program goes on.
bool BackupProgram::start_up(const ProgressThreadStart& start_thread) {
  // The drive probes ask every letter: an empty card reader must answer, not raise a box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  if (!register_main_window_class(instance_)) return false;
  state_.list_screen.work.free_space_queries = engine::probe_free_space_queries();
  state_.frame = engine::measure_frame_metrics();
  state_.work_area = engine::read_work_area();
  state_.layout = store::read_layout();
  // Must be set before the first tell below, because ask_ passes this unit to the dialog.
  state_.list_screen.font_unit = state_.layout.font_unit;
  state_.list_screen.two_u = 2 * state_.list_screen.font_unit;
  // Needs a matching end_fine_timer on every way out: the failed thread start below does it at
  // once, otherwise exit_program does.
  platform::begin_fine_timer();
  if (!start_thread(display_)) {
    // Nothing can be drawn during a run without it; the user learns why the program ends.
    tell(kProgressThreadFailed);
    platform::end_fine_timer();
    return false;
  }
  platform::ErrorCode table_error = 0;
  if (!load_table_file(state_, table_error)) {
    tell(table_unreadable_message(table_error, store::kDestinationTableFile));
  } else {
    // Entries that cannot name files stay in the table, shown but never used.
    const std::string unusable =
        unusable_entries_message(state_.table, store::kDestinationTableFile);
    if (!unusable.empty()) tell(unusable);
  }
  // With no screen set, the first turn of main_loop goes through prepare_step and dispatch, which
  // decide what to enter.
  state_.screen = Screen::kNone;
  return true;
}

// Each turn enters one screen, runs its inner loop and tears it down. During a run the screen
// stays kRun, so each turn instead loads one list, processes it in a single pass and saves it. For
// a run of three lists that makes three such turns, then a fourth where next_run_list finds the
// end, sets kNone and hands control back to dispatch.
void BackupProgram::main_loop() {
  while (true) {
    if (state_.screen == Screen::kRun) {
      if (!next_run_list()) continue;
    } else {
      prepare_step(state_);
      if (dispatch(state_) == DispatchResult::kEndProgram) return;
      if (!enter_screen()) continue;
    }
    inner_loop();
    tear_down();
  }
}

// Stops the progress thread before the rest is wound up. The font unit in use is kept in the list
// screen's state, so it is copied back into the layout before that is written; a failed write is
// ignored and does not hold up the exit.
void BackupProgram::exit_program() {
  display_.stop_thread();
  platform::end_fine_timer();
  state_.layout.font_unit = state_.list_screen.font_unit;
  platform::ErrorCode ignored = 0;
  store::write_layout(state_.layout, ignored);
}

// ---- Screen entries ---------------------------------------------------------------------

// False when there is no window to run an inner loop for (the run did not start).
bool BackupProgram::enter_screen() {
  switch (state_.screen) {
    case Screen::kList:
      // A list screen that cannot open falls back to the home screen, so the caller still gets a
      // window for its inner loop.
      if (enter_list_screen()) return true;
      state_.screen = Screen::kHome;
      enter_home_screen();
      return true;
    case Screen::kRun:
      // The result is not needed here: the screen is left at kRun when the run started and at
      // kNone when it did not, and main_loop reads that on its next turn.
      enter_run_screen();
      return false;
    default:
      enter_home_screen();
      return true;
  }
}

void BackupProgram::enter_home_screen() { create_home_window(instance_); }

bool BackupProgram::enter_list_screen() {
  // Drive 0 stands for no current destination. This is tested first because the root, the title
  // and the label below are all derived from the drive.
  if (state_.list_screen.work.current.drive == 0) {
    tell(kNoDestinationChosen);
    return false;
  }
  if (state_.list_screen.work.free_space_queries) {
    platform::DriveSpace space;
    platform::ErrorCode ignored = 0;
    platform::drive_space(state_.list_screen.work.current.root(), space, ignored);
    state_.list_screen.free_space_text = free_space_text(space.free_bytes);
  }
  const engine::Destination& current = state_.list_screen.work.current;
  const std::string title = list_window_title(current, label_of(state_, current.drive));
  HWND window = create_list_window(instance_, title);
  if (window == nullptr) return false;

  // Comes after the window is created, because list_screen_windows reads the handles of the window
  // that exists now.
  list_screen::enter_list_display(state_.list_screen, list_screen_windows(), ask_);
  return true;
}

// Copies the settings the run needs out of the shell state, starts the run and opens the progress
// window. No list is loaded here; next_run_list does that on the following turns. Each failure
// sets the screen to kNone, so that main_loop does not try to step a run that is not there.
bool BackupProgram::enter_run_screen() {
  engine::RunState& run = *run_;
  run.free_space_queries = state_.list_screen.work.free_space_queries;
  run.eml_option = state_.table.eml_option != 0;
  run.volume_labels = state_.volume_labels;
  // Command 2 backs up all destinations; every other command that leads here takes the current one
  // and its links.
  const engine::RunRequest request = state_.command == 2 ? engine::RunRequest::kAllDestinations
                                                         : engine::RunRequest::kCurrentAndLinks;
  const engine::Destination& current = state_.list_screen.work.current;
  const std::string table_current =
      current.drive != 0 ? engine::destination_entry(current) : std::string();
  // Kept in a member because next_run_list passes the same table to run_step on later turns, long
  // after this method has returned.
  run_table_ = store::usable_part(state_.table);
  const std::vector<std::string> left_out = left_out_of_run(state_.table, request, table_current);
  if (!engine::begin_run(run, services_, run_table_, request, current, table_current)) {
    if (!left_out.empty()) {
      // Nothing could be backed up: the report still says which destinations were not.
      platform::ErrorCode ignored = 0;
      report_.start(ignored);
      store::report_left_out(left_out, report_);
      report_.close();
      tell(engine::kRunErrorsMessage);
      engine::settle_run_report(true);
    }
    state_.screen = Screen::kNone;
    return false;
  }
  // Destinations left out count as errors of the run even if every list that does run succeeds.
  if (store::report_left_out(left_out, report_)) run.errors_occurred = true;
  const std::string title = cut_to_buffer(engine::progress_title(run), kTitleBufferSize);
  // The window receives the address of run.abort, so the run state must outlive it. run_ is
  // created once in the constructor and reused for each run, which keeps that address valid.
  if (!display_.open_window(instance_, title, state_.frame, state_.work_area, state_.layout,
                            &run.abort)) {
    // The run has already begun, so it is ended and its report settled here just as end_of_run
    // would do.
    engine::end_run(run, services_);
    engine::settle_run_report(run.errors_occurred);
    state_.screen = Screen::kNone;
    return false;
  }
  return true;
}

// One run step: true when a list is loaded for the inner loop, false when the run ended.
bool BackupProgram::next_run_list() {
  engine::RunState& run = *run_;
  if (engine::run_step(run, services_, run_table_) == engine::StepResult::kListReady) {
    display_.set_title(cut_to_buffer(engine::progress_title(run), kTitleBufferSize));
    return true;
  }
  end_of_run();
  return false;
}

// The order matters: end_run delivers the error result that both the message and the report depend
// on, and the message appears while the progress window is still open. The window's last position
// goes into the layout, which exit_program writes to disk. Setting kNone stops main_loop from
// stepping the finished run again.
void BackupProgram::end_of_run() {
  engine::RunState& run = *run_;
  const bool errors = engine::end_run(run, services_);
  if (errors) tell(engine::kRunErrorsMessage);
  engine::settle_run_report(errors);
  display_.close_window();
  engine::store_progress_position(state_.layout, display_.last_position());
  state_.screen = Screen::kNone;
}

// ---- Inner loop -------------------------------------------------------------------------

void BackupProgram::inner_loop() {
  // Hover and pointer tracking start afresh, so nothing observed on the previous screen is taken
  // for a movement or hover on this one.
  state_.list_screen.delete_zone_hover = 0;
  state_.list_screen.pointer = list_screen::PointerTracker{};
  state_.list_screen.work.continue_flag = 1;
  // The flag is read once per pass, so a pass always finishes its steps after the flag falls.
  // home_pass and run_pass lower it themselves; list_pass does not, so there it falls through the
  // code and messages the loop dispatches.
  while (state_.list_screen.work.continue_flag == 1) {
    engine::dispatch_one_message();
    switch (state_.screen) {
      case Screen::kList:
        list_pass();
        break;
      case Screen::kRun:
        run_pass();
        break;
      case Screen::kHome:
        home_pass();
        break;
      default:
        state_.list_screen.work.continue_flag = 0;
        break;
    }
    platform::sleep_milliseconds(kPassSleepMs);
  }
}

void BackupProgram::home_pass() {
  // A pending request only ends the loop and stays set for the code that runs after the teardown.
  // The two polls below still run in this pass, since the window exists until tear_down.
  if (state_.list_request != 0 || state_.backup_request != 0 || state_.font_request != 0) {
    state_.list_screen.work.continue_flag = 0;
  }
  poll_drive_box_hover(main_window().window, state_);
  poll_home_help(main_window().window, state_);
}

void BackupProgram::refill_display() {
  list_screen::refresh_display(state_.list_screen, list_screen_windows());
}

void BackupProgram::select_display_row(int row) {
  list_screen::select_and_reveal_row(state_.list_screen.search, list_screen_windows(), row,
                                      state_.list_screen.font_unit);
}

// The steps share one click flag: the help marks, the click and search step and the registration
// steps all see the same click, and it is cleared only after the last of them. Clearing it earlier
// would hide the click from the later steps; not clearing it would repeat the click on the next
// pass.
void BackupProgram::list_pass() {
  const list_screen::ListScreenWindows windows = list_screen_windows();
  const list_screen::PointerStep pointer =
      list_screen::track_list_screen_pointer(state_.list_screen, windows, ask_);
  // The search mark's hotspot anywhere, the two band marks' only in the zone band.
  if (pointer.active && state_.list_screen.click_flag != 0) {
    // Counted as a list screen message: a drop, a delete or search click meanwhile is refused.
    open_help(list_screen::list_screen_ask(state_.list_screen, ask_),
              list_help_at(state_.list_screen.font_unit, pointer.client_height, pointer.x,
                           pointer.y));
  }
  list_screen::list_click_and_search(state_.list_screen, windows, ask_);
  list_screen::run_registration_steps(windows.main, windows.list_view, state_.list_screen);
  state_.list_screen.click_flag = 0;
}

void BackupProgram::run_pass() {
  engine::RunState& run = *run_;
  // An empty list has nothing to process, but the loop still ends, so tear_down and the next run
  // step follow as usual.
  if (!run.list.empty()) engine::run_list(run, services_);
  state_.list_screen.work.continue_flag = 0;
}

// ---- Teardowns --------------------------------------------------------------------------

void BackupProgram::tear_down() {
  switch (state_.screen) {
    case Screen::kHome:
      tear_down_home();
      break;
    case Screen::kList:
      tear_down_list();
      break;
    case Screen::kRun:
      // Only the list is saved. The progress window stays open from list to list and is closed in
      // end_of_run, and the screen stays kRun so that main_loop goes on with the next list.
      engine::save_current_list(*run_);
      break;
    default:
      break;
  }
}

void BackupProgram::tear_down_home() {
  // The table goes to disk whenever the home screen is left, but only while it is marked writable;
  // otherwise the file stays as it is.
  if (state_.table_writable) {
    platform::ErrorCode ignored = 0;
    store::save_destination_table(table_to_write(state_), ignored);
  }
  keep_home_placement(state_);
  destroy_main_window();
}

// Links are propagated and the display is left before the window goes. Setting kNone makes the
// next turn of main_loop decide anew instead of entering the list screen again.
void BackupProgram::tear_down_list() {
  propagate_links(state_);
  list_screen::leave_list_display(state_.list_screen);
  keep_list_placement(state_);
  destroy_main_window();
  state_.screen = Screen::kNone;
}

}  // namespace

int run_backup_program(HINSTANCE instance) {
  return run_backup_program(instance, [](engine::ProgressDisplay& display) {
    return display.start_thread();
  });
}

int run_backup_program(HINSTANCE instance, const ProgressThreadStart& start_thread) {
  // Held on the heap, so the large state does not sit on the stack and its address stays fixed for
  // the pointers and captures that refer to it.
  auto program = std::make_unique<BackupProgram>(instance);
  return program->run(start_thread);
}

}  // namespace bk::shell
