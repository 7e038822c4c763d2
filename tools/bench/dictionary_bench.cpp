// Load time, entry lookup, both prefix searches, and links plus expansions
// of large entries, over a synthetic dataset of the compiled-in data's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dictionary/entry_meanings.h"
#include "dictionary/expansions.h"
#include "dictionary/links.h"
#include "dictionary/testing/fixture.h"
#include "synth/synthetic.h"

namespace {

// The state that all benchmarks share. loaded is made from data.files, and the benchmarks look up
// words of data.headwords and data.rich in it, so both must come from the same generation.
struct Fixture {
  qm::synthetic::Data data;
  qm::testing::Dataset loaded;
  std::vector<std::string> queries;  // two-byte prefixes with at least 100 headwords
};

// Builds the dataset on the first call and hands out the same one afterwards, through the one-time
// initialization of a function-local static. The object is never deleted, so references into it
// stay valid until the process ends. A dataset that fails to load aborts the run, since no
// benchmark could give a figure without it.
Fixture& fixture() {
  static Fixture* f = [] {
    auto* fx = new Fixture;
    qm::synthetic::Options options;
    options.zstd_level = 3;
    if (const char* forms = std::getenv("QM_BENCH_FORMS_PER_HEADWORD")) {
      // The 1 stands for the headword itself: a value of 2 asks for three times as many forms as
      // headwords. Text that is not a number reads as 0 and gives one form for each headword.
      // Without the variable the default of Options stays.
      options.forms = options.headwords * (1 + static_cast<std::size_t>(std::atoi(forms)));
    }
    const auto t0 = std::chrono::steady_clock::now();
    fx->data = qm::synthetic::generate(options);
    const auto t1 = std::chrono::steady_clock::now();
    // Goes to stderr so that it does not mix with the benchmark report on stdout.
    std::fprintf(stderr,
                 "synthetic: %zu headwords, body %zu bytes, glosses.bin %zu, glosses.fst %zu, "
                 "%zu forms (inflections.fst %zu bytes), %zu multi entries; generated in %.1f s\n",
                 fx->data.headwords.size(), fx->data.stats.body_size, fx->data.files.glosses_bin.size(),
                 fx->data.files.glosses_fst.size(), fx->data.stats.form_count,
                 fx->data.files.inflections_fst.size(), fx->data.stats.multi_count,
                 std::chrono::duration<double>(t1 - t0).count());
    const auto& files = fx->data.files;
    auto loaded = qm::testing::load_dataset(files);
    if (!loaded) {
      std::fputs(loaded.error().report().c_str(), stderr);
      std::abort();
    }
    fx->loaded = std::move(*loaded);
    // Samples the headwords at 0, 3779, 7558 and so on, to spread the prefixes over the list. It
    // ends at 64 queries or at the end of the headwords, whichever comes first. The same prefix
    // may be taken more than once.
    for (std::size_t i = 0; i < fx->data.headwords.size() && fx->queries.size() < 64; i += 3779) {
      std::string q = fx->data.headwords[i].substr(0, 2);
      // Both searches must fill the limit of 100, so that each query makes either prefix benchmark
      // collect at least that many rows. A prefix with 99 rows in one of them is dropped.
      if (fx->loaded.glosses.prefix_search(q, 100).size() == 100 &&
          fx->loaded.morphology.prefix_search(q, 100).size() == 100) {
        fx->queries.push_back(q);
      }
    }
    return fx;
  }();
  return *f;
}

// Times both loads in the order they need: the morphology is loaded against the finished glosses.
// Both objects go out of scope within the iteration, so freeing them is part of the figure.
void BM_Load(benchmark::State& state) {
  const auto& files = fixture().data.files;
  for (auto _ : state) {
    auto glosses = qm::Glosses::load(files.glosses_fst, files.glosses_bin);
    auto morphology = qm::Morphology::load(files.inflections_fst, files.multi_bin, *glosses);
    // Makes the result count as used, so the compiler cannot drop the work that led to it.
    benchmark::DoNotOptimize(morphology->headword_count());
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_GlossesLoad(benchmark::State& state) {
  const auto& files = fixture().data.files;
  for (auto _ : state) {
    auto glosses = qm::Glosses::load(files.glosses_fst, files.glosses_bin);
    benchmark::DoNotOptimize(glosses->body().size());
  }
}
BENCHMARK(BM_GlossesLoad)->Unit(benchmark::kMillisecond);

// Loads against the glosses already in the fixture, so that their load time stays out of this
// figure.
void BM_MorphologyLoad(benchmark::State& state) {
  auto& fx = fixture();
  const auto& files = fx.data.files;
  for (auto _ : state) {
    auto morphology = qm::Morphology::load(files.inflections_fst, files.multi_bin, fx.loaded.glosses);
    benchmark::DoNotOptimize(morphology->headword_count());
  }
}
BENCHMARK(BM_MorphologyLoad)->Unit(benchmark::kMillisecond);

void BM_GlossesEntry(benchmark::State& state) {
  auto& fx = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    auto e = fx.loaded.glosses.entry(fx.data.headwords[i]);
    benchmark::DoNotOptimize(e);
    // A stride far larger than one keeps successive lookups away from neighbouring headwords. As
    // 7919 is prime, every headword comes up before one repeats, unless their number is a multiple
    // of it. With 100000 headwords, i runs 0, 7919, 15838 and so on to 95028, then wraps to 2947.
    i = (i + 7919) % fx.data.headwords.size();
  }
  // One lookup an iteration, so the report also shows lookups per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_GlossesEntry);

// The exact lookup alone, for comparison with the whole entry read.
void BM_GlossesFstGet(benchmark::State& state) {
  auto& fx = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    auto v = fx.loaded.glosses.fst().get(fx.data.headwords[i]);
    benchmark::DoNotOptimize(v);
    // The stride of BM_GlossesEntry, so both benchmarks visit the same headwords in the same order
    // and their times can be compared.
    i = (i + 7919) % fx.data.headwords.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_GlossesFstGet);

// Takes the sampled prefixes in turn, so the time is an average over them and not that of one
// prefix. BM_MorphologyPrefixSearch100 uses the same list in the same order.
void BM_GlossesPrefixSearch100(benchmark::State& state) {
  auto& fx = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    auto rows = fx.loaded.glosses.prefix_search(fx.queries[i], qm::SEARCH_LIMIT);
    benchmark::DoNotOptimize(rows);
    i = (i + 1) % fx.queries.size();
  }
}
BENCHMARK(BM_GlossesPrefixSearch100)->Unit(benchmark::kMicrosecond);

void BM_MorphologyPrefixSearch100(benchmark::State& state) {
  auto& fx = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    auto rows = fx.loaded.morphology.prefix_search(fx.queries[i], qm::SEARCH_LIMIT);
    benchmark::DoNotOptimize(rows);
    i = (i + 1) % fx.queries.size();
  }
}
BENCHMARK(BM_MorphologyPrefixSearch100)->Unit(benchmark::kMicrosecond);

// Runs work(headword, entry, dict) over the rich entries in turn, each
// looked up first, as selecting it does.
template <class Work>
void over_rich_entries(benchmark::State& state, Work work) {
  // The fixture and dict are set up before the loop and stay out of the timing.
  auto& fx = fixture();
  const qm::Dictionary dict = fx.loaded.dict();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& word = fx.data.rich[i];
    // The lookup is inside the loop, so each benchmark built on this function includes its cost.
    // Every word of data.rich has to have an entry, because the result is dereferenced for work.
    const auto entry = fx.loaded.glosses.entry(word);
    work(word, *entry, dict);
    i = (i + 1) % fx.data.rich.size();
  }
}

