/*
 * Maps a security kind to the inputs it reads and solves one security by routing it to its kind's
 * solver. SolveSecurity handles bills, discount securities, fully invested amounts and interest at
 * maturity itself, filling only the figures each of them gives. The bond-like kinds go through
 * SolveBond and TakeBond. A callable bond with calls then adds yield to call and yield to worst
 * from the clean price just found. Figures a kind does not give stay unset.
 */
#include "core/finance/Securities.h"

#include "core/finance/OddCoupons.h"

namespace numora {

SecurityKind SecurityKindFromCode(int code) {
  // Codes follow the enum's order; 0, negative and out-of-range codes all give a coupon bond.
  return code > 0 && code < kSecurityKinds ? static_cast<SecurityKind>(code)
                                           : SecurityKind::CouponBond;
}

SecurityUses UsesOf(SecurityKind kind) {
  SecurityUses u;
  switch (kind) {
    case SecurityKind::CouponBond:
    case SecurityKind::OddFirstCoupon:
    case SecurityKind::OddLastCoupon:
    case SecurityKind::Callable:
    case SecurityKind::ZeroCoupon:
      // The five bond-like kinds share one set of inputs: only a zero coupon drops the coupon
      // rate, and only the odd-coupon and callable kinds add their dates or calls.
      u.coupon = kind != SecurityKind::ZeroCoupon;
      u.redemption = u.frequency = u.basis = true;
      u.issue = u.firstCoupon = kind == SecurityKind::OddFirstCoupon;
      u.lastCoupon = kind == SecurityKind::OddLastCoupon;
      u.calls = kind == SecurityKind::Callable;
      break;
    case SecurityKind::TreasuryBill:
      // A bill reads none of the optional inputs but its discount rate.
      u.discount = true;
      break;
    case SecurityKind::DiscountSecurity:
      u.redemption = u.basis = u.discount = true;
      break;
    case SecurityKind::FullyInvested:
      u.basis = u.discount = u.invested = true;
      break;
    case SecurityKind::InterestAtMaturity:
      u.coupon = u.basis = u.issue = true;
      break;
  }
  return u;
}

namespace {

void TakeBond(SecurityFigures& r, const BondFigures& f) {
  r.yield = f.yield;
  r.price = f.cleanPrice;
  r.accruedInterest = f.accruedInterest;
  r.dirtyPrice = f.dirtyPrice;
  r.macaulayDuration = f.macaulayDuration;
  r.modifiedDuration = f.modifiedDuration;
  r.couponsRemaining = f.period.couponsRemaining;
  // The whole bond result is kept as well, for its cash flows.
  r.bond = f;
}

BondFigures SolveBond(const SecurityInputs& in) {
  // A copy, so forcing a zero coupon's rate leaves the caller's inputs untouched.
  BondTerms bond = in.bond;
  switch (in.kind) {
    case SecurityKind::OddFirstCoupon: {
      const OddFirstTerms t{bond, in.issue, in.firstCoupon};
      return in.fromPrice ? OddFirstFromPrice(t, in.price) : OddFirstFromYield(t, in.rate);
    }
    case SecurityKind::OddLastCoupon: {
      const OddLastTerms t{bond, in.lastCoupon};
      return in.fromPrice ? OddLastFromPrice(t, in.price) : OddLastFromYield(t, in.rate);
    }
    case SecurityKind::ZeroCoupon:
      // A zero coupon is solved as a plain bond with its coupon rate forced to 0, whatever was
      // entered.
      bond.couponRate = 0;
      break;
    default:
      break;
  }
  return in.fromPrice ? BondFromPrice(bond, in.price) : BondFromYield(bond, in.rate);
}

}  // namespace

SecurityFigures SolveSecurity(const SecurityInputs& in) {
  SecurityFigures r;
  const DateValue s = in.bond.settlement;
  const DateValue m = in.bond.maturity;
  const DayCountBasis basis = in.bond.basis;
  switch (in.kind) {
    case SecurityKind::TreasuryBill: {
      const TBillFigures f =
          in.fromPrice ? TBillFromPrice(s, m, in.price) : TBillFromDiscount(s, m, in.rate);
      r.discountRate = f.discountRate;
      r.price = f.price;
      r.bondEquivalentYield = f.bondEquivalentYield;
      r.moneyMarketYield = f.moneyMarketYield;
      return r;
    }
    case SecurityKind::DiscountSecurity: {
      const DiscountTerms t{s, m, in.bond.redemption, basis};
      const DiscountFigures f =
          in.fromPrice ? DiscountFromPrice(t, in.price) : DiscountFromRate(t, in.rate);
      r.discountRate = f.discountRate;
      r.price = f.price;
      r.yield = f.yield;
      return r;
    }
    case SecurityKind::FullyInvested: {
      if (in.fromPrice) {
        r.received = in.received;
        // For this kind, solving from price means from the amount received; the price field is not
        // read.
        r.discountRate = DiscountOfReceived(basis, s, m, in.investment, in.received);
      } else {
        r.discountRate = in.rate;
        r.received = AmountReceived(basis, s, m, in.investment, in.rate);
      }
      // Both branches set received, so it always has a value here.
      r.interestRate = InterestRate(basis, s, m, in.investment, *r.received);
      return r;
    }
    case SecurityKind::InterestAtMaturity: {
      const MaturityInterestTerms t{in.issue, s, m, in.bond.couponRate, basis};
      const MaturityInterestFigures f = in.fromPrice ? MaturityInterestFromPrice(t, in.price)
                                                     : MaturityInterestFromYield(t, in.rate);
      r.yield = f.yield;
      r.price = f.cleanPrice;
      r.accruedInterest = f.accruedInterest;
      r.dirtyPrice = f.dirtyPrice;
      return r;
    }
    default:
      break;
  }
  TakeBond(r, SolveBond(in));
  // Until calls are given, a callable bond is priced to maturity alone.
  if (in.kind == SecurityKind::Callable && !in.calls.empty()) {
    // Solved against the clean price TakeBond just set; the first candidate gives the yield to
    // call and w.worst indexes the worst.
    const WorstYield w = YieldToWorst(in.bond, in.calls, *r.price);
    r.yieldToCall = w.candidates.front().yield;
    r.yieldToWorst = w.candidates[w.worst].yield;
    r.worstDate = w.candidates[w.worst].call.date;
  }
  return r;
}

}  // namespace numora
