#pragma once
// The pizza scenes' tests play on every cart's step-scene fixture (tests/carts/StepPlay.h).

#include "tests/carts/StepPlay.h"

namespace pizza_test {

using cart_test::kScreens;
using cart_test::OnEachScreen;
using cart_test::OnTheDesignScreen;
using cart_test::screenName;
using PizzaFixture = cart_test::StepFixture;

}  // namespace pizza_test
