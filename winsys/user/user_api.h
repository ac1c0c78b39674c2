// Every call of the window layer.
#pragma once

#include "winsys/user/input_api.h"
#include "winsys/user/message_api.h"
#include "winsys/user/paint_api.h"
#include "winsys/user/window_api.h"
