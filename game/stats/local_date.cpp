/*
 * Formats a moment's local calendar day as zero-padded text.
 */
#include "game/stats/local_date.h"

#include <cstdio>

namespace game {

std::string LocalDate::Today() { return Of(std::time(nullptr)); }

std::string LocalDate::Of(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char text[40];
  // `tm_year` counts from 1900 and `tm_mon` from 0: 126 and 0 give "2026-01".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

}  // namespace game
