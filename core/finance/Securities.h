#pragma once

// One solve of the Bonds page and of `numora bond`: which security, which way, its inputs and
// the figures it gives, so that the page and the command line show the same ones.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/finance/BondCalc.h"
#include "core/finance/BondCalls.h"
#include "core/finance/DiscountSecurities.h"
#include "core/finance/TreasuryBills.h"

namespace numora {

// In the order of the page's choice.
enum class SecurityKind : std::uint8_t {
  CouponBond = 0,
  OddFirstCoupon,
  OddLastCoupon,
  Callable,
  ZeroCoupon,
  TreasuryBill,
  DiscountSecurity,
  FullyInvested,
  InterestAtMaturity,
};
inline constexpr int kSecurityKinds = 9;
SecurityKind SecurityKindFromCode(int code);  // an unknown code is a coupon bond

// Which inputs a kind reads.
struct SecurityUses {
  bool coupon = false;      // the coupon rate (the interest rate at maturity)
  bool redemption = false;  // per 100
  bool frequency = false;
  bool basis = false;
  bool issue = false;
  bool firstCoupon = false;
  bool lastCoupon = false;
  bool calls = false;
  bool discount = false;  // a discount rate in place of a yield
  bool invested = false;  // amounts invested and received in place of prices
};
SecurityUses UsesOf(SecurityKind kind);

struct SecurityInputs {
  SecurityKind kind = SecurityKind::CouponBond;
  // False: the price (the amount received) from the yield or discount; true: the other way.
  bool fromPrice = false;
  BondTerms bond;  // settlement, maturity, coupon, redemption, frequency, basis
  DateValue issue = 0;
  DateValue firstCoupon = 0;
  DateValue lastCoupon = 0;
  std::vector<BondCall> calls;
  Extended rate = 0;   // the yield, or the discount rate where the kind is quoted by one
  Extended price = 0;  // clean, per 100
  Extended investment = 0;
  Extended received = 0;
};

struct SecurityFigures {
  std::optional<Extended> yield;
  std::optional<Extended> discountRate;
  std::optional<Extended> price;  // clean
  std::optional<Extended> accruedInterest;
  std::optional<Extended> dirtyPrice;
  std::optional<Extended> macaulayDuration;
  std::optional<Extended> modifiedDuration;
  std::optional<int> couponsRemaining;
  std::optional<Extended> bondEquivalentYield;
  std::optional<Extended> moneyMarketYield;
  std::optional<Extended> received;
  std::optional<Extended> interestRate;
  std::optional<Extended> yieldToCall;  // to the earliest call
  std::optional<Extended> yieldToWorst;
  std::optional<DateValue> worstDate;
  std::optional<BondFigures> bond;  // the cash flows of a bond
};

// Throws EMathError with the message for the user.
SecurityFigures SolveSecurity(const SecurityInputs& in);

}  // namespace numora
