// backup.exe: the start-up order, the outer loop that enters and tears down the screens, the
// inner polling loop of each screen, the run screen's steps, and the exit.
#include "shell/backup_program_win32.h"

#include <commctrl.h>

#include <memory>
#include <string>

#include "dialog/ask.h"
#include "dialog/message_dialog_win32.h"
#include "engine/engine_texts.h"
#include "engine/file_entries.h"
#include "engine/message_pump_win32.h"
#include "engine/run_driver.h"
#include "engine/screen_metrics_win32.h"
#include "engine/window_placement.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/volumes.h"
#include "registration/list_display.h"
#include "registration/list_display_texts.h"
#include "registration/list_pointer.h"
#include "registration/registration_steps_win32.h"
#include "registration/row_search.h"
#include "shell/help_hotspots.h"
#include "shell/help_polling_win32.h"
#include "shell/link_handlers.h"
#include "shell/list_screen_win32.h"
#include "shell/main_loop.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_win32.h"
#include "shell/shell_texts.h"
#include "store/destination_table.h"
#include "store/error_report.h"
#include "store/layout_settings.h"
#include "store/list_files.h"

namespace bk::shell {

namespace {

constexpr unsigned kPassSleepMs = 10;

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

  void show_type(char type);
  void refill_display();

  void inner_loop();
  void home_pass();
  void list_pass();
  void click_type_zone();
  void take_list_click();
  void search_step();
  void select_display_row(int row);
  PointerPosition client_pointer() const;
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
  store::ErrorReport report_;
  engine::EngineServices services_;
  dialog::Ask ask_ = [this](std::string_view text, int mode) {
    return dialog::show_message(text, mode, state_.font_unit);
  };
};

int BackupProgram::run(const ProgressThreadStart& start_thread) {
  bind_shell_state(&state_);
  dialog::bind_result_variable(&state_.command);
  registration::list_display_hooks() = {[this] { refill_display(); },
                                        [this](int row) { select_display_row(row); }};
  if (start_up(start_thread)) {
    main_loop();
    exit_program();
  }
  registration::list_display_hooks() = {};
  dialog::bind_result_variable(nullptr);
  bind_shell_state(nullptr);
  return 0;
}

bool BackupProgram::start_up(const ProgressThreadStart& start_thread) {
  if (!register_main_window_class(instance_)) return false;
  state_.free_space_queries = probe_free_space_queries();
  state_.frame = engine::measure_frame_metrics();
  state_.work_area = engine::read_work_area();
  state_.layout = store::read_layout();
  state_.font_unit = state_.layout.font_unit;
  state_.two_u = 2 * state_.font_unit;
  platform::begin_fine_timer();
  if (!start_thread(display_)) {
    // Nothing can be drawn during a run without it; the user learns why the program ends.
    tell(kProgressThreadFailed);
    platform::end_fine_timer();
    return false;
  }
  if (!load_table_file(state_)) tell(kTableUnreadable);
  state_.screen = Screen::kNone;
  return true;
}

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

void BackupProgram::exit_program() {
  display_.stop_thread();
  platform::end_fine_timer();
  state_.layout.font_unit = state_.font_unit;
  platform::ErrorCode ignored = 0;
  store::write_layout(state_.layout, ignored);
}

// ---- Screen entries ---------------------------------------------------------------------

// False when there is no window to run an inner loop for (the run did not start).
bool BackupProgram::enter_screen() {
  switch (state_.screen) {
    case Screen::kList:
      if (enter_list_screen()) return true;
      state_.screen = Screen::kHome;
      enter_home_screen();
      return true;
    case Screen::kRun:
      enter_run_screen();
      return false;
    default:
      enter_home_screen();
      return true;
  }
}

void BackupProgram::enter_home_screen() { create_home_window(instance_); }

bool BackupProgram::enter_list_screen() {
  if (state_.current.drive == 0) {
    tell(kNoDestinationChosen);
    return false;
  }
  if (state_.free_space_queries) {
    platform::DriveSpace space;
    platform::ErrorCode ignored = 0;
    platform::drive_space(state_.current.root(), space, ignored);
    state_.free_space_text = free_space_text(space.free_bytes);
  }
  const std::string title =
      list_window_title(state_.current, label_of(state_, state_.current.drive));
  HWND window = create_list_window(instance_, title);
  if (window == nullptr) return false;

  show_type(state_.current_type);
  HWND list_view = main_window().list_view;
  SendMessageA(list_view, LVM_SCROLL, 0, -(state_.list.line_count + 22) * state_.two_u);
  state_.search_request = 0;
  registration::reset_search(state_.search);
  return true;
}

void BackupProgram::show_type(char type) {
  registration::load_for_display(state_.list, state_.current, type,
                                 state_.registration == RegistrationState::kLoaded);
  refill_display();
}

void BackupProgram::refill_display() {
  registration::fill_display(state_.display, state_.list, state_.current);
  show_list_display(main_window().list_view, state_.display);
  InvalidateRect(main_window().window, nullptr, FALSE);
}

bool BackupProgram::enter_run_screen() {
  engine::RunState& run = *run_;
  run.free_space_queries = state_.free_space_queries;
  run.eml_option = state_.table.eml_option != 0;
  run.volume_labels = state_.volume_labels;
  const engine::RunRequest request = state_.command == 2 ? engine::RunRequest::kAllDestinations
                                                         : engine::RunRequest::kCurrentAndLinks;
  const std::string table_current =
      state_.current.drive != 0 ? engine::destination_entry(state_.current) : std::string();
  if (!engine::begin_run(run, services_, state_.table, request, state_.current, table_current)) {
    state_.screen = Screen::kNone;
    return false;
  }
  const std::string title = cut_to_buffer(engine::progress_title(run), kTitleBufferSize);
  if (!display_.open_window(instance_, title, state_.frame, state_.work_area, state_.layout,
                            &run.abort)) {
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
  if (engine::run_step(run, services_, state_.table) == engine::StepResult::kListReady) {
    display_.set_title(cut_to_buffer(engine::progress_title(run), kTitleBufferSize));
    return true;
  }
  end_of_run();
  return false;
}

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
  state_.delete_zone_hover = 0;
  state_.pointer = registration::PointerTracker{};
  state_.continue_flag = 1;
  while (state_.continue_flag == 1) {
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
        state_.continue_flag = 0;
        break;
    }
    platform::sleep_milliseconds(kPassSleepMs);
  }
}

