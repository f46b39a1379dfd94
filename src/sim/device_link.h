#pragma once
#include <filesystem>

namespace quellarn::sim {

// A symbolic link to the simulator's device, for masters configured with a fixed port name.
// A file or link already at that path is replaced; the link goes when this object does, unless
// something else has taken its place meanwhile.
class DeviceLink {
 public:
  // Throws std::filesystem::filesystem_error.
  DeviceLink(std::filesystem::path link, std::filesystem::path target);
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;
  ~DeviceLink();

 private:
  std::filesystem::path link_;
  std::filesystem::path target_;
};

}  // namespace quellarn::sim
