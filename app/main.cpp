// quillmoor: a Finnish-English dictionary for the text terminal. Command-line
// arguments are ignored.
#include <csignal>
#include <cstdio>

#include "embedded_data.h"
#include "input/signals.h"
#include "program/run.h"

int main() {
  // A write to a closed pipe must fail as an error, so that the terminal is
  // still given back, rather than end the process with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // Likewise a save past the file-size limit fails as a write (and keeps the
  // old layout file) rather than end the process with SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  const qm::program::DataFiles data{
      .glosses_fst = qm::embedded::glosses_fst(),
      .glosses_bin = qm::embedded::glosses_bin(),
      .inflections_fst = qm::embedded::inflections_fst(),
      .multi_bin = qm::embedded::inflections_multi_bin(),
  };
  const auto result = qm::program::run(data);
  if (!result) std::fputs(result.error().report().c_str(), stderr);
  // A session ended by a signal ends the process by that signal, now that
  // the terminal is back.
  if (const int signal = qm::term::caught_termination()) qm::term::die_of(signal);
  return result ? 0 : 1;
}
