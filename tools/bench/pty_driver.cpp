// pty_driver: start-up, keystroke and idle figures of the program, measured
// through a pseudo-terminal.
//
//   pty_driver PROGRAM WORDS_DIR [--runs N] [--sessions N] [--idle SECONDS] [--floor FLOOR]
//
// WORDS_DIR holds sample-headwords.txt and rich-headwords.txt (synth_data
// writes both beside the data files). FLOOR is startup_floor, run on
// WORDS_DIR as the data directory: each start-up run of the program is
// paired with one of it, timed the same way.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "base/utf8.h"
#include "pty_session.h"

namespace {

using qm::bench::Clock;
using qm::bench::PtySession;

// Every session gets the same terminal size, so the figures of different runs are for frames of
// the same 160 by 48 cells.
constexpr unsigned short kCols = 160;
constexpr unsigned short kRows = 48;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Picks an actual sample by rounding q * (n - 1) to the nearest index: for nine values and q 0.5,
// 4.5 is cut to index 4, the fifth smallest. For four values it takes index 2, the upper of the
// middle two. q 0 gives the minimum and q 1 the maximum; an empty list gives 0. The vector is a
// copy, so sorting leaves the caller's values in run order for list.
double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Joins the values with commas: 1.5 and 2.25 with "%.2f" give "1.50, 2.25". The format must take
// exactly one double.
std::string list(const std::vector<double>& v, const char* format) {
  std::string out;
  char buf[64];
  for (double x : v) {
    std::snprintf(buf, sizeof buf, format, x);
    if (!out.empty()) out += ", ";
    out += buf;
  }
  return out;
}

// Leaves out empty lines, so each word has at least one character; expansion_entries relies on
// that when it takes the last one. A file that cannot be opened throws, which main reports.
std::vector<std::string> read_lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The characters of a UTF-8 word, each as its bytes.
std::vector<std::string> chars_of(const std::string& word) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < word.size();) {
    // Steps by the size the decoder reports, so a character of several bytes stays whole and is
    // later sent as one keystroke: "né" gives one piece of one byte and one of two.
    const std::size_t n = qm::utf8::decode_or_replace(word, i).size;
    out.push_back(word.substr(i, n));
    i += n;
  }
  return out;
}


// Types one key and waits for the frame it causes; records the latency.
void key(PtySession& s, std::string_view bytes, std::vector<double>* into) {
  // The latency runs from just before the write to the read that completes a frame, so it covers
  // the terminal as well as the program. Each key must cause a frame: without one, wait_frame
  // times out and the exception ends the run.
  const auto t0 = s.write(bytes);
  const auto t1 = s.wait_frame();
  // With a null list the key is still typed and its frame awaited, so the next key starts from a
  // settled screen, but the time is not recorded.
  if (into) into->push_back(ms(t1 - t0));
}

// DEL, the byte that xterm-like terminals send for the Backspace key.
constexpr std::string_view kBackspace = "\x7f";

// Types and deletes the first two characters of the words, each distinct pair once. The query must
// be empty at the start and is empty again after each pair.
void short_queries(PtySession& s, const std::vector<std::string>& words, std::vector<double>& out) {
  std::vector<std::string> seen;
  for (const auto& w : words) {
    const auto cs = chars_of(w);
    if (cs.size() < 2) continue;
    const std::string two = cs[0] + cs[1];
    if (std::find(seen.begin(), seen.end(), two) != seen.end()) continue;
    seen.push_back(two);
    // The pair is already in the list here, so the 251st ends the loop: at most 250 pairs, with
    // three recorded keys each, make 750 samples.
    if (seen.size() > 250) break;
    key(s, cs[0], &out);
    key(s, cs[1], &out);
    key(s, kBackspace, &out);
    // This key empties the query, so it belongs to neither length and is not recorded.
    key(s, kBackspace, nullptr);
  }
}

