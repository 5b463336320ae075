#pragma once

// Every interface widget in one include.
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/text.h"
