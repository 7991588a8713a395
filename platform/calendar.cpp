// Today's date as the platform's clock and time zone give it.
#include <ctime>

#include "platform/platform.h"

namespace skv {

CalendarDate Platform::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace skv
