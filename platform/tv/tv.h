#pragma once

// The text-mode framework: views, groups, windows, dialogs, menus, status
// line, the application and the screen it draws on.
#include "platform/tv/commands.h"
#include "platform/tv/cp437.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/drawbuffer.h"
#include "platform/tv/event.h"
#include "platform/tv/frame.h"
#include "platform/tv/group.h"
#include "platform/tv/keyboard.h"
#include "platform/tv/keys.h"
#include "platform/tv/menu.h"
#include "platform/tv/menuview.h"
#include "platform/tv/palette.h"
#include "platform/tv/program.h"
#include "platform/tv/quitrequest.h"
#include "platform/tv/rect.h"
#include "platform/tv/screen.h"
#include "platform/tv/statusline.h"
#include "platform/tv/view.h"
#include "platform/tv/window.h"
