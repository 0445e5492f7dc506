// A button's action: a plain function without arguments or result.
#pragma once

using UIButtonCallback = void (*)();
