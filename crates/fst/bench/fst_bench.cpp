// Lookup, prefix-search and writer speed over a generated map of 1.2 million
// ten-byte keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "fst/builder.h"
#include "fst/stream.h"

namespace {

using qm::fst::Fst;
using qm::fst::FstBuilder;
using qm::fst::FstStream;

constexpr std::size_t KEY_COUNT = 1'200'000;
// Low enough to cut every search short on average: two letters select about 18,000 keys of "words"
// (1.2 million over 66 pairs) and about 2,500 of "random" even for the rarest pairs.
constexpr std::size_t ROWS = 100;

// Two maps of 1.2 million ten-byte keys. "words": inflected-form-like keys,
// a stem and one of eight endings, each mapped to its stem's number, so that
// the ending subtrees are shared as in a real form index. "random": keys of
// random letters, which share almost nothing: the worst case for locality.
struct Corpus {
  std::vector<std::string> keys;  // sorted, unique
  std::vector<std::uint64_t> values;
  std::vector<std::uint8_t> file;
  std::vector<std::string> shuffled;
  std::vector<std::string> prefixes;

  // The fixed seed gives the same keys in every run. The steps depend on their order: the file is
  // built from the sorted keys, and the lookup samples are taken from them afterwards.
  explicit Corpus(bool words) {
    std::mt19937_64 rng(42);
    std::vector<std::pair<std::string, std::uint64_t>> items;
    if (words) {
      static const char* const endings[3][8] = {
          {"ssa", "sta", "lla", "lta", "lle", "ksi", "nsa", "mme"},
          {"issa", "ista", "illa", "ilta", "ille", "iksi", "ansa", "amme"},
          {"ssaan", "lleen", "ineen", "ttaan", "loita", "iltaa", "issaa", "nsako"}};
      const std::string consonants = "hjklmnprstv";
      const std::string vowels = "aeiouy";
      std::vector<std::string> stems;
      // Duplicates are removed only when the target of 150,000 is reached. If that shrinks the
      // list, the loop draws more stems until exactly that many distinct ones remain.
      while (stems.size() < KEY_COUNT / 8) {
        const std::size_t len = 5 + rng() % 3;
        std::string stem(len, ' ');
        for (std::size_t j = 0; j < len; ++j) {
          const std::string& from = j % 2 == 0 ? consonants : vowels;
          stem[j] = from[rng() % from.size()];
        }
        stems.push_back(std::move(stem));
        if (stems.size() == KEY_COUNT / 8) {
          std::sort(stems.begin(), stems.end());
          stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
        }
      }
      for (std::size_t s = 0; s < stems.size(); ++s) {
        // A stem of 7, 6 or 5 letters picks row 0, 1 or 2, whose endings have 3, 4 or 5 letters,
        // so each key has ten bytes. All eight keys of a stem get its number s as their value.
        for (const char* e : endings[7 - stems[s].size()]) items.emplace_back(stems[s] + e, s);
      }
    } else {
      const std::string alphabet = "aaeeiioouuyklmnprsthjv";
      std::vector<std::string> ks;
      while (ks.size() < KEY_COUNT) {
        // Draws 1,000 keys more than needed, so that removing duplicates seldom leaves too few; if
        // it does, the outer loop tops the list up again.
        for (std::size_t i = ks.size(); i < KEY_COUNT + 1000; ++i) {
          std::string k(10, ' ');
          for (char& c : k) c = alphabet[rng() % alphabet.size()];
          ks.push_back(std::move(k));
        }
        std::sort(ks.begin(), ks.end());
        ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
      }
      ks.resize(KEY_COUNT);
      for (std::size_t i = 0; i < ks.size(); ++i) items.emplace_back(std::move(ks[i]), i * 37);
    }
    // Needed for "words": the endings are not listed in byte order, and the builder takes keys
    // only in ascending order.
    std::sort(items.begin(), items.end());
    for (auto& [k, v] : items) {
      keys.push_back(std::move(k));
      values.push_back(v);
    }
    file = build();
    shuffled = keys;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    // Cut after the shuffle, so the 100,000 lookup keys are a random sample from the whole map and
    // not its beginning.
    shuffled.resize(100'000);
    for (std::size_t i = 0; i < 1000; ++i) prefixes.push_back(shuffled[i].substr(0, 2));
  }

  std::vector<std::uint8_t> build() const {
    FstBuilder b;
    // The result of insert is dropped, so keys must be sorted and unique here: a refused key would
    // just be absent from the file.
    for (std::size_t i = 0; i < keys.size(); ++i) (void)b.insert(keys[i], values[i]);
    return b.finish();
  }
};

const Corpus& corpus(std::int64_t kind) {
  // Both maps are built on the first call, whichever kind is asked for, and live until the program
  // ends. The benchmarks call this before their timed loops, and the opened maps can borrow the
  // file bytes.
  static const Corpus words(true);
  static const Corpus random(false);
  return kind == 0 ? words : random;
}

void BM_ExactLookup(benchmark::State& state) {
  const Corpus& c = corpus(state.range(0));
  state.SetLabel(state.range(0) == 0 ? "words" : "random");
  const auto fst = Fst::open(c.file);
  std::size_t i = 0;
  for (auto _ : state) {
    // Looks up only keys that exist, in shuffled order, so neighbouring lookups rarely share a
    // path.
    benchmark::DoNotOptimize(fst->get(c.shuffled[i]));
    if (++i == c.shuffled.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["keys"] = static_cast<double>(c.keys.size());
  state.counters["file_bytes"] = static_cast<double>(c.file.size());
}
BENCHMARK(BM_ExactLookup)->Arg(0)->Arg(1);

void BM_PrefixSearch100Rows(benchmark::State& state) {
  const Corpus& c = corpus(state.range(0));
  state.SetLabel(state.range(0) == 0 ? "words" : "random");
  const auto fst = Fst::open(c.file);
  std::size_t i = 0;
  for (auto _ : state) {
    // Creating the stream and seeking to the prefix are part of the measured time. One item is a
    // whole search, not a row.
    auto stream = FstStream::prefixed(fst->view(), c.prefixes[i]);
    std::size_t rows = 0;
    while (rows < ROWS) {
      const auto item = stream.next();
      if (!item) break;
      benchmark::DoNotOptimize(item->first.data());
      ++rows;
    }
    if (++i == c.prefixes.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_PrefixSearch100Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AllKeysStream(benchmark::State& state) {
  const Corpus& c = corpus(state.range(0));
  state.SetLabel(state.range(0) == 0 ? "words" : "random");
  const auto fst = Fst::open(c.file);
  for (auto _ : state) {
    auto stream = FstStream::all(fst->view());
    std::size_t n = 0;
    while (stream.next()) ++n;
    benchmark::DoNotOptimize(n);
  }
  // One item is a key here, so the rate is comparable with that of the writer.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * c.keys.size()));
}
BENCHMARK(BM_AllKeysStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Writer(benchmark::State& state) {
  const Corpus& c = corpus(state.range(0));
  state.SetLabel(state.range(0) == 0 ? "words" : "random");
  for (auto _ : state) {
    // Each round uses a new builder and includes finishing the file with its checksum; generating
    // and sorting the keys is not timed.
    benchmark::DoNotOptimize(c.build().size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * c.keys.size()));
}
BENCHMARK(BM_Writer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
