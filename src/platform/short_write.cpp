/*
 * Words a write that fell short as a single line, telling a timeout from a failure by whether
 * `error` is empty.
 */
#include "platform/short_write.h"

namespace quellarn {

void reportShortWrite(std::ostream& out, std::string_view device, std::size_t written, std::size_t blockSize,
                      std::chrono::milliseconds limit, std::string_view error) {
  out << "quellarn: " << device << ": ";
  if (error.empty()) {
    out << "the line took " << written << " of " << blockSize << " bytes within " << limit.count()
        << " ms; the rest is not sent\n";
  } else {
    out << written << " of " << blockSize << " bytes sent, then: " << error << '\n';
  }
  // Pushes the line out even when the stream is buffered.
  out.flush();
}

}  // namespace quellarn
