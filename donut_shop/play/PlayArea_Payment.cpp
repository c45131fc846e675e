// The play area's counts of the stage: the customers still to serve on the header.

#include "app/Globals.h"
#include "donut_shop/play/PlayArea.h"
#include "platform/draw/Label.h"

void PlayArea::DecreaseCustomer() {
  // A timed stage shows its seconds there; the count never goes below 0.
  if (isTimer || customersLeft <= 0) return;
  --customersLeft;
  headerLeftLabel->setString(std::to_string(customersLeft));
  // The board slides down to announce the last customer.
  if (customersLeft == 1) dropTheHeaderBoard();
}
