// The worker pool of a run: texts learnt and converted side by side, with
// the checks that keep the result that of reading them in turn.
#include "app/run/vdk_side_by_side.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"

converted_entry convert_text(SqlParser& parser, const std::string& text) {
  converted_entry done;
  try {
    if (text.size() > kMaxEntryBytes) throw tk_exception("Entry too large to convert", 0);
    char* out = nullptr;
    parser.Convert(text.data(), static_cast<int32_t>(text.size()), &out, &done.out_len, &done.lines);
    done.out.reset(out);
    done.not_converted = parser.NotConverted();
    done.objects = parser.OutputObjects();
  } catch (...) {
    done.error = std::current_exception();
  }
  return done;
}

void learn_text(SqlParser& parser, const std::string* text) {
  if (learnable(text)) parser.Learn(text->data(), static_cast<int32_t>(text->size()));
}

// This allocator gives each thread a heap of its own, aligned to its 64 MB
// size, whose first large page the heap's header has touched: the advice
// starts at the second. The first megabyte, which any worker fills, is
// made present in one call instead of a fault a page.
void advise_worker_heap() {
  constexpr uintptr_t kHeap = uintptr_t(64) << 20, kLarge = uintptr_t(2) << 20, kPresent = uintptr_t(1) << 20;
  void* probe = malloc(64);
  if (probe == nullptr) return;
  const uintptr_t at = reinterpret_cast<uintptr_t>(probe);
  free(probe);
  if (at < reinterpret_cast<uintptr_t>(sbrk(0))) return;
  const uintptr_t heap = at & ~(kHeap - 1);
  if (at - heap >= kLarge) return;
  madvise(reinterpret_cast<void*>(heap + kLarge), kHeap - kLarge, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  // A block from the probe to the megabyte's end: its pages made present,
  // it goes back to the heap's top, where the next blocks take them. Only
  // pages of a block of this heap are touched; where the block is mapped
  // apart, or the kernel cannot populate, the pages fault in as they are
  // used.
  if (at - heap >= kPresent / 2) return;
  const size_t bytes = kPresent - (at - heap);
  void* room = malloc(bytes);
  const uintptr_t start = reinterpret_cast<uintptr_t>(room);
  if (room != nullptr && start >= heap && start < heap + kPresent / 2) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = start & ~(page - 1), last = (start + bytes + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
  }
  free(room);
#endif
}

class side_by_side::pool {
 public:
  pool(const std::vector<const std::string*>& texts, unsigned workers)
      : texts_(texts), learnt_(texts.size()), relearnt_(texts.size()), slots_(texts.size()), words_(texts.size()) {
    size_t real = std::count_if(texts.begin(), texts.end(), [](const std::string* t) { return t != nullptr; });
    // More than four gained nothing here: each thread's memory is new, and
    // its page faults cost more than the work it takes over.
    if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    workers = static_cast<unsigned>(std::min<size_t>(workers, real));
    if (workers < 2) return;
    // Taken in windows of the script, the longest first in each: the run
    // writes a window's entries while the workers convert the next, and what
    // is converted does not pile up behind a short text at the start. A text
    // as long as a window goes first: the last to end is then a short one.
    order_.resize(texts.size());
    std::vector<size_t> window(texts.size());
    size_t at = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
      order_[i] = i;
      window[i] = size_of(i) >= kWindowBytes ? 0 : 1 + at / kWindowBytes;
      at += size_of(i);
    }
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      return window[a] != window[b] ? window[a] < window[b] : size_of(a) > size_of(b);
    });
    try {
      for (unsigned i = 0; i < workers; ++i) {
        {
          std::lock_guard<std::mutex> lock(lock_);
          ++alive_;
        }
        try {
          threads_.emplace_back([this] { work(); });
        } catch (...) {
          std::lock_guard<std::mutex> lock(lock_);
          --alive_;
          throw;
        }
      }
    } catch (const std::system_error&) {
      // Fewer threads than asked for: those started do the work.
    }
  }
  ~pool() {
    {
      std::lock_guard<std::mutex> lock(lock_);
      phase_ = phase::stopping;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  pool(const pool&) = delete;
  pool& operator=(const pool&) = delete;

  // The learning pass over the texts, into `parser`.
  void learn(SqlParser& parser) {
    if (threads_.empty()) {
      for (const std::string* text : texts_) learn_text(parser, text);
      return;
    }
    start(phase::learning, parser);
    for (size_t i = 0; i < texts_.size(); ++i) {
      const std::string* text = texts_[i];
      if (!learnable(text)) continue;
      std::optional<SqlParser::KnowledgeChanges> made;
      {
        std::unique_lock<std::mutex> lock(lock_);
        await(lock, learnt_, i, [&] { return learnt_[i].state != slot::pending || alive_ == 0; });
        if (learnt_[i].state == slot::ready && learnt_[i].changes) made = std::move(*learnt_[i].changes);
        learnt_[i].changes.reset();
      }
      if (made && parser.KnowledgeHolds(*made)) {
        parser.ApplyKnowledge(*made);
        drop_relearning(i);
        continue;
      }
      if (std::optional<SqlParser::KnowledgeChanges> again = take_relearnt(i); again && parser.KnowledgeHolds(*again)) {
        parser.ApplyKnowledge(*again);
        continue;
      }
      // What this text read has changed since: the workers learn again the
      // texts after it that the change reaches, while the run learns this one.
      relearn_ahead(parser, i, made);
      learn_text(parser, text);
    }
  }

  // Starts the conversion of the texts with what `parser` knows now.
  void convert(const SqlParser& parser) {
    if (threads_.empty()) return;
    start(phase::converting, parser);
  }

  // The conversion of entry `i`, taken in order; none when the caller must
  // convert it itself.
  std::optional<converted_entry> take(size_t i) {
    if (threads_.empty()) return std::nullopt;
    std::unique_lock<std::mutex> lock(lock_);
    await(lock, slots_, i, [&] { return slots_[i].state != slot::pending || i >= first_changed_ || alive_ == 0; });
    if (slots_[i].state == slot::ready && i < first_changed_) {
      std::optional<converted_entry> done = std::move(slots_[i].done);
      slots_[i].done.reset();
      return done;
    }
    // From this entry on, the caller converts them in turn.
    first_changed_ = std::min(first_changed_, i);
    phase_ = phase::stopping;
    changed_.notify_all();
    return std::nullopt;
  }

 private:
  // A budget of text read at once keeps the tokens of many large routines
  // from being held together.
  static constexpr size_t kBytesAtOnce = size_t(4) << 20;
  // A window of texts taken together: small enough that the outputs held
  // for the run stay a fraction of a large script's.
  static constexpr size_t kWindowBytes = size_t(512) << 10;
  // A text shorter than this is not learnt again aside: the copy of the
  // knowledge it is learnt from would cost about as much.
  static constexpr size_t kRelearnAside = size_t(64) << 10;
  // The words a text writes, read while it is learnt, are kept for its
  // conversion from this length on; a shorter text reads them again, which
  // costs less than the memory of the texts' words held together.
  static constexpr size_t kWordsKept = size_t(64) << 10;

  enum class phase { idle, learning, converting, stopping };

  struct slot {
    enum { pending, ready, given_back } state = pending;
    // Apart from the slot, which stays small: a run of many short texts
    // makes a slot of each.
    std::unique_ptr<SqlParser::KnowledgeChanges> changes;  // of a text learnt
    std::optional<converted_entry> done;                 // of a text converted
  };

  // A text learnt again by a worker, from what the run expects to know when
  // it comes to it.
  struct relearning {
    enum { none, queued, running, ready, given_back } state = none;
    std::shared_ptr<const SqlParser> base;  // the knowledge it is learnt from
    std::unique_ptr<SqlParser::KnowledgeChanges> changes;
  };

  // From text `i` on, whose learning apart no longer holds: what the run
  // will know at each later text, if the texts in between write what they
  // wrote apart (text `i` what `made` holds), and the texts whose learning
  // apart does not hold for it, queued to be learnt again from it. Texts not
  // learnt yet end the look, as do as many texts worth learning aside as
  // there are workers.
  void relearn_ahead(const SqlParser& parser, size_t i, const std::optional<SqlParser::KnowledgeChanges>& made) {
    // A learnt text's result stays as it is until the run takes it: read
    // outside the lock.
    struct later {
      size_t text;
      const SqlParser::KnowledgeChanges* apart;
      bool queued;  // to be learnt again already, or too short to be
    };
    std::vector<later> ahead;
    size_t worth = 0;  // texts long enough to be learnt again aside
    {
      std::lock_guard<std::mutex> lock(lock_);
      for (size_t j = i + 1; j < texts_.size() && worth < threads_.size(); ++j) {
        if (!learnable(texts_[j])) continue;
        if (learnt_[j].state != slot::ready || !learnt_[j].changes) break;
        const bool queued = relearnt_[j].state != relearning::none;
        ahead.push_back({j, &*learnt_[j].changes, queued || size_of(j) < kRelearnAside});
        worth += !ahead.back().queued;
      }
    }
    // Each text learnt aside costs a copy of the knowledge: short texts are
    // learnt again by the run in turn.
    if (worth == 0) return;
    SqlParser expected;
    expected.CopyKnowledge(parser);
    if (made) expected.ApplyKnowledge(*made);
    std::vector<std::pair<size_t, std::shared_ptr<const SqlParser>>> queue;
    for (const later& l : ahead) {
      if (!l.queued && !expected.KnowledgeHolds(*l.apart)) {
        auto base = std::make_shared<SqlParser>();
        base->CopyKnowledge(expected);
        queue.emplace_back(l.text, std::move(base));
      }
      expected.ApplyKnowledge(*l.apart);
    }
    if (queue.empty()) return;
    {
      std::lock_guard<std::mutex> lock(lock_);
      for (auto& [j, base] : queue) {
        relearnt_[j].base = std::move(base);
        relearnt_[j].state = relearning::queued;
        jobs_.push_back(j);
      }
    }
    changed_.notify_all();
  }

  // Text `i` is not to be learnt again after all, unless a worker has begun.
  void drop_relearning(size_t i) {
    std::lock_guard<std::mutex> lock(lock_);
    if (relearnt_[i].state == relearning::queued) {
      relearnt_[i].state = relearning::given_back;
      relearnt_[i].base.reset();
    }
  }

  // A worker's learning of text `i` again, waited for when it has begun; a
  // queued one the run takes back, to learn the text itself.
  std::optional<SqlParser::KnowledgeChanges> take_relearnt(size_t i) {
    std::unique_lock<std::mutex> lock(lock_);
    relearning& r = relearnt_[i];
    if (r.state == relearning::none) return std::nullopt;
    if (r.state == relearning::queued) r.state = relearning::given_back;
    changed_.wait(lock, [&] { return r.state != relearning::running || alive_ == 0; });
    std::optional<SqlParser::KnowledgeChanges> changes;
    if (r.state == relearning::ready && r.changes) changes = std::move(*r.changes);
    r.changes.reset();
    r.base.reset();
    return changes;
  }

  // The texts queued to be learnt again, until the learning pass ends.
  void relearn_queued(SqlParser& parser) {
    for (;;) {
      size_t j = 0;
      std::shared_ptr<const SqlParser> base;
      {
        std::unique_lock<std::mutex> lock(lock_);
        changed_.wait(lock, [&] { return !jobs_.empty() || phase_ != phase::learning; });
        if (phase_ != phase::learning) return;
        j = jobs_.front();
        jobs_.pop_front();
        if (relearnt_[j].state != relearning::queued) continue;
        relearnt_[j].state = relearning::running;
        base = relearnt_[j].base;
      }
      std::unique_ptr<SqlParser::KnowledgeChanges> changes;
      try {
        parser.CopyKnowledge(*base);
        parser.TrackKnowledge(true, true);
        const std::string& text = *texts_[j];
        parser.Learn(text.data(), static_cast<int32_t>(text.size()));
        changes = std::make_unique<SqlParser::KnowledgeChanges>(parser.TakeKnowledgeChanges(base.get()));
      } catch (...) {
        std::lock_guard<std::mutex> lock(lock_);
        relearnt_[j].state = relearning::given_back;
        changed_.notify_all();
        throw;
      }
      std::lock_guard<std::mutex> lock(lock_);
      relearnt_[j].changes = std::move(changes);
      relearnt_[j].state = relearning::ready;
      changed_.notify_all();
    }
  }

  // Starts a pass from what `parser` knows now.
  void start(phase next, const SqlParser& parser) {
    // Made before the lock is taken: the workers copy it outside the lock,
    // each from the snapshot it took.
    auto snapshot = std::make_shared<SqlParser>();
    snapshot->CopyKnowledge(parser);
    {
      std::lock_guard<std::mutex> lock(lock_);
      snapshot_ = std::move(snapshot);
      phase_ = next;
    }
    // The run's token memory, already touched, goes to the workers: learning,
    // the run reads again only a text whose reading the texts before it
    // changed, and takes memory back then; converting, it reads nothing
    // itself but what a worker gives back.
    Token::GiveChunks();
    changed_.notify_all();
  }

  void work() {
    advise_worker_heap();
    try {
      SqlParser parser;
      parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
      phase seen = phase::idle;
      for (;;) {
        // The snapshot of the pass, taken under the lock and copied outside
        // it: the workers copy side by side.
        std::shared_ptr<const SqlParser> base;
        {
          std::unique_lock<std::mutex> lock(lock_);
          changed_.wait(lock, [&] { return phase_ != seen; });
          seen = phase_;
          if (seen == phase::stopping) break;
          base = snapshot_;
        }
        parser.CopyKnowledge(*base);
        // Learning notes what each text read; converting, only what it wrote.
        parser.TrackKnowledge(true, seen == phase::learning);
        if (seen == phase::learning) {
          learn_texts(parser, *base);
          relearn_queued(parser);
        } else {
          convert_texts(parser, *base);
          // No text is left for this worker. The run's peak comes while the
          // longest texts end: memory an idle worker holds would add to it.
          Token::ReturnPages();
        }
      }
    } catch (...) {
      // Memory ran out for a worker: the others, or the run itself, do
      // what is left.
    }
    std::lock_guard<std::mutex> lock(lock_);
    --alive_;
    changed_.notify_all();
  }

  // The next text of the pass for this worker, waited for until the budget
  // has room; none when the pass has no more or is stopping. A text that
  // is none of the pass's is given back.
  std::optional<size_t> next_text(std::atomic<size_t>& next, std::vector<slot>& slots, bool (*wanted)(const std::string*)) {
    for (;;) {
      size_t taken = next.fetch_add(1);
      if (taken >= order_.size()) return std::nullopt;
      const size_t i = order_[taken];
      std::unique_lock<std::mutex> lock(lock_);
      if (!wanted(texts_[i])) {
        slots[i].state = slot::given_back;
        continue;
      }
      const size_t bytes = size_of(i);
      ++budget_waiters_;
      changed_.wait(lock, [&] { return phase_ == phase::stopping || in_flight_ == 0 || in_flight_ + bytes <= kBytesAtOnce; });
      --budget_waiters_;
      if (phase_ == phase::stopping || (&slots == &slots_ && i >= first_changed_)) {
        slots[i].state = slot::given_back;
        changed_.notify_all();
        if (phase_ == phase::stopping) return std::nullopt;
        continue;
      }
      in_flight_ += bytes;
      return i;
    }
  }

  // The run waits for slot `i` of `slots`, until `ready`.
  template <class Ready>
  void await(std::unique_lock<std::mutex>& lock, const std::vector<slot>& slots, size_t i, Ready ready) {
    awaited_in_ = &slots;
    awaited_ = i;
    changed_.wait(lock, ready);
    awaited_in_ = nullptr;
  }

  // Publishes what a worker made of text `i`. Only the run waiting for this
  // text (or for one the conversion now leaves to it) and workers waiting
  // for room in the budget are woken: a run of many short texts publishes
  // often.
  template <class Fill>
  void publish(std::vector<slot>& slots, size_t i, Fill fill) {
    std::lock_guard<std::mutex> lock(lock_);
    in_flight_ -= size_of(i);
    const size_t first_changed = first_changed_;
    fill(slots[i]);
    if ((awaited_in_ == &slots && (awaited_ == i || first_changed_ != first_changed)) || budget_waiters_ > 0)
      changed_.notify_all();
  }

  // `base`: what the script taught as the pass started.
  void learn_texts(SqlParser& parser, const SqlParser& base) {
    while (std::optional<size_t> i = next_text(learn_next_, learnt_, learnable)) {
      const std::string& text = *texts_[*i];
      std::unique_ptr<SqlParser::KnowledgeChanges> changes;
      std::unique_ptr<OwnWords> words;
      try {
        parser.KeepOwnWords(text.size() >= kWordsKept);
        parser.Learn(text.data(), static_cast<int32_t>(text.size()));
        words = parser.TakeOwnWords();
        changes = std::make_unique<SqlParser::KnowledgeChanges>(parser.TakeKnowledgeChanges(&base));
        parser.RevertKnowledge(base);
      } catch (...) {
        parser.KeepOwnWords(false);
        publish(learnt_, *i, [](slot& s) { s.state = slot::given_back; });
        throw;
      }
      publish(learnt_, *i, [&](slot& s) {
        s.changes = std::move(changes);
        s.state = slot::ready;
        words_[*i] = std::move(words);
      });
    }
    parser.KeepOwnWords(false);
  }

  void convert_texts(SqlParser& parser, const SqlParser& base) {
    auto convertible = [](const std::string* text) { return text != nullptr; };
    while (std::optional<size_t> i = next_text(convert_next_, slots_, convertible)) {
      std::vector<std::string> log;
      converted_entry done;
      {
        std::lock_guard<std::mutex> lock(lock_);
        parser.UseOwnWords(std::move(words_[*i]));
      }
      {
        tk_log_capture capture(&log);
        done = convert_text(parser, *texts_[*i]);
      }
      done.log = std::move(log);
      const bool changed = parser.KnowledgeChangedFrom(base);
      publish(slots_, *i, [&](slot& s) {
        if (changed) {
          first_changed_ = std::min(first_changed_, *i);
          s.state = slot::given_back;
        } else {
          s.done = std::move(done);
          s.state = slot::ready;
        }
      });
      if (changed) {
        // Back to what the script taught, for the routines before this one.
        parser.RevertKnowledge(base);
      } else {
        // What it wrote is what the script taught: the next text's writes
        // are noted afresh, so that each check looks at one text's.
        parser.TrackKnowledge(true, false);
      }
    }
  }

  size_t size_of(size_t i) const { return texts_[i] != nullptr ? texts_[i]->size() : 0; }

  const std::vector<const std::string*>& texts_;
  std::shared_ptr<const SqlParser> snapshot_;  // what the script taught as the pass started
  std::vector<slot> learnt_;  // the learning pass's, by text
  std::vector<relearning> relearnt_;  // the texts learnt again, by text
  std::deque<size_t> jobs_;  // texts queued to be learnt again
  std::vector<slot> slots_;   // the conversion's, by text
  std::vector<std::unique_ptr<OwnWords>> words_;  // read while learning, for the conversion, by text
  std::vector<size_t> order_;  // the texts in the order the workers take them
  std::vector<std::thread> threads_;
  std::atomic<size_t> learn_next_{0};
  std::atomic<size_t> convert_next_{0};
  std::mutex lock_;
  std::condition_variable changed_;
  phase phase_ = phase::idle;
  size_t in_flight_ = 0;
  unsigned alive_ = 0;  // workers not yet ended
  size_t first_changed_ = SIZE_MAX;
  const std::vector<slot>* awaited_in_ = nullptr;  // the slots the run waits in, if it waits
  size_t awaited_ = 0;                             // the slot it waits for there
  unsigned budget_waiters_ = 0;                    // workers waiting for room in the budget
};


side_by_side::side_by_side(const std::vector<const std::string*>& texts, unsigned workers)
    : pool_(std::make_unique<pool>(texts, workers)) {}

side_by_side::~side_by_side() = default;

void side_by_side::learn(SqlParser& parser) { pool_->learn(parser); }

void side_by_side::convert(const SqlParser& parser) { pool_->convert(parser); }

std::optional<converted_entry> side_by_side::take(size_t i) { return pool_->take(i); }