void BackupProgram::home_pass() {
  if (state_.list_request != 0 || state_.backup_request != 0 || state_.font_request != 0) {
    state_.continue_flag = 0;
  }
  poll_drive_box_hover(main_window().window, state_);
  poll_home_help(main_window().window, state_);
}

void BackupProgram::list_pass() {
  HWND window = main_window().window;
  const PointerPosition pointer = client_pointer();
  RECT client;
  GetClientRect(window, &client);
  const int u = state_.font_unit;
  const registration::PointerStep step = registration::track_pointer(
      state_.pointer, pointer.x, pointer.y, state_.click_flag != 0, u, client.bottom);
  if (step.active) {
    const bool clicked = state_.click_flag != 0;
    const HelpTopic help = list_help_at(u, client.bottom, pointer.x, pointer.y);
    if (clicked && help == HelpTopic::kSearch) open_help(ask_, help);
    // The zones are hit-tested where they are drawn.
    if (step.repaint) InvalidateRect(window, nullptr, FALSE);
    if (step.in_band) {
      if (clicked && help != HelpTopic::kSearch) open_help(ask_, help);
      if (clicked) click_type_zone();
    }
  }
  take_list_click();
  search_step();
  registration::run_registration_steps(window, main_window().list_view, state_);
  state_.click_flag = 0;
}

// A click on a type zone shows that type's list, or says there is none.
void BackupProgram::click_type_zone() {
  if (state_.registration != RegistrationState::kIdle || state_.hovered_type == 0) return;
  const char type = state_.hovered_type;
  if (!platform::path_exists(
          store::list_file_name(state_.current.drive, state_.current.folder, type))) {
    ask_(registration::kNoRegistrationsOfType, dialog::kHintMode);
    return;
  }
  show_type(type);
}

void BackupProgram::take_list_click() {
  if (state_.search.list_clicked == 0) return;
  registration::take_list_click(state_.search, first_selected_row(main_window().list_view),
                                state_.display.row_count());
}

// One press of the search button; it waits while the list shown is empty.
void BackupProgram::search_step() {
  if (state_.search_request == 0 || state_.list.line_count == 0 || state_.list.empty()) return;
  const std::string text = search_box_text(main_window().search_box);
  const registration::SearchStepResult result =
      registration::search_step(state_.search, text, state_.display.rows.rows);
  switch (result.outcome) {
    case registration::SearchOutcome::kEmptyBox:
      tell(registration::kSearchBoxEmpty);
      break;
    case registration::SearchOutcome::kFound:
      select_display_row(result.row);
      break;
    case registration::SearchOutcome::kReachedEnd:
      tell(registration::kSearchReachedEnd);
      break;
  }
  state_.search_request = 0;
}

void BackupProgram::select_display_row(int row) {
  select_row(main_window().list_view, row, state_.font_unit, state_.tracked.height,
             state_.search);
}

PointerPosition BackupProgram::client_pointer() const {
  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(main_window().window, &pointer);
  return {pointer.x, pointer.y};
}

void BackupProgram::run_pass() {
  engine::RunState& run = *run_;
  if (!run.list.empty()) engine::run_list(run, services_);
  state_.continue_flag = 0;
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
      engine::save_current_list(*run_);
      break;
    default:
      break;
  }
}

void BackupProgram::tear_down_home() {
  if (state_.table_writable) {
    platform::ErrorCode ignored = 0;
    store::save_destination_table(table_to_write(state_), ignored);
  }
  keep_home_placement(state_);
  destroy_main_window();
}

void BackupProgram::tear_down_list() {
  propagate_links(state_);
  state_.last_displayed_type = state_.list.empty() ? 0 : state_.current_type;
  state_.display = registration::ListDisplay{};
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
  auto program = std::make_unique<BackupProgram>(instance);
  return program->run(start_thread);
}

}  // namespace bk::shell
