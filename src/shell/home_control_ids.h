// Control ids of the home screen's boxes (the menu-handle ids of the child windows).
#pragma once

namespace bk::shell {

inline constexpr int kDriveBoxId = 0;
inline constexpr int kRegisteredBoxId = 1;
inline constexpr int kDestinationBoxId = 2;
inline constexpr int kPowerOffAddBoxId = 3;
inline constexpr int kPowerOffBoxId = 4;
inline constexpr int kSourceBoxId = 5;
inline constexpr int kTargetBoxId = 6;
inline constexpr int kEmlBoxId = 8;
inline constexpr int kFontBoxId = 9;
inline constexpr int kLinkBoxId = 10;
inline constexpr int kFolderBoxId = 110;

}  // namespace bk::shell