void long_queries(PtySession& s, const std::vector<std::string>& words, std::vector<double>& out) {
  std::size_t used = 0;
  for (const auto& w : words) {
    const auto cs = chars_of(w);
    if (cs.size() < 9) continue;
    if (++used > 80) break;
    // i + 1 is the length of the query after the key, and only lengths from 5 up are recorded. A
    // nine-character word gives five samples here, for lengths 5 to 9.
    for (std::size_t i = 0; i < cs.size(); ++i) key(s, cs[i], i + 1 >= 5 ? &out : nullptr);
    // i - 1 is the length left after the deletion. The same nine-character word gives four
    // samples, for lengths 8 down to 5, and the remaining deletions only clear the query.
    for (std::size_t i = cs.size(); i > 0; --i) key(s, kBackspace, i - 1 >= 5 ? &out : nullptr);
  }
}

void expansion_entries(PtySession& s, const std::vector<std::string>& rich, std::vector<double>& out) {
  for (const auto& w : rich) {
    const auto cs = chars_of(w);
    // Types all but the last character unrecorded. The loop after it then adds and removes that
    // last character three times, which gives six samples a word without retyping the rest.
    for (std::size_t i = 0; i + 1 < cs.size(); ++i) key(s, cs[i], nullptr);
    for (int k = 0; k < 3; ++k) {
      key(s, cs.back(), &out);  // the entry with many expansions is shown
      key(s, kBackspace, &out);
    }
    // Removes the characters that are left, so the next word starts from an empty query.
    for (std::size_t i = 0; i + 1 < cs.size(); ++i) key(s, kBackspace, nullptr);
  }
}

