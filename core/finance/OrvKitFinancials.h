#pragma once

#include <cstdint>

#include "core/Types.h"
#include "core/finance/Currency.h"
#include "core/finance/PaymentTiming.h"

namespace numora {

// Time value of money. Rates are fractions per period; money follows the cash-flow sign
// convention (received positive, paid negative). Failed checks raise EMathError with the
// user's message; float faults raise EZeroDivide/EOverflow/EInvalidOp.

// Simple interest.
Currency SimpleInterest(std::uint32_t n, Extended r, Currency pv);
Currency SimpleFutureValue(std::uint32_t n, Extended r, Currency pv);
Currency SimplePresentValue(std::uint32_t n, Extended r, Currency fv);
Extended SimpleRate(std::uint32_t n, Currency fv, Currency pv);
std::int32_t SimplePeriods(Extended r, Currency fv, Currency pv);

// Compound interest.
Currency CompoundFutureValue(std::uint32_t n, Extended r, Currency pv);
Currency CompoundPresentValue(std::uint32_t n, Extended r, Currency fv);
Extended CompoundRate(std::uint32_t n, Currency fv, Currency pv);
std::int32_t CompoundPeriods(Extended r, Currency fv, Currency pv);

// Effective yearly rate of nominal yearly rate j compounded m times a year.
Extended EffectiveAnnualRate(Extended j, Extended m);

// Annuities.
Currency AnnuityFutureValue(double r, std::int32_t n, Currency pmt, Currency pv,
                            PaymentTiming timing);
Currency AnnuityPresentValue(double r, std::int32_t n, Currency pmt, Currency fv,
                             PaymentTiming timing);
Currency AnnuityPayment(double r, std::int32_t n, Currency pv, Currency fv, PaymentTiming timing);
// The same in money units, unrounded: a page rounds it once, to the decimals it shows or charges.
Extended AnnuityPresentValueExact(double r, std::int32_t n, Currency pmt, Currency fv,
                                  PaymentTiming timing);
Extended AnnuityPaymentExact(double r, std::int32_t n, Currency pv, Currency fv,
                             PaymentTiming timing);
double AnnuityPeriodsExact(double r, Currency pmt, Currency pv, Currency fv, PaymentTiming timing);
std::int64_t AnnuityPeriods(double r, Currency pmt, Currency pv, Currency fv, PaymentTiming timing);
// Rate per period at which the flows balance, searched first in [0, 2 guess], then at any rate
// above -100 %; raises "Rate cannot be found" when none balances them.
double AnnuityRate(std::int32_t n, PaymentTiming timing, Currency pmt, Currency pv, Currency fv,
                   double guess);

// Depreciation charged in the 1-based period of an asset's life.
Currency DecliningBalanceDepreciation(std::int32_t life, std::int32_t period, Currency cost,
                                      Currency salvage, double factor);

}  // namespace numora
