// The settings files: any bytes are read whole or refused with one message naming the file,
// and a refused file gives no values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz_support.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gw;
  fuzz::Quiet();
  // The reader takes a file, as the game does; one per fuzzing process, removed when it ends.
  struct InputFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("settings_fuzz_" + std::to_string(getpid()) + ".json");
    ~InputFile() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  };
  static const InputFile input;
  const std::filesystem::path& file = input.path;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  auto texts = Settings::ReadGroup(file, &error);
  if (!error.empty()) {
    if (!texts.empty()) fuzz::Broken("a refused file gave values: " + error);
    if (error.rfind(file.string(), 0) != 0) fuzz::Broken("a refusal names its file: " + error);
  }
  return 0;
}
