// The list screen's painting with GDI.
#include "list_screen/list_screen_paint_win32.h"

#include <string>

#include "list_screen/list_display_texts.h"
#include "list_screen/list_screen_geometry.h"
#include "list_screen/status_line.h"

namespace bk::list_screen {

// From the registration below.
using registration::RegistrationState;

namespace {

COLORREF colour(const Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

void text_out(HDC dc, int x, int y, const std::string& text) {
  TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

CountShown counts_shown(RegistrationState state) {
  switch (state) {
    case RegistrationState::kIdle:
      return CountShown::kFileCounts;
    case RegistrationState::kMerge:
      return CountShown::kDuplicateCheck;
    default:
      return CountShown::kNothing;
  }
}

}  // namespace

void paint_list_screen(HWND main, HDC dc, HFONT font, ListScreenState& screen) {
  const int u = screen.font_unit;
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, colour(kWindowColour));
  SetTextColor(dc, colour(kTextColour));

  StatusLineInput status;
  status.font_unit = u;
  status.counts = counts_shown(screen.work.registration);
  status.merge_done = screen.work.merge_checked;
  status.merge_total = screen.work.merge_new_files;
  status.free_space_shown = screen.work.free_space_queries;
  status.root = screen.work.current.root();
  status.free_space_text = screen.free_space_text;
  for (const PlacedText& placed : status_line_texts(screen.display, status)) {
    text_out(dc, placed.x, placed.y, placed.text);
  }

  POINT pointer = {};
  GetCursorPos(&pointer);
  ScreenToClient(main, &pointer);
  RECT client = {};
  GetClientRect(main, &client);
  const int h = client.bottom;
  const BandPaint band = plan_band(u, h, pointer.x, pointer.y, screen.display.presence);
  for (const ZonePaint& zone : band.zones) {
    SetBkColor(dc, colour(zone.background));
    text_out(dc, zone.x, zone.y, zone.text);
  }
  screen.hovered_type = band.hovered_type;
  screen.delete_zone_hover = band.delete_hovered ? 1 : 0;
  screen.work.current_type = current_type_after_hover(
      screen.work.current_type, band.hovered_type,
      screen.work.registration == RegistrationState::kIdle);

  SetBkColor(dc, colour(kWindowColour));
  SetTextColor(dc, colour(kHoverColour));
  for (const Point& mark : help_mark_positions(u, h)) text_out(dc, mark.x, mark.y, kHelpMark);

  SelectObject(dc, old_font);
}

}  // namespace bk::list_screen
