#pragma once
// The platform seam's installed services in one place: every service the
// engine, the object kinds, the sub-games and the front end get from the
// machine, one line each, with who installs it. Code above platform/
// includes the service's own header; the two backends include this one to
// install the services. The folder's map, with the free functions (files,
// pictures, the trace), is platform/README.md.
//
// Get… answers the installed one; Set… installs, none uninstalls.
// HeadlessPlatform (platform/headless/HeadlessPlatform.h) is the backend of
// tests and the replay harness, QtPlatform (platform/qt/QtPlatform.h) the
// program's.
//   GetClock        platform/time/Clock.h        the monotonic clock and the time of day
//                                                (HeadlessPlatform: virtual; QtPlatform: real)
//   GetTimers       platform/time/Timers.h       SetTimer/KillTimer without a window, ticks
//                                                from the event loop (both backends)
//   GetRandom       platform/time/Random.h       random numbers (both backends a ClockRandom;
//                                                the harness a ScriptedRandom with --random)
//   GetEventLoop    platform/time/EventLoop.h    the one thread's loop, and long work run
//                                                aside while it answers (both backends)
//   GetDialogs      platform/forms/Dialogs.h     message and input boxes (both backends)
//   GetGameWindow   platform/forms/Window.h      the game window: frames shown, mouse, keys,
//                                                activation (both backends)
//   GetDesktop      platform/forms/Desktop.h     beep, links, the open-file dialog, the system
//                                                version, the lock folder (QtPlatform; the
//                                                harness's front-end mode a HeadlessDesktop)
//   GetFormBackend  platform/forms/Forms.h       the view of the front end's windows (QtPlatform;
//                                                a headless program OffscreenFormBackend,
//                                                platform/qt/QtForms.h; none: no view)
//   GetMedia        platform/sound/Media.h       sound players (whoever starts the game: the
//                                                program QtAudioMedia, the harness headless
//                                                media; none: every sound counts as missing)
//   GetSoundDecoder platform/sound/SoundDecoder.h  the .wma decoder (RegisterFfmpegSoundDecoder,
//                                                platform/sound/ffmpeg/FfmpegSoundDecoder.h,
//                                                called by the program and the harness)
//   SetTraceSink    platform/Trace.h             the trace of a run (the harness)
//   SetExitHandler  platform/ProgramExit.h       the program's immediate end (tests and the
//                                                harness replace the last step)

#include "platform/ProgramExit.h"
#include "platform/Trace.h"
#include "platform/forms/Desktop.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Window.h"
#include "platform/sound/Media.h"
#include "platform/sound/SoundDecoder.h"
#include "platform/time/Clock.h"
#include "platform/time/EventLoop.h"
#include "platform/time/Random.h"
#include "platform/time/Timers.h"
