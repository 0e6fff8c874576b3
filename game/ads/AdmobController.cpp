#include "game/ads/AdmobController.h"
