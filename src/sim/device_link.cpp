/*
 * Creates a symbolic link for the lifetime of an object and removes it at the end only if it still
 * points to the same target.
 */
#include "sim/device_link.h"

#include <system_error>

namespace quellarn::sim {

DeviceLink::DeviceLink(std::filesystem::path link, std::filesystem::path target)
    : link_(std::move(link)), target_(std::move(target)) {
  // Looks at the path itself, so a link whose target is gone is found too.
  const auto existing = std::filesystem::symlink_status(link_);
  if (std::filesystem::exists(existing) || std::filesystem::is_symlink(existing)) std::filesystem::remove(link_);
  std::filesystem::create_symlink(target_, link_);
}

DeviceLink::~DeviceLink() {
  std::error_code error;
  if (std::filesystem::is_symlink(link_, error) && std::filesystem::read_symlink(link_, error) == target_) {
    std::filesystem::remove(link_, error);
  }
}

}  // namespace quellarn::sim
