// Routines read side by side: the learning pass and the conversion of a
// run, spread over threads, each with a parser of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sqlparser/output_objects.h"

class SqlParser;

// A routine larger than this is refused before it is tokenized: its tokens
// alone would take many times its size in memory.
inline constexpr size_t kMaxEntryBytes = size_t(64) << 20;

// One entry's conversion, kept until it is written.
struct converted_entry {
  std::unique_ptr<char[]> out;
  uint32_t out_len = 0;
  int32_t lines = 0;
  std::exception_ptr error;
  std::string not_converted;     // why the output is the text commented out; empty when converted
  std::vector<OutputObject> objects;  // the routines and types the output creates
  std::vector<std::string> log;  // lines logged by a conversion made on another thread
};

// Converts one text with `parser`; what it throws is kept in the result.
converted_entry convert_text(SqlParser& parser, const std::string& text);

// Whether the learning pass reads a text: an entry too large to convert is
// not read.
inline bool learnable(const std::string* text) { return text != nullptr && text->size() <= kMaxEntryBytes; }
// The learning pass's reading of one text with `parser`, when it reads it.
void learn_text(SqlParser& parser, const std::string* text);

// A worker's heap is fresh memory, which small pages fault in 4 KB at a time,
// each fault costing microseconds: the calling thread's heap is advised for
// large pages past its first, which a worker that needs no more never
// touches, and its first megabyte is made present in one call. On the main
// thread, whose heap is the process's, nothing is done.
void advise_worker_heap();

// Reads the routines side by side, each worker with a parser of its own and
// a copy of what the script taught: first the learning pass, then the
// conversion, handed out in the routines' order. Either pass comes out as
// it would one routine after another:
// - a text learnt apart counts when what its reading depended on
//   (KnowledgeLog) is as the texts before it left it; otherwise the run
//   learns it again in turn, while the workers learn again the later texts
//   this reaches, from what the run expects to know when it comes to them
//   (their results count on the same terms);
// - a conversion that changes the knowledge would have changed the ones
//   after it: from that routine on, the run converts them in turn itself.
class side_by_side {
 public:
  // `workers`: threads to use; 0: one per processor, at most 4. Fewer than
  // two (or fewer than two texts) reads the texts in turn.
  side_by_side(const std::vector<const std::string*>& texts, unsigned workers);
  ~side_by_side();
  side_by_side(const side_by_side&) = delete;
  side_by_side& operator=(const side_by_side&) = delete;

  // The learning pass over the texts, into `parser`.
  void learn(SqlParser& parser);
  // Starts the conversion of the texts with what `parser` knows now.
  void convert(const SqlParser& parser);
  // The conversion of text `i`, taken in order; none when the caller must
  // convert it itself.
  std::optional<converted_entry> take(size_t i);

 private:
  class pool;
  std::unique_ptr<pool> pool_;
};
