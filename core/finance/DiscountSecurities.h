#pragma once

// Securities sold at a discount and repaid at maturity, and securities paying their interest
// at maturity, per 100 of face value (or per amount invested) on a day-count basis.

#include "core/Types.h"
#include "core/finance/OrvKitCouponDates.h"

namespace numora {

// The years from `start` to `end` by the basis: 30/360 days over 360, actual days over 360 or
// 365, or on Actual/Actual the actual days over the days of the year: 366 when the span (at
// most a year) is within a leap year or takes in a 29 February, else 365; over a longer span
// the average length of the calendar years it touches.
Extended YearFraction(DayCountBasis basis, DateValue start, DateValue end);

// "Settlement Date must be before the Maturity Date".
void CheckSettlement(DateValue settlement, DateValue maturity);
// "Discount Rate must be below 100%".
void CheckDiscount(Extended discountRate);

struct DiscountTerms {
  DateValue settlement = 0;
  DateValue maturity = 0;
  Extended redemption = 100;
  DayCountBasis basis = DayCountBasis::US30_360;
};

struct DiscountFigures {
  Extended years = 0;  // settlement to maturity by the basis
  Extended discountRate = 0;
  Extended price = 0;
  Extended yield = 0;  // simple interest a year on the price
};

// price = redemption (1 - discount years); a discount that leaves no price is refused.
DiscountFigures DiscountFromRate(const DiscountTerms& terms, Extended discountRate);
// discount = (1 - price / redemption) / years.
DiscountFigures DiscountFromPrice(const DiscountTerms& terms, Extended price);

// The amount a fully invested security pays at maturity: investment / (1 - discount years).
Extended AmountReceived(DayCountBasis basis, DateValue settlement, DateValue maturity,
                        Extended investment, Extended discountRate);
// The interest rate a year of a fully invested security: (received - investment) / investment
// / years.
Extended InterestRate(DayCountBasis basis, DateValue settlement, DateValue maturity,
                      Extended investment, Extended received);
// The discount rate the amount received implies: (1 - investment / received) / years.
Extended DiscountOfReceived(DayCountBasis basis, DateValue settlement, DateValue maturity,
                            Extended investment, Extended received);

// A security issued on `issue` that pays its interest, at `rate` a year from the issue date,
// with the redemption of 100 at maturity.
struct MaturityInterestTerms {
  DateValue issue = 0;
  DateValue settlement = 0;
  DateValue maturity = 0;
  Extended rate = 0;
  DayCountBasis basis = DayCountBasis::US30_360;
};

struct MaturityInterestFigures {
  Extended yield = 0;
  Extended cleanPrice = 0;
  Extended accruedInterest = 0;  // issue to settlement
  Extended dirtyPrice = 0;
  Extended payment = 0;  // 100 and the interest from issue to maturity
};

// clean = (100 + 100 rate DIM) / (1 + yield DSM) - 100 rate A, with DIM, DSM and A the years
// issue to maturity, settlement to maturity and issue to settlement. Refuse a settlement
// before the issue, on or after the maturity, a negative rate and a yield that leaves no price.
MaturityInterestFigures MaturityInterestFromYield(const MaturityInterestTerms& terms,
                                                  Extended yield);
MaturityInterestFigures MaturityInterestFromPrice(const MaturityInterestTerms& terms,
                                                  Extended cleanPrice);

}  // namespace numora
