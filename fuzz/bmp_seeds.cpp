// bmp-seeds DIR: writes the decoder's test fixtures into DIR as the fuzzer's
// seed corpus, so the corpus follows the table and nothing binary is stored.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bmp_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: bmp-seeds DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::filesystem::create_directories(directory);
  for (const bmp_fixtures::Fixture& fixture : bmp_fixtures::All()) {
    std::ofstream out(directory / (fixture.name + ".bmp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(fixture.bytes.data()),
              static_cast<std::streamsize>(fixture.bytes.size()));
    if (!out) {
      std::perror(fixture.name.c_str());
      return 1;
    }
  }
  return 0;
}
