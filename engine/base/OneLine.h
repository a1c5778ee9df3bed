// oneLine: outside bytes escaped into one printable line, cut short past a size.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Bytes from outside (a server's answer, a file) made safe to print as one line: backslash and
// every control character are escaped (\n, \r, \t, \\, \xNN), so nothing in them can end the
// line or start another. Past maxBytes of input the rest is left out and the line ends with
// " ... (N bytes)" giving the whole size.
std::string oneLine(const char* data, std::size_t size, std::size_t maxBytes);

}  // namespace engine
