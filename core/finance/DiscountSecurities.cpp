/*
 * Computes day-count year fractions and the simple-discount and simple-interest figures for
 * discount securities, money-market investments and securities paying interest at maturity. Each
 * figure first goes through a helper (DiscountYears, InvestedYears or YearsOf) that checks the
 * dates and amounts, throwing EMathError with a message for the user, and that returns the years
 * from YearFraction. The formulas then use those years.
 */
#include "core/finance/DiscountSecurities.h"

#include <cmath>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/BondCalc.h"

namespace numora {

namespace {

// Whether a 29 February falls from `start` to `end`, both included.
bool TakesInLeapDay(DateValue start, DateValue end) {
  // Only leap years in the span are checked, each for whether its 29 February lies between the two
  // dates.
  for (int y = DateYear(start); y <= DateYear(end); ++y) {
    if (!IsLeapYear(y)) continue;
    const DateValue leapDay = YMDToDate(y, 2, 29);
    if (leapDay >= start && leapDay <= end) return true;
  }
  return false;
}

Extended ActualActualYears(DateValue start, DateValue end) {
  const YMD a = DateToYMD(start);
  const YMD b = DateToYMD(end);
  const Extended days = DaysBetween(end, start);
  // Within a year means the same calendar year, or the next one with the end's month and day not
  // after the start's; for example, from 10 March to 10 March of the next year counts.
  const bool withinAYear =
      a.Year == b.Year ||
      (b.Year == a.Year + 1 && (a.Month > b.Month || (a.Month == b.Month && a.Day >= b.Day)));
  if (withinAYear) {
    // Two dates in the same leap year use 366 even when the span misses 29 February.
    const bool leap = (a.Year == b.Year && IsLeapYear(a.Year)) || TakesInLeapDay(start, end);
    return days / (leap ? 366 : 365);
  }
  // A longer span divides by the average year length over every calendar year it touches; for
  // example, three years with one leap year give 1096/3.
  const Extended yearDays = DaysBetween(FirstDayOfYear(b.Year + 1), FirstDayOfYear(a.Year));
  return days / (yearDays / (b.Year - a.Year + 1));
}

void CheckYears(Extended years) {
  // The negated test also catches zero and NaN: a span that counts as no time under the basis
  // cannot be divided by.
  if (!(years > 0)) throw EMathError("Settlement Date must be before the Maturity Date");
}

}  // namespace

Extended YearFraction(DayCountBasis basis, DateValue start, DateValue end) {
  const DateValue s = std::trunc(start);
  const DateValue e = std::trunc(end);
  switch (basis) {
    case DayCountBasis::US30_360:
      return static_cast<Extended>(Days360(Days360Rule::US, e, s)) / 360;
    case DayCountBasis::European30_360:
      return static_cast<Extended>(Days360(Days360Rule::European, e, s)) / 360;
    case DayCountBasis::Actual360:
      return static_cast<Extended>(DaysBetween(e, s)) / 360;
    case DayCountBasis::Actual365:
      return static_cast<Extended>(DaysBetween(e, s)) / 365;
    case DayCountBasis::ActualActual:
      // Reversed dates give the negative of the forward fraction, so the sign follows the order as
      // with the other bases.
      return e < s ? -ActualActualYears(e, s) : ActualActualYears(s, e);
  }
  // Reached only for a basis value outside the listed enumerators.
  throw EMathError("Unknown day count basis");
}

void CheckSettlement(DateValue settlement, DateValue maturity) {
  if (std::trunc(settlement) >= std::trunc(maturity))
    throw EMathError("Settlement Date must be before the Maturity Date");
}

void CheckDiscount(Extended discountRate) {
  // Also rejects NaN and infinities; negative rates pass.
  if (!(discountRate < 1) || !std::isfinite(discountRate))
    throw EMathError("Discount Rate must be below 100%");
}

namespace {

Extended DiscountYears(const DiscountTerms& t) {
  CheckSettlement(t.settlement, t.maturity);
  if (!(t.redemption > 0)) throw EMathError("Redemption must be greater than 0");
  const Extended years = YearFraction(t.basis, t.settlement, t.maturity);
  CheckYears(years);
  return years;
}

}  // namespace

DiscountFigures DiscountFromRate(const DiscountTerms& terms, Extended discountRate) {
  DiscountFigures f;
  f.years = DiscountYears(terms);
  CheckDiscount(discountRate);
  f.discountRate = discountRate;
  // Bank discount: for example, redemption 100, rate 0.05 and half a year give 97.5, and a yield
  // of (100/97.5 - 1)/0.5 ≈ 0.05128.
  f.price = terms.redemption * (1 - discountRate * f.years);
  if (!(f.price > 0)) throw EMathError("Discount Rate is too high: the price would be 0 or below");
  f.yield = (terms.redemption / f.price - 1) / f.years;
  return f;
}

DiscountFigures DiscountFromPrice(const DiscountTerms& terms, Extended price) {
  DiscountFigures f;
  f.years = DiscountYears(terms);
  CheckPrice(price);
  f.price = price;
  // Solves the price formula for the rate; the yield uses the same simple-interest formula as
  // DiscountFromRate.
  f.discountRate = (1 - price / terms.redemption) / f.years;
  f.yield = (terms.redemption / price - 1) / f.years;
  return f;
}

namespace {

Extended InvestedYears(DayCountBasis basis, DateValue settlement, DateValue maturity,
                       Extended investment) {
  CheckSettlement(settlement, maturity);
  if (!(investment > 0)) throw EMathError("Investment must be greater than 0");
  const Extended years = YearFraction(basis, settlement, maturity);
  CheckYears(years);
  return years;
}

void CheckReceived(Extended received) {
  if (!(received > 0)) throw EMathError("Amount Received must be greater than 0");
}

}  // namespace

Extended AmountReceived(DayCountBasis basis, DateValue settlement, DateValue maturity,
                        Extended investment, Extended discountRate) {
  const Extended years = InvestedYears(basis, settlement, maturity, investment);
  CheckDiscount(discountRate);
  const Extended part = 1 - discountRate * years;
  if (!(part > 0)) throw EMathError("Discount Rate is too high: the price would be 0 or below");
  // Grosses the investment up; for example, 1000 at 0.04 for 0.25 years gives 1000/0.99 ≈ 1010.10.
  return investment / part;
}

Extended InterestRate(DayCountBasis basis, DateValue settlement, DateValue maturity,
                      Extended investment, Extended received) {
  const Extended years = InvestedYears(basis, settlement, maturity, investment);
  CheckReceived(received);
  // With the figures above, (1010.10 - 1000)/1000/0.25 ≈ 0.0404.
  return (received - investment) / investment / years;
}

Extended DiscountOfReceived(DayCountBasis basis, DateValue settlement, DateValue maturity,
                            Extended investment, Extended received) {
  const Extended years = InvestedYears(basis, settlement, maturity, investment);
  CheckReceived(received);
  // With the same figures, (1 - 1000/1010.10)/0.25 ≈ 0.04, which reverses AmountReceived.
  return (1 - investment / received) / years;
}

namespace {

struct MaturityYears {
  Extended issueToMaturity;
  Extended settlementToMaturity;
  Extended issueToSettlement;
};

MaturityYears YearsOf(const MaturityInterestTerms& t) {
  CheckSettlement(t.settlement, t.maturity);
  // Together with CheckSettlement, this requires issue ≤ settlement < maturity, in whole days.
  if (std::trunc(t.settlement) < std::trunc(t.issue))
    throw EMathError("Settlement Date must be on or after the Issue Date");
  if (t.rate < 0) throw EMathError("Rate cannot be negative");
  MaturityYears y{YearFraction(t.basis, t.issue, t.maturity),
                  YearFraction(t.basis, t.settlement, t.maturity),
                  YearFraction(t.basis, t.issue, t.settlement)};
  // Only the settlement-to-maturity span must be positive; issue-to-settlement may be zero when
  // settlement falls on the issue date.
  CheckYears(y.settlementToMaturity);
  return y;
}

}  // namespace

MaturityInterestFigures MaturityInterestFromYield(const MaturityInterestTerms& terms,
                                                  Extended yield) {
  const MaturityYears y = YearsOf(terms);
  const Extended growth = 1 + yield * y.settlementToMaturity;
  if (!std::isfinite(yield) || !(growth > 0))
    throw EMathError("Yield is too low to discount the payment");
  MaturityInterestFigures f;
  f.yield = yield;
  // Per 100 of face value. Example: rate 0.06 over 1 year pays 106. Settling halfway accrues 3,
  // and a yield of 0.05 over 0.5 years gives 106/1.025 ≈ 103.415 dirty, 100.415 clean.
  f.payment = 100 + 100 * terms.rate * y.issueToMaturity;
  f.accruedInterest = 100 * terms.rate * y.issueToSettlement;
  f.dirtyPrice = f.payment / growth;
  f.cleanPrice = f.dirtyPrice - f.accruedInterest;
  return f;
}

MaturityInterestFigures MaturityInterestFromPrice(const MaturityInterestTerms& terms,
                                                  Extended cleanPrice) {
  const MaturityYears y = YearsOf(terms);
  CheckPrice(cleanPrice);
  const Extended dirty = cleanPrice + 100 * terms.rate * y.issueToSettlement;
  const Extended payment = 100 + 100 * terms.rate * y.issueToMaturity;
  // Solves the yield from the dirty price, then recomputes every figure from it, so the returned
  // clean price matches the input up to rounding.
  return MaturityInterestFromYield(terms, (payment / dirty - 1) / y.settlementToMaturity);
}

}  // namespace numora