int usage() {
  std::fputs("usage: pty_driver PROGRAM WORDS_DIR [--runs N] [--sessions N] [--idle SECONDS] [--floor FLOOR]\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  // Resolved against the current directory. PATH is not searched, so a bare name means a file
  // there.
  const std::string program = std::filesystem::absolute(argv[1]).string();
  const std::filesystem::path words_dir = argv[2];
  int runs = 9, sessions = 3, idle_s = 10;
  std::string floor;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--runs") runs = std::atoi(argv[i + 1]);
    else if (flag == "--sessions") sessions = std::atoi(argv[i + 1]);
    else if (flag == "--idle") idle_s = std::atoi(argv[i + 1]);
    else if (flag == "--floor") floor = std::filesystem::absolute(argv[i + 1]).string();
    else return usage();
  }
  try {
    const auto words = read_lines(words_dir / "sample-headwords.txt");
    const auto rich = read_lines(words_dir / "rich-headwords.txt");
    // All sessions share this HOME, apart from the user's own. The process id in the name keeps
    // two drivers running at once from sharing it.
    const auto home = std::filesystem::temp_directory_path() / ("qm-bench-home-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);

    // Start-up: exec to the end of the first frame, and the peak resident
    // memory of a run that quits right after it; each beside a run of the
    // floor, from exec to the end of its work. One warm-up run first.
    std::vector<double> first_frame, rss_start, floor_ms, ratio;
    // Run 0 is the warm-up, so 9 runs start the program ten times and keep nine samples.
    for (int r = 0; r <= runs; ++r) {
      PtySession s(program, home.string(), kCols, kRows);
      const auto t = s.wait_frame();
      // quit reaps the program before the floor is started, so the two never compete for the
      // machine.
      const long rss = s.quit();
      double f = 0;
      if (!floor.empty()) {
        // The floor does not exit by itself after its frame sequence; the destructor of fs kills
        // it at the end of this block.
        PtySession fs(floor, home.string(), kCols, kRows, {words_dir.string()});
        f = ms(fs.wait_frame() - fs.started());
      }
      if (r == 0) continue;
      first_frame.push_back(ms(t - s.started()));
      rss_start.push_back(static_cast<double>(rss) / 1024.0);
      if (!floor.empty()) {
        floor_ms.push_back(f);
        // Divided pair by pair, so a slow spell of the machine tends to weigh on both sides: 30 ms
        // beside 20 ms gives 1.50. The median of these ratios need not equal the ratio of the two
        // medians.
        ratio.push_back(first_frame.back() / f);
      }
    }
    std::printf("start-up (%d runs): first frame median %.1f ms (min %.1f, max %.1f); peak RSS median %.1f MiB "
                "(min %.1f, max %.1f)\n",
                runs, quantile(first_frame, 0.5), quantile(first_frame, 0), quantile(first_frame, 1),
                quantile(rss_start, 0.5), quantile(rss_start, 0), quantile(rss_start, 1));
    if (!floor.empty()) {
      std::printf("floor (maps the data, decompresses the body, walks every headword; %d runs, each beside one "
                  "above): median %.1f ms (min %.1f, max %.1f); first frame / floor: median %.2f [%s]\n",
                  runs, quantile(floor_ms, 0.5), quantile(floor_ms, 0), quantile(floor_ms, 1), quantile(ratio, 0.5),
                  list(ratio, "%.2f").c_str());
    }
    // Shows the start-up figures before the long sessions begin, even when stdout is a pipe or a
    // file.
    std::fflush(stdout);

    // Each list holds one value per session, under the name of the kind of key.
    std::map<std::string, std::vector<double>> p50, p99, counts;
    std::vector<double> idle_bytes, idle_cpu, rss_keys;
    const std::vector<std::string> kinds = {"short query (1-2 chars)", "long query (5+ chars)",
                                            "entry with many expansions"};
    for (int k = 0; k < sessions; ++k) {
      PtySession s(program, home.string(), kCols, kRows);
      s.wait_frame();
      if (idle_s > 0) {
        // Output that still trails the first frame is read here, so it does not count as idle
        // output.
        s.drain(std::chrono::milliseconds(300));  // let the start-up settle
        const double cpu0 = s.cpu_ms();
        // Keeps reading for the whole idle time, so whatever the program writes is counted and
        // cannot fill the terminal's buffer.
        const std::size_t bytes = s.drain(std::chrono::seconds(idle_s));
        idle_bytes.push_back(static_cast<double>(bytes));
        idle_cpu.push_back(s.cpu_ms() - cpu0);
      }
      std::map<std::string, std::vector<double>> samples;
      // The three steps share one session and each leaves the query empty, as the next one needs
      // it.
      short_queries(s, words, samples[kinds[0]]);
      long_queries(s, words, samples[kinds[1]]);
      expansion_entries(s, rich, samples[kinds[2]]);
      // Taken at the end of the session, so the peak covers all of its keystrokes.
      rss_keys.push_back(static_cast<double>(s.quit()) / 1024.0);
      for (const auto& kind : kinds) {
        p50[kind].push_back(quantile(samples[kind], 0.5));
        p99[kind].push_back(quantile(samples[kind], 0.99));
        counts[kind].push_back(static_cast<double>(samples[kind].size()));
      }
    }
    for (const auto& kind : kinds) {
      // The leading figures are medians over the sessions' own medians and p99 values, not
      // quantiles of all samples pooled, so one disturbed session among three does not set the
      // result.
      std::printf("keystroke, %s (%s keys a session): median %.3f ms, p99 %.3f ms  [per session: median %s; p99 %s]\n",
                  kind.c_str(), list(counts[kind], "%.0f").c_str(), quantile(p50[kind], 0.5),
                  quantile(p99[kind], 0.5), list(p50[kind], "%.3f").c_str(), list(p99[kind], "%.3f").c_str());
    }
    std::printf("peak RSS after the keystroke sessions: median %.1f MiB [%s]\n", quantile(rss_keys, 0.5),
                list(rss_keys, "%.1f").c_str());
    if (idle_s > 0) {
      std::printf("idle %d s: bytes written [%s]; CPU time [%s] ms\n", idle_s, list(idle_bytes, "%.0f").c_str(),
                  list(idle_cpu, "%.0f").c_str());
    }
    std::filesystem::remove_all(home);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pty_driver: %s\n", e.what());
    return 1;
  }
  return 0;
}
