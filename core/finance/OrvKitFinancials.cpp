#include "core/finance/OrvKitFinancials.h"

namespace numora {

// Placeholders until the full routines land.
Currency SimpleInterest(std::uint32_t, Extended, Currency) {
  return {};
}
Currency SimpleFutureValue(std::uint32_t, Extended, Currency) {
  return {};
}
Currency SimplePresentValue(std::uint32_t, Extended, Currency) {
  return {};
}
Extended SimpleRate(std::uint32_t, Currency, Currency) {
  return 0;
}
std::int32_t SimplePeriods(Extended, Currency, Currency) {
  return 0;
}
Currency CompoundFutureValue(std::uint32_t, Extended, Currency) {
  return {};
}
Currency CompoundPresentValue(std::uint32_t, Extended, Currency) {
  return {};
}
Extended CompoundRate(std::uint32_t, Currency, Currency) {
  return 0;
}
std::int32_t CompoundPeriods(Extended, Currency, Currency) {
  return 0;
}
Extended EffectiveAnnualRate(Extended, Extended) {
  return 0;
}
Currency AnnuityFutureValue(double, std::int32_t, Currency, Currency, std::uint8_t) {
  return {};
}
Currency AnnuityPresentValue(double, std::int32_t, Currency, Currency, std::uint8_t) {
  return {};
}
Currency AnnuityPayment(double, std::int32_t, Currency, Currency, std::uint8_t) {
  return {};
}
double AnnuityPeriodsExact(double, Currency, Currency, Currency, std::uint8_t) {
  return 0;
}
std::int64_t AnnuityPeriods(double, Currency, Currency, Currency, std::uint8_t) {
  return 0;
}
double AnnuityRate(std::int32_t, std::uint8_t, Currency, Currency, Currency, double) {
  return 0;
}
Currency DecliningBalanceDepreciation(std::int32_t, std::int32_t, Currency, Currency, double) {
  return {};
}

}  // namespace numora
