#pragma once
#include <string>

namespace velmora::simulation {

/// The text of the help window: an empty first line, then one section per menu in the order
/// of the menu bar (a heading with the menu's name and its keyboard access, then one entry per
/// command: "-- " and the command's name, and its description indented by four blanks). Lines
/// are separated by CR LF; an empty line separates entries and two separate sections.
const std::string& HelpText();

} // namespace velmora::simulation
