// The native layer's drive letters: each letter answers only when a folder is assigned.
//
// A CP932 path "E:\鏡\a.txt" names <folder of E>/鏡/a.txt in UTF-8, "E:\Caf?u00E9" names
// <folder of E>/Café (code_page_posix.h converts the names). A relative path
// ("BkList\ToDrive.txt") is relative to the current directory, and a path that starts
// with '/' is a native absolute path (the program folder and temporary folders natively).
#pragma once

#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

// Assigns the native folder `folder` (UTF-8) to drive letter `letter` (either case).
void map_drive(char letter, const std::string& folder);

// Takes the folder away from `letter`; the letter then does not answer.
void unmap_drive(char letter);

// Makes the volume of `letter` report `file_system` ("FAT32", "exFAT") instead of the one
// its folder lies on, until the letter is mapped again; empty goes back to the real one.
// Lets tests stand in for a USB stick's file system.
void set_drive_file_system(char letter, const std::string& file_system);

// The file system set for `letter`, empty when none is.
std::string drive_file_system(char letter);

// The native folder of `letter`, empty when none is assigned.
std::string mapped_drive_folder(char letter);

// True when the CP932 path `path` has at most 32,767 UTF-16 units, the most the Windows
// wide functions take (a ?UXXXXXX escape counts two).
bool path_fits_limit(const std::string& path);

// The native path for the CP932 path `path`. Fails with kErrorPathNotFound for a letter
// without a folder (or an empty path), with kErrorFilenameTooLong for a path of more than
// 32,767 units, and with kErrorInvalidName for bytes that are not code page 932, a '?'
// that starts no escape of a native name, or characters that Windows does not allow in a
// name.
bool to_native_path(const std::string& path, std::string& native, ErrorCode& error);

}  // namespace bk::platform
