// Places of the main window's parts for a font unit.
#include "shell/main_window_layout.h"

#include "shell/shell_texts.h"

namespace bk::shell {

// Turns a font unit into tables of places for the main window's controls, texts and lines; it
// creates and draws nothing itself. Whole multiples of the unit are plain integer products, while
// fractional ones pass through this function and lose their fraction. No state is kept between
// calls, so the order of calls is free and equal arguments give equal places.
int scaled(float factor, int font_unit) {
  return static_cast<int>(factor * static_cast<float>(font_unit));
}

// Entries are positional: id, kind, x, y, width, height, text. Right edges end between 25u and
// 59.5u, inside the home window's 62u client width.
std::vector<ControlPlace> home_controls(int u, int work_bottom) {
  // Depends on the screen, not on u: a work area ending at 1040 gives 520.
  const int dropped = work_bottom / 2;
  const int button_height = scaled(2.8f, u);
  using K = ControlKind;
  return {
      {kDriveBoxId, K::kDropDownList, 3 * u, 7 * u, 25 * u, dropped, {}},
      {kRegisteredBoxId, K::kSortedDropDownList, 14 * u, scaled(11.5f, u), 17 * u, dropped, {}},
      {kAllBackupButtonId, K::kButton, 33 * u, 12 * u, 26 * u, button_height, kAllBackupButton},
      {kDestinationBoxId, K::kSortedDropDownList, scaled(24.5f, u), scaled(17.5f, u),
       scaled(34.8f, u), dropped, {}},
      {kRunBackupButtonId, K::kButton, 3 * u, scaled(22.3f, u), 22 * u, button_height,
       kRunBackupButton},
      {kRegisterFilesButtonId, K::kButton, 29 * u, scaled(22.3f, u), 30 * u, button_height,
       kRegisterFilesButton},
      {kPowerOffAddBoxId, K::kSortedDropDownList, 8 * u, scaled(30.5f, u), 17 * u, dropped, {}},
      {kPowerOffBoxId, K::kSortedDropDownList, scaled(42.4f, u), scaled(30.5f, u), 17 * u,
       dropped, {}},
      {kSourceBoxId, K::kSortedDropDownList, 6 * u, scaled(39.5f, u), 8 * u, dropped, {}},
      {kTargetBoxId, K::kSortedDropDownList, 20 * u, scaled(39.5f, u), 8 * u, dropped, {}},
      {kLinkBoxId, K::kSortedDropDownList, scaled(42.4f, u), scaled(39.5f, u), 17 * u, dropped,
       {}},
      {kEmlBoxId, K::kEmlDropDownList, scaled(26.5f, u), 45 * u, 10 * u, dropped, {}},
      {kFontBoxId, K::kDropDownList, 52 * u, 45 * u, scaled(7.5f, u), dropped, {}},
      {kFolderBoxId, K::kEdit, 30 * u, 7 * u, 29 * u, 3 * u, kFolderBoxInitialText},
  };
}

// A label beside a box starts about 0.5u below the box's top in home_controls (31u against 30.5u),
// so move both together.
std::vector<PaintedText> home_texts(int u) {
  return {
      {kDestinationRegistrationLabel, 3 * u, u},
      {kFolderFirstLabel, 3 * u, scaled(3.3f, u)},
      {kRegistrationListLabel, 3 * u, 12 * u},
      {kDestinationChoiceLabel, 3 * u, 18 * u},
      {kPowerOffLabel, 3 * u, scaled(27.5f, u)},
      {kRegisterLabel, 3 * u, 31 * u},
      {kRegistrationListLabel, scaled(31.5f, u), 31 * u},
      {kLinksLabel, 3 * u, scaled(36.5f, u)},
      {kLinkSourceLabel, 3 * u, 40 * u},
      {kLinkTargetLabel, 17 * u, 40 * u},
      {kRegistrationListLabel, scaled(31.5f, u), 40 * u},
      {kEmlLabel, 3 * u, scaled(45.5f, u)},
      {kFontSizeLabel, 42 * u, scaled(45.5f, u)},
      {kDeleteNoteLabel, 3 * u, scaled(50.5f, u)},
  };
}

std::vector<int> home_line_rows(int u) {
  return {scaled(16.2f, u), 26 * u, 35 * u, 44 * u, 49 * u};
}

// One unit past the 62u client width, so the lines reach the right edge.
int home_line_end(int u) { return 63 * u; }

// Each y repeats the factor of a label in home_texts, which keeps mark and label on one row.
std::vector<PaintedText> home_help_marks(int u) {
  return {
      {kHelpMark, 53 * u, scaled(3.3f, u)},
      {kHelpMark, 57 * u, scaled(27.5f, u)},
      {kHelpMark, 55 * u, scaled(36.5f, u)},
      {kHelpMark, 37 * u, scaled(45.5f, u)},
  };
}

}  // namespace bk::shell
