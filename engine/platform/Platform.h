#pragma once

// The platform module: the window, the app shell and the device's services.
#include "engine/platform/AppShell.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/ConnectivityProbe.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/InstallationId.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SplashScreen.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Url.h"
#include "engine/platform/Window.h"