// Joins the meanings of all senses into one list, in sense order: senses with two and three
// meanings give five strings. The strings are copied, and callers do this within their timed work.
std::vector<std::string> all_meanings(const qm::Entry& entry) {
  std::vector<std::string> meanings;
  for (const auto& sense : entry.senses) meanings.insert(meanings.end(), sense.meanings.begin(), sense.meanings.end());
  return meanings;
}

// A large entry's lookup, its expansions and its links, each scan cutting the
// meanings anew.
void BM_ExpandAndLinksOfEntry(benchmark::State& state) {
  over_rich_entries(state, [](const std::string& word, const qm::Entry& entry, const qm::Dictionary& dict) {
    auto expansions = qm::expand_entry(word, all_meanings(entry), dict);
    auto links = qm::links_of_entry(word, entry.senses, dict);
    benchmark::DoNotOptimize(expansions);
    benchmark::DoNotOptimize(links);
  });
}
BENCHMARK(BM_ExpandAndLinksOfEntry)->Unit(benchmark::kMicrosecond);

// The same work as the program does it: one cut of the meanings for both.
void BM_ScanEntry(benchmark::State& state) {
  over_rich_entries(state, [](const std::string& word, const qm::Entry& entry, const qm::Dictionary& dict) {
    // Built once for each entry and handed to both scans. It is made inside the timed work, so its
    // own cost counts here too.
    qm::EntryMeanings meanings(entry.senses);
    auto expansions = qm::expand_entry(word, meanings, dict);
    auto links = qm::links_of_entry(word, meanings, dict);
    benchmark::DoNotOptimize(expansions);
    benchmark::DoNotOptimize(links);
  });
}
BENCHMARK(BM_ScanEntry)->Unit(benchmark::kMicrosecond);

// The expansions alone, with the entry lookup and the copying of the meanings. Adding this time to
// that of BM_LinksOfEntry counts the lookup twice, so the sum is not the time of
// BM_ExpandAndLinksOfEntry.
void BM_ExpandEntry(benchmark::State& state) {
  over_rich_entries(state, [](const std::string& word, const qm::Entry& entry, const qm::Dictionary& dict) {
    auto expansions = qm::expand_entry(word, all_meanings(entry), dict);
    benchmark::DoNotOptimize(expansions);
  });
}
BENCHMARK(BM_ExpandEntry)->Unit(benchmark::kMicrosecond);

void BM_LinksOfEntry(benchmark::State& state) {
  over_rich_entries(state, [](const std::string& word, const qm::Entry& entry, const qm::Dictionary& dict) {
    auto links = qm::links_of_entry(word, entry.senses, dict);
    benchmark::DoNotOptimize(links);
  });
}
BENCHMARK(BM_LinksOfEntry)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Builds the dataset up front, so that generating and loading it does not fall into the first
  // benchmark that asks for it.
  fixture();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
