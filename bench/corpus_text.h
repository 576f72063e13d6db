// A corpus script read whole, repeated `copies` times, for the benchmarks.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string LoadCorpusText(const char* relative_path, int copies) {
  std::ifstream in(std::string(PELLADOR_CORPUS_DIR) + "/" + relative_path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string one = s.str();
  std::string text;
  text.reserve(one.size() * copies);
  for (int i = 0; i < copies; ++i) text += one;
  return text;
}
