// What the test helpers need from the operating system beyond the platform layer.
#pragma once

#include <string>

namespace bktest {

// The system's folder for temporary files, as a code page 932 path.
std::string system_temp_folder();

// The current directory as a code page 932 path.
std::string current_folder();

// The running process's id.
unsigned long process_id();

}  // namespace bktest
