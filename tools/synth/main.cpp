// synth_data: writes a synthetic dataset of the compiled-in data's size into
// a directory, ready to build the program on.
//
//   synth_data DIR [--seed N] [--scale F] [--zstd-level L]
//
// Besides the four data files it writes, for the benchmark, one word a line:
// rich-headwords.txt, the headwords whose entries have the most mentions, and
// sample-headwords.txt, every 97th headword.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "synth/synthetic.h"

namespace {

// A failed open leaves the stream in a failed state, in which the write does nothing, so the one
// test at the end covers the open as well.
bool write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Gives exit code 2 for a bad command line; main returns 1 when making or writing the data fails.
int usage() {
  std::fputs("usage: synth_data DIR [--seed N] [--scale F] [--zstd-level L]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::filesystem::path dir = argv[1];
  std::uint64_t seed = 0x5eed;
  double scale = 1.0;
  int level = 19;
  // Flags and values come in twos, so a flag without a value ends in the usage text. The seed is
  // read with base 0, so "0x10" means 16.
  for (int i = 2; i < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return usage();
    if (flag == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 0);
    else if (flag == "--scale") scale = std::strtod(argv[i + 1], nullptr);
    else if (flag == "--zstd-level") level = std::atoi(argv[i + 1]);
    else return usage();
  }
  // Written as a negation so that NaN, for which both comparisons are false, is refused too. Text
  // that is not a number reads as 0 and is refused as well.
  if (!(scale > 0 && scale <= 1)) return usage();
  qm::synthetic::Options options = scale == 1.0 ? qm::synthetic::Options{} : qm::synthetic::Options::scaled(scale);
  // Set after the options are chosen, since scaled() gives a whole new set.
  options.seed = seed;
  options.zstd_level = level;
  try {
    const auto t0 = std::chrono::steady_clock::now();
    // The data is complete in memory before the directory is made, so an exception from the
    // generator leaves the disk untouched.
    const qm::synthetic::Data data = qm::synthetic::generate(options);
    const auto t1 = std::chrono::steady_clock::now();
    std::filesystem::create_directories(dir);
    const auto& f = data.files;
    // The first write that fails stops the chain; files written before it stay in the directory.
    if (!write_file(dir / "glosses.fst", f.glosses_fst) || !write_file(dir / "glosses.bin", f.glosses_bin) ||
        !write_file(dir / "inflections.fst", f.inflections_fst) ||
        !write_file(dir / "inflections-multi.bin", f.multi_bin)) {
      std::fprintf(stderr, "synth_data: cannot write into %s\n", dir.c_str());
      return 1;
    }
    std::ofstream rich(dir / "rich-headwords.txt", std::ios::trunc);
    for (const auto& w : data.rich) rich << w << '\n';
    std::ofstream sample(dir / "sample-headwords.txt", std::ios::trunc);
    // Takes indices 0, 97, 194 and so on, so the sample is spread over the whole byte order.
    for (std::size_t i = 0; i < data.headwords.size(); i += 97) sample << data.headwords[i] << '\n';
    const auto& s = data.stats;
    std::printf(
        "synth_data: %zu headwords (longest %zu bytes), body %zu bytes (%zu records of one sense, longest "
        "meaning %zu), inflections-multi.bin %zu bytes\n"
        "            %zu forms (longest %zu bytes; %zu headwords are their own form, %zu of them in a multi "
        "entry), %zu multi entries (at most %zu ids)\n",
        data.headwords.size(), s.longest_headword, s.body_size, s.records_one_sense, s.max_meaning,
        f.multi_bin.size(), s.form_count, s.longest_form, s.self_forms, s.self_in_multi, s.multi_count,
        s.max_multi_ids);
    const auto size_line = [](const char* name, std::size_t size, std::size_t target) {
      // 110 bytes against a target of 100 print as +10.0%. A target of 0 prints as 0.0% instead of
      // dividing by zero.
      const double off = target == 0 ? 0.0 : 100.0 * (static_cast<double>(size) / static_cast<double>(target) - 1.0);
      std::printf("            %-15s %10zu bytes, target %10zu (%+.1f%%)\n", name, size, target, off);
    };
    size_line("glosses.fst", f.glosses_fst.size(), options.glosses_fst_bytes);
    size_line("glosses.bin", f.glosses_bin.size(), options.glosses_bin_bytes);
    size_line("inflections.fst", f.inflections_fst.size(), options.inflections_fst_bytes);
    std::printf("            generated in %.1f s\n", std::chrono::duration<double>(t1 - t0).count());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "synth_data: %s\n", e.what());
    return 1;
  }
  return 0;
}
