#pragma once
#include "simulation/kinetics/run_record.h"

#include <string>
#include <vector>

namespace velmora::simulation {

/// The header line of a run's CSV text, without its line end.
extern const char* const RunCsvHeader;

/// A run as CSV text that a spreadsheet opens as it stands: UTF-8 with a byte-order mark, the
/// header line, then one line per sample; fields separated by commas, a point before decimals
/// whatever the locale, lines ended by CR LF. The salt is written by its formula ("KCl"), or
/// empty for none; the temperature with one decimal.
std::string RunCsv(const std::vector<RunSample>& samples);

} // namespace velmora::simulation
